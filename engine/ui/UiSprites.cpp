/*
 * Paints small rounded-square textures pixel by pixel the first time each is asked for, wraps them
 * in nine-slice sprites and hands out the same shared sprite from then on.
 */
#include "engine/ui/UiSprites.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::shared_ptr<Sprite> MakeRounded(const char* name, bool outlined = false) {
    const int n = UiSprites::size;
    const float rad = UiSprites::radius;
    std::vector<Color> px(size_t(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance outside the rounded rectangle, sampled at the pixel centre; one pixel of antialiasing.
            float cx = std::clamp(x + 0.5f, rad, n - rad), cy = std::clamp(y + 0.5f, rad, n - rad);
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // Negative inside the shape. Halfway up the left edge the first pixel centre has dx =
            // -7.5, so d = -0.5 and alpha is 1; in the very corner d is about 2.6 and alpha is 0.
            float d = std::sqrt(dx * dx + dy * dy) - rad;
            float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            // Outline two pixels wide, blended into the fill over one pixel.
            float g = outlined ? 1.0f - 0.45f * std::clamp(d + 2.5f, 0.0f, 1.0f) : 1.0f;
            px[size_t(y * n + x)] = {g, g, g, a};
        }
    auto tex = Texture::Create(n, n, name);
    tex->SetPixels(px);
    // The border (10) exceeds the radius (8), so the curves stay in the corner slices that
    // nine-slicing does not stretch.
    float b = float(UiSprites::border);
    auto s = Sprite::Create(tex, Rect(0, 0, float(n), float(n)), {0.5f, 0.5f}, 100.0f, {b, b, b, b});
    s->name = name;
    return s;
}
}  // namespace

std::shared_ptr<Sprite> UiSprites::Get(const std::string& name) {
    static std::shared_ptr<Sprite> sprite, mask, background;
    if (name == "UISprite") return sprite ? sprite : (sprite = MakeRounded("UISprite"));
    if (name == "UIMask") return mask ? mask : (mask = MakeRounded("UIMask"));
    if (name == "Background") return background ? background : (background = MakeRounded("Background", true));
    return nullptr;
}

}  // namespace engine
