#pragma once
// Draws a sprite through its object's full world matrix: rotations about x or y squash the picture as an
// orthographic view of the 3D transform would (z is dropped). flipX / flipY mirror about the object's origin.
#include <memory>

#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode : uint8_t { Simple };

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderable> {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();  // tint, with alpha
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;

    Rect bounds() const override;
    void Draw(RenderBatch& batch) override;

private:
    // World corners: bottom-left, bottom-right, top-right, top-left of the picture. False without a sprite.
    bool WorldCorners(Vector2 out[4]) const;
};

}  // namespace engine
