#pragma once
// Blinks another object: its active state flips every seventh frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Korvane::Tessalon {

class FaitClignoter : public engine::Cloneable<FaitClignoter> {
public:
    engine::Ref<engine::SceneObject> doitClignoter;
    int counter = 0;

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override { doitClignoter = doitClignoter.Remapped(map); }
};

}  // namespace Korvane::Tessalon
