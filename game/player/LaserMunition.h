#pragma once
// The laser shot, drawn as a line from the shot up to five world units above it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

namespace Korvane::Tessalon {

class LaserMunition : public engine::Cloneable<LaserMunition> {
public:
    static constexpr float kLength = 5;  // world units

    engine::Vector3 beginPos{}, endPos{};
    float taille = 0;
    engine::Ref<engine::LineRenderer> line;

    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override { line = line.Remapped(map); }

private:
    void Redraw();
};

}  // namespace Korvane::Tessalon
