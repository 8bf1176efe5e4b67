/*
 * Builds sprites after checking that there is a texture and that the rect is not empty and lies
 * within it; a refusal is logged and gives null.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    if (!texture) {
        Log::Error("Sprite::Create: no texture");
        return nullptr;
    }
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.xMax() > float(texture->width()) ||
        rect.yMax() > float(texture->height())) {
        Log::Error("Sprite::Create: rect outside the texture \"" + texture->name() + "\"");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    // Read the name before the next line moves the pointer away.
    s->name = texture->name();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // Sprite::size() divides by this, so zero or less becomes 100.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    // Goes through the other overload so that the error is logged there.
    if (!texture) return Create(nullptr, Rect{});
    Rect r{0, 0, float(texture->width()), float(texture->height())};
    return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
}

}  // namespace engine
