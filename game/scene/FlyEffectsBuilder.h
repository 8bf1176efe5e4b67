#pragma once
// The flies' effect objects as a designer sets them on the sprite factory: shot-down and toxic smoke, the flies'
// bullet, the four impacts and the boss death. All are inactive templates; every fly gets its own copies.
namespace engine {
class SceneObject;
}

namespace Korvane::Tessalon {

class SpriteFactory;

class FlyEffectsBuilder {
public:
    // Makes the eight effect objects and sets them, and the three reference objects, on the factory. The
    // references may be null (the flies' bounds come from UIManager's limits); a null one is looked up by name in
    // the scene ("uiBarPanel", "uiBonusBarPanel", "nuageGlidyFrog").
    static void Build(SpriteFactory& factory, engine::SceneObject* uiBarPanel = nullptr,
                      engine::SceneObject* bonusBarPanel = nullptr, engine::SceneObject* nuageGlidy = nullptr);
};

}  // namespace Korvane::Tessalon
