/*
 * Turns a sprite and a colour into textured quads or triangles for the batch. Draw works out the
 * final colour, fits the rectangle to the sprite's aspect when asked, and picks a routine by type;
 * a sliced image without borders falls back to DrawSimple, and a radial fill goes on to
 * DrawRadial. The routines compute in the rectangle's local space and convert points through
 * toScreen_, which Draw must have set before they run.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatch.h"

namespace engine {
namespace {
struct Uv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
// The sprite's rectangle as fractions of its texture: a sprite 64 wide at x = 128 in a texture 256
// wide has u from 0.5 to 0.75. A missing or zero-sized texture gives the full 0 to 1 range and
// avoids dividing by zero.
Uv SpriteUv(const Sprite* s) {
    if (!s || !s->texture || s->texture->width() == 0 || s->texture->height() == 0) return {};
    float w = float(s->texture->width()), h = float(s->texture->height());
    return {s->rect.x / w, s->rect.y / h, (s->rect.x + s->rect.width) / w, (s->rect.y + s->rect.height) / h};
}
}  // namespace

void Image::Quad(UiBatch& batch, Rect l, float u0, float v0, float u1, float v1, Color c) {
    const Affine2D& m = *toScreen_;
    // Each corner is transformed by itself, so rotated and skewed rectangles come out right. The
    // order runs from bottom-left through top-left.
    Vector2 corners[4] = {m.Apply({l.xMin(), l.yMin()}), m.Apply({l.xMin(), l.yMax()}), m.Apply({l.xMax(), l.yMax()}),
                          m.Apply({l.xMax(), l.yMin()})};
    batch.AddQuad(sprite ? sprite->texture.get() : nullptr, corners, u0, v0, u1, v1, c);
}

void Image::Draw(UiBatch& batch, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = drawColor(alpha);
    if (c.a <= 0) return;
    Rect r = rt->rect();
    toScreen_ = &rt->localToScreen();
    // Sliced images are left out, as they stretch their middle instead of the whole picture.
    if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 && type != Type::Sliced) {
        float aspect = sprite->rect.width / sprite->rect.height;
        Vector2 size = r.size();
        if (size.x / std::max(size.y, 1e-6f) > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        // Shrinks towards the pivot, as the rectangle itself would.
        Vector2 pivot = rt->pivot();
        // A square sprite in a 200 by 100 rectangle becomes 100 wide; with pivot.x at 0.5 it
        // starts (200 - 100) * 0.5 = 50 further right.
        r = {r.x + (r.width - size.x) * pivot.x, r.y + (r.height - size.y) * pivot.y, size.x, size.y};
    }
    switch (type) {
        case Type::Simple:
            DrawSimple(batch, r, c);
            break;
        case Type::Sliced:
            DrawSliced(batch, r, c);
            break;
        case Type::Filled:
            DrawFilled(batch, r, c);
            break;
    }
}

void Image::DrawSimple(UiBatch& batch, Rect r, Color c) {
    Uv uv = SpriteUv(sprite.get());
    Quad(batch, r, uv.u0, uv.v0, uv.u1, uv.v1, c);
}

void Image::DrawSliced(UiBatch& batch, Rect r, Color c) {
    if (!sprite || (sprite->border.x == 0 && sprite->border.y == 0 && sprite->border.z == 0 && sprite->border.w == 0))
        return DrawSimple(batch, r, c);
    Uv uv = SpriteUv(sprite.get());
    float tw = float(sprite->texture->width()), th = float(sprite->texture->height());
    // Borders keep their size in canvas units (100 sprite pixels per unit = one canvas unit per pixel).
    float k = 100.0f / std::max(sprite->pixelsPerUnit * pixelsPerUnitMultiplier, 1e-3f);
    // The border holds left, bottom, right and top in x, y, z and w. With 200 pixels per unit and
    // a multiplier of 1, k is 0.5 and a 20 pixel border is 10 units wide.
    float bl = sprite->border.x * k, bb = sprite->border.y * k, br = sprite->border.z * k, bt = sprite->border.w * k;
    // A rectangle smaller than its borders squeezes them proportionally.
    float sx = bl + br > r.width && bl + br > 0 ? r.width / (bl + br) : 1.0f;
    float sy = bb + bt > r.height && bb + bt > 0 ? r.height / (bb + bt) : 1.0f;
    // Borders of 30 and 30 in a width of 40 are scaled by 40 / 60 to 20 each, which closes the
    // middle column.
    bl *= sx, br *= sx, bb *= sy, bt *= sy;
    const float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
    // Texture positions use the unscaled borders: scaling or squeezing changes a border's size on
    // screen, not the part of the picture it shows.
    const float us[4] = {uv.u0, uv.u0 + sprite->border.x / tw, uv.u1 - sprite->border.z / tw, uv.u1};
    // v runs from the top of the texture: the bottom row of the picture is v1.
    const float vs[4] = {uv.v1, uv.v1 - sprite->border.y / th, uv.v0 + sprite->border.w / th, uv.v0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // A missing border or a closed middle leaves cells without area, which need no quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Quad(batch, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, us[i], vs[j + 1], us[i + 1], vs[j], c);
        }
}

void Image::DrawFilled(UiBatch& batch, Rect r, Color c) {
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360) return DrawRadial(batch, r, c);
    Uv uv = SpriteUv(sprite.get());
    if (fillMethod == FillMethod::Horizontal) {
        // The rectangle and its texture range shrink by the same share, so the picture is
        // uncovered, not squashed: an amount of 0.25 on a width of 200 draws 50 units with a
        // quarter of the u range.
        float w = r.width * amount, du = (uv.u1 - uv.u0) * amount;
        if (fillOrigin == 0)
            Quad(batch, {r.x, r.y, w, r.height}, uv.u0, uv.v0, uv.u0 + du, uv.v1, c);
        else
            Quad(batch, {r.xMax() - w, r.y, w, r.height}, uv.u1 - du, uv.v0, uv.u1, uv.v1, c);
    } else {
        float h = r.height * amount, dv = (uv.v1 - uv.v0) * amount;
        // Origin 0 grows from the bottom, and v1 is the bottom of the picture, so the kept range
        // ends at v1; other origins grow from the top.
        if (fillOrigin == 0)
            Quad(batch, {r.x, r.y, r.width, h}, uv.u0, uv.v1 - dv, uv.u1, uv.v1, c);
        else
            Quad(batch, {r.x, r.yMax() - h, r.width, h}, uv.u0, uv.v0, uv.u1, uv.v0 + dv, c);
    }
}

// A fan from the centre over the swept angle; boundary points are found in the unit square so the sweep is even
// on non-square rectangles.
void Image::DrawRadial(UiBatch& batch, Rect r, Color c) {
    float amount = Mathf::Clamp01(fillAmount);
    Uv uv = SpriteUv(sprite.get());
    // Start direction per origin: bottom, right, top, left.
    static const float startAngles[4] = {-90, 0, 90, 180};
    float start = startAngles[std::clamp(fillOrigin, 0, 3)] * Deg2Rad;
    // Angles grow counterclockwise with y pointing up, so a clockwise sweep is negative.
    float sweep = amount * 2 * Pi * (fillClockwise ? -1.0f : 1.0f);
    // A full turn takes about 41 step points and up to 4 corners. More steps need a larger limit,
    // or the end of the fan is cut off.
    constexpr int maxPts = 48;
    Vector2 pts[maxPts + 2];
    int n = 0;
    // Stretches a direction until it meets the edge of the square from -1 to 1: at 30 degrees
    // (0.866, 0.5) is divided by 0.866 and gives (1, 0.577).
    auto boundary = [](float a) {
        float cx = std::cos(a), cy = std::sin(a);
        float t = 1.0f / std::max(std::fabs(cx), std::fabs(cy));
        return Vector2{cx * t, cy * t};
    };
    // One step for about every 9 degrees, so a quarter fill takes about 10.
    int steps = std::max(1, int(std::ceil(std::fabs(sweep) / (2 * Pi) * 40)));
    // Square corners must be hit exactly, else a full fill leaves the corners bare: step through them.
    for (int i = 0; i <= steps && n < maxPts; ++i) {
        float a0 = start + sweep * float(i) / float(steps);
        pts[n++] = boundary(a0);
        if (i < steps) {
            float a1 = start + sweep * float(i + 1) / float(steps);
            for (int k = 0; k < 4; ++k) {
                float corner = (45.0f + 90.0f * k) * Deg2Rad;
                // Bring the corner angle into the step's range.
                float lo = std::min(a0, a1), hi = std::max(a0, a1);
                // Whole turns are added or removed until ca is the first match at or above lo: for
                // a step from -50 to -41 degrees, the corner at 315 becomes -45 and lies inside.
                float ca = corner;
                while (ca < lo) ca += 2 * Pi;
                while (ca - 2 * Pi >= lo) ca -= 2 * Pi;
                // The strict comparison leaves out a corner that a step point already hits. A step
                // is far narrower than 90 degrees, so it holds at most one corner and the points
                // stay in sweep order.
                if (ca > lo && ca < hi && n < maxPts) pts[n++] = boundary(ca);
            }
        }
    }
    int* idx;
    int first;
    // One vertex for the centre and n on the edge; neighbouring edge points form n - 1 triangles
    // with the centre.
    SDL_Vertex* v = batch.AddGeometry(sprite ? sprite->texture.get() : nullptr, n + 1, (n - 1) * 3, &idx, &first);
    const Affine2D& m = *toScreen_;
    SDL_Color col = UiBatch::ToSdl(c);
    auto vertex = [&](Vector2 unit) {
        // Maps the unit square from -1..1 to 0..1 for both position and texture; v is taken from
        // v1 downwards because it runs against y.
        float fx = (unit.x + 1) * 0.5f, fy = (unit.y + 1) * 0.5f;
        Vector2 p = m.Apply({r.x + fx * r.width, r.y + fy * r.height});
        return SDL_Vertex{batch.ToSdl(p), col, {uv.u0 + fx * (uv.u1 - uv.u0), uv.v1 - fy * (uv.v1 - uv.v0)}};
    };
    v[0] = vertex({0, 0});
    for (int i = 0; i < n; ++i) v[i + 1] = vertex(pts[i]);
    for (int i = 0; i + 1 < n; ++i) {
        idx[i * 3] = first;
        idx[i * 3 + 1] = first + 1 + i;
        idx[i * 3 + 2] = first + 2 + i;
    }
}

}  // namespace engine
