#pragma once
// Pictures the interface makes in code: "UISprite" (a white rounded rectangle with nine-slice borders),
// "UIMask" (the same shape, for masks) and "Background" (the same shape with a grey outline, for panels).
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

class UiSprites {
public:
    // Null for an unknown name.
    static std::shared_ptr<Sprite> Get(const std::string& name);
    static constexpr int size = 32;    // pixels, square
    static constexpr int border = 10;  // nine-slice inset on every side
    static constexpr float radius = 8;
};

}  // namespace engine
