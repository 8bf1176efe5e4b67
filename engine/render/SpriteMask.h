#pragma once
// A mask the size of its sprite. Renderers set to VisibleInsideMask are clipped to the mask's rectangle (the
// screen-aligned box around the sprite as placed in the world; the sprite's pixels are not looked at), those
// set to VisibleOutsideMask to the rest of the screen. A mask with a custom range applies only to renderers
// sorted after (back layer, back order) and up to (front layer, front order); without it, to every renderer.
// When several masks apply, a renderer uses the first one enabled. A VisibleInsideMask renderer with no mask
// that applies is not drawn.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

class Renderable;

class SpriteMask : public Cloneable<SpriteMask> {
public:
    std::shared_ptr<Sprite> sprite;
    bool isCustomRangeActive = false;
    std::string frontSortingLayerName = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayerName = "Default";
    int backSortingOrder = 0;

    // The world rectangle that clips.
    Rect bounds() const;
    bool AppliesTo(const Renderable& r) const;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<SpriteMask*>& allMasks();
};

}  // namespace engine
