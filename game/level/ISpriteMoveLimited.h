#pragma once
// What flies and pickups share: a rectangle of the world they move inside, computed from the screen, and the
// eaten flag. Callers hold the concrete classes; the base only keeps the fields and the operation in one place.
namespace engine {
class SceneObject;
}

namespace Korvane::Tessalon {

class ISpriteMoveLimited {
public:
    virtual ~ISpriteMoveLimited() = default;

    // World units; written only by SetScreenBounds.
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
    bool isEaten = false;

    // The three objects are the interface bar, the bonus bar and the frog's cloud. The positions actually come
    // from MenuState's limits, so null is fine for all three.
    virtual void SetScreenBounds(engine::SceneObject* uiBarPanel, engine::SceneObject* bonusBarPanel,
                                 engine::SceneObject* glidyFrog, bool isDegagezLesMouchesStage) = 0;
};

}  // namespace Korvane::Tessalon
