#pragma once
// Scales a background piece so that its picture is one world unit wider than the camera's view.
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Korvane::Tessalon {

class FullwidthSprite : public engine::Cloneable<FullwidthSprite> {
public:
    engine::Ref<engine::Camera> camera;
    // Set once the scale has been applied; later pictures keep that scale.
    bool fullwidthed = false;

    static std::recursive_mutex& syncobj();

    void Start() override;
    void Update() override;

private:
    void ApplyFullWidth();
};

}  // namespace Korvane::Tessalon
