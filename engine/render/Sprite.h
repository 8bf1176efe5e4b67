#pragma once
// A region of a texture shown in the world: rect in texture pixels, pivot, pixels per world unit, nine-slice border.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    // rect: in texture pixels with (x, y) the top-left corner of the region (image rows run from the top, as in
    // the PNG and in atlases); pivot: 0..1 from the region's bottom-left corner; border: nine-slice insets in
    // pixels (left, bottom, right, top).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);

    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    Vector4 border;
    std::string name;

    // Size in world units (rect / pixelsPerUnit).
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // The picture in the sprite's own space, in world units: the pivot is at (0, 0).
    Rect bounds() const {
        Vector2 s = size();
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }
    Vector2 pivotPixels() const { return {pivot.x * rect.width, pivot.y * rect.height}; }
};

}  // namespace engine
