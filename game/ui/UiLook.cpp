/*
 * Builds interface objects in code, from plain rectangles up to clouds and outlined titles. Disc,
 * Cloud and OutlinedTitle start from Rect, which creates an object and passes it to Place; the
 * last two then stack children under that rectangle, so the order of creation decides what covers
 * what. The one piece of shared state is the disc sprite, drawn on first use and reused by later
 * discs.
 */
#include "game/ui/UiLook.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/base/Helpers.h"

namespace Korvane::Tessalon {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

SceneObject* UiLook::Rect(const std::string& name, SceneObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 position, Vector2 size, Vector2 pivot) {
    SceneObject* obj = Helpers::CreateUIObject(name, parent);
    Place(obj, anchorMin, anchorMax, position, size, pivot);
    return obj;
}

// The object must already carry a RectTransform; Rect relies on CreateUIObject for that.
void UiLook::Place(SceneObject* obj, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size,
                   Vector2 pivot) {
    auto* rt = obj->GetComponent<engine::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
}

engine::Image* UiLook::SlicedImage(SceneObject* obj, Color color, float cornerMultiplier) {
    engine::Image* img = Helpers::AddUIImage(obj, Helpers::GetDefaultVexelUISpriteByName("UISprite"),
                                             engine::Image::Type::Sliced, color, false);
    img->pixelsPerUnitMultiplier = cornerMultiplier;
    return img;
}

namespace {
std::shared_ptr<engine::Sprite> DiscSprite() {
    // Kept between calls, so discs of any size and colour share one texture. Its pixels are white
    // because the colour is given to each image instead.
    static std::shared_ptr<engine::Sprite> disc;
    if (disc) return disc;
    constexpr int n = 128;
    std::vector<Color> px(size_t(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            // Alpha is the distance left to the rim, clamped, which softens the edge over one
            // pixel. Pixel (64, 64) lies 0.71 from the middle and is opaque, (127, 64) lies 63.5
            // out and gets about 0.5, and the corners get 0.
            float a = std::clamp(n / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            px[size_t(y * n + x)] = {1, 1, 1, a};
        }
    auto tex = engine::Texture::Create(n, n, "UiDisc");
    tex->SetPixels(px);
    disc = engine::Sprite::Create(tex);
    disc->name = "UiDisc";
    return disc;
}
}  // namespace

engine::Image* UiLook::Disc(const std::string& name, SceneObject* parent, Vector2 position, float diameter, Color color,
                            Vector2 anchor) {
    SceneObject* obj = Rect(name, parent, anchor, anchor, position, {diameter, diameter});
    return Helpers::AddUIImage(obj, DiscSprite(), engine::Image::Type::Simple, color, false);
}

SceneObject* UiLook::Cloud(const std::string& name, SceneObject* parent, Vector2 centre, float width) {
    SceneObject* cloud = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, {width, width * 0.45f});
    struct Puff {
        float x, y, r;
    };
    // Centres and radii are fractions of the width, y included. At width 400 the first puff sits
    // at (-128, -32) with diameter 176, and its shade 12 units lower.
    static const Puff puffs[] = {{-0.32f, -0.08f, 0.22f},
                                 {-0.12f, 0.06f, 0.28f},
                                 {0.12f, 0.1f, 0.3f},
                                 {0.33f, -0.04f, 0.22f},
                                 {0.0f, -0.12f, 0.26f}};
    // Shade first, then the puffs; all opaque, since overlapping translucent puffs would show their seams.
    for (int pass = 0; pass < 2; ++pass)
        for (const Puff& p : puffs) {
            Vector2 at{p.x * width, p.y * width + (pass == 0 ? -width * 0.03f : 0)};
            Disc("Puff", cloud, at, p.r * 2 * width, pass == 0 ? Color::FromBytes(150, 200, 232) : Color::white());
        }
    return cloud;
}

std::shared_ptr<engine::Sprite> UiLook::VerticalGradient(Color top, Color bottom) {
    constexpr int h = 256;
    std::vector<Color> px(static_cast<size_t>(h));
    // Dividing by h - 1 lets the last row reach `bottom` exactly: row 255 has factor 255 / 255 =
    // 1.
    for (int y = 0; y < h; ++y) px[size_t(y)] = Color::Lerp(top, bottom, float(y) / float(h - 1));
    auto tex = engine::Texture::Create(1, h, "UiSkyGradient");
    tex->SetPixels(px);
    auto sprite = engine::Sprite::Create(tex);
    sprite->name = "UiSkyGradient";
    return sprite;
}

SceneObject* UiLook::OutlinedTitle(const std::string& name, SceneObject* parent, const std::string& text,
                                   Vector2 position, Vector2 size, int fontSize, Color fill, Color outlineColor,
                                   float outline) {
    SceneObject* title = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    // Each layer spans the title's rectangle through its anchors, shifted by its offset. Each
    // holds its own text, so changing the wording later means changing all 14 layers.
    auto layer = [&](const char* layerName, Vector2 offset, Color c) {
        SceneObject* obj = Rect(layerName, title, {0, 0}, {1, 1}, offset, {0, 0});
        engine::Text* t = Helpers::AddUIText(obj, text, Helpers::GetDefaultVexelUIFontByName("Bangers"),
                                             engine::TextAnchor::MiddleCenter, c);
        t->fontSize = fontSize;
        t->wrap = false;
        t->raycastTarget = false;
    };
    // Shadow first, then the outline ring, then the letters.
    Color shadow = outlineColor;
    // Only the copy fades, so the ring below still gets outlineColor as passed.
    shadow.a *= 0.45f;
    layer("Shadow", {outline * 0.6f, -outline * 1.8f}, shadow);
    constexpr int steps = 12;
    for (int i = 0; i < steps; ++i) {
        // Copies stand 30 degrees apart: with outline 4, step 0 is at (4, 0) and step 3 at (0, 4).
        float a = 2 * 3.14159265f * float(i) / float(steps);
        layer("Outline", {std::cos(a) * outline, std::sin(a) * outline}, outlineColor);
    }
    layer("Fill", {0, 0}, fill);
    return title;
}

}  // namespace Korvane::Tessalon
