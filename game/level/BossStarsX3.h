#pragma once
// The burst shown when a boss is beaten: grows out of its parent's centre, blinks white and red, spins, then
// shrinks back and only blinks until it is activated again.
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Korvane::Tessalon {

class BossStarsX3 : public engine::Cloneable<BossStarsX3> {
public:
    static std::recursive_mutex& syncLock();

    int counter = 0;  // frames since the burst began
    engine::Ref<engine::RectTransform> rt;
    engine::Ref<engine::Image> img;
    float anchorminx = 0.5f;
    float anchorminy = 0.5f;
    float anchormaxx = 0.5f;
    float anchormaxy = 0.5f;
    bool isRed = false;
    bool shown = false;  // the burst has played since activation

    bool FullSize() const { return anchormaxx >= 1.0f - 1e-4f; }

    void OnEnable() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override {
        rt = rt.Remapped(map);
        img = img.Remapped(map);
    }
};

}  // namespace Korvane::Tessalon
