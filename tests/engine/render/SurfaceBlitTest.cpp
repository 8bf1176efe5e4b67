// Headless blits straight onto the target surface must give exactly the frame SDL's copies give.
#include <SDL.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"

namespace engine::test {
namespace {

class SurfaceBlitTest : public RenderFixture {
protected:
    // A disc of n x n pixels with a soft rim (alpha falling to 0 over two pixels) and a colour gradient.
    static std::shared_ptr<Texture> SoftDisc(int n, float hue) {
        std::vector<Color> px(size_t(n * n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float d = std::hypot(x + 0.5f - n * 0.5f, y + 0.5f - n * 0.5f);
                float a = Mathf::Clamp01((n * 0.5f - d) / (n / 10.0f));
                px[size_t(y * n + x)] = {hue, float(x) / float(n), float(y) / float(n), a};
            }
        auto t = Texture::Create(n, n);
        t->SetPixels(px);
        return t;
    }
    // The frame as ARGB words, rows from the top.
    static std::vector<uint32_t> Capture() {
        Renderer& r = Renderer::Get();
        std::vector<uint32_t> px(size_t(r.width() * r.height()));
        SDL_RenderFlush(r.sdlRenderer());
        const int pitch = r.width() * 4;
        EXPECT_EQ(SDL_RenderReadPixels(r.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), pitch), 0);
        return px;
    }
    // Draws the scene with blits on, then off; both frames and the blit count of the first.
    struct Frames {
        std::vector<uint32_t> blitted, copied;
        int blits;
    };
    Frames BothWays() {
        Renderer::Get().SetSurfaceBlits(true);
        Frame();
        Frames f;
        f.blits = Renderer::Get().stats().blitCalls;
        f.blitted = Capture();
        Renderer::Get().SetSurfaceBlits(false);
        Frame();
        EXPECT_EQ(Renderer::Get().stats().blitCalls, 0);
        f.copied = Capture();
        Renderer::Get().SetSurfaceBlits(true);
        return f;
    }
    // Pixels whose colour differs by more than two 8-bit steps in a channel. SDL's RLE blend rounds a
    // translucent pixel over a coloured one a step or two differently from its plain blend; a pixel out of
    // place at an edge, or the wrong level, differs by far more. The frame's own alpha is left out: over
    // the opaque frame the RLE blend keeps it at 255 where the plain one rounds it down to 253.
    static int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int steps = 2) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            bool off = false;
            for (int shift : {0, 8, 16})
                off |= std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > steps;
            n += off;
        }
        return n;
    }
    // Pixels of `a` with no pixel of `b` at most one pixel away within 32 steps in every channel.
    static int Unmatched(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        const int w = Renderer::Get().width(), h = Renderer::Get().height();
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx) {
                        const int bx = x + dx, by = y + dy;
                        if (bx < 0 || by < 0 || bx >= w || by >= h) continue;
                        const uint32_t p = a[size_t(y * w + x)], q = b[size_t(by * w + bx)];
                        found = true;
                        for (int shift : {0, 8, 16})
                            found &= std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) <= 32;
                    }
                n += !found;
            }
        return n;
    }
    static int Covered(const std::vector<uint32_t>& f, uint32_t background) {
        int n = 0;
        for (uint32_t p : f) n += (p & 0xFFFFFF) != background;
        return n;
    }
    // The scene drawn by SDL, then by our rasteriser (`ours` quads): at most `slack` pixels of either frame
    // without a near match in the other, and the same area covered within 4 %.
    void ExpectOursNearSdls(int ours, int slack) {
        Renderer::Get().SetTurnedBlits(false);
        Frame();
        EXPECT_EQ(Renderer::Get().stats().turnedBlits, 0);
        const std::vector<uint32_t> reference = Capture();
        Renderer::Get().SetTurnedBlits(true);
        Frame();
        EXPECT_EQ(Renderer::Get().stats().turnedBlits, ours);
        const std::vector<uint32_t> own = Capture();
        EXPECT_LE(Unmatched(own, reference), slack);
        EXPECT_LE(Unmatched(reference, own), slack);
        const int area = Covered(reference, 0), ownArea = Covered(own, 0);
        EXPECT_NEAR(ownArea, area, area / 25);
    }
};

TEST_F(SurfaceBlitTest, OverlappingSoftSpritesMatchTheCopyPathAtFullSizeAndFromALevel) {
    auto full = Sprite::Create(SoftDisc(24, 0.9f), 10);  // 1:1
    auto big = Sprite::Create(SoftDisc(48, 0.2f), 20);   // 24 pixels on screen: level 1, 1:1
    // An atlas region at 1:1: the right half of a page.
    auto page = SoftDisc(32, 0.5f);
    auto region = Sprite::Create(page, Rect(16, 0, 16, 32), {0.5f, 0.5f}, 10);
    const Vector3 at[] = {{0.33f, 0.17f, 0}, {1.61f, -0.48f, 0},  {-0.87f, 0.92f, 0}, {-9.73f, 4.63f, 0},
                          {9.45f, -4.3f, 0}, {-3.21f, -1.05f, 0}, {-2.5f, -0.5f, 0}};
    const std::shared_ptr<Sprite> sprites[] = {full, big, region, full, big, region, big};
    for (int i = 0; i < 7; ++i) {
        SpriteRenderer* sr = AddSprite("S", sprites[i], at[i]);
        sr->SetSortingOrder(i);
        sr->flipX = i % 3 == 1 || i == 5;  // facing the other way: blitted from a mirrored copy
    }
    Frames f = BothWays();
    EXPECT_EQ(f.blits, 7);  // the two at the edges are cut by the frame, not skipped
    EXPECT_EQ(Renderer::Get().stats().levelQuads, 3);
    EXPECT_EQ(Differences(f.blitted, f.copied), 0);
}

TEST_F(SurfaceBlitTest, KeepsDrawOrderWithGeometryCopiesAndMasksBetweenBlits) {
    auto soft = Sprite::Create(SoftDisc(30, 0.7f), 10);
    SpriteRenderer* a = AddSprite("A", SolidSprite(Color::red(), 30, 30));
    SpriteRenderer* turned = AddSprite("Turned", SolidSprite(Color::green(), 20, 20), {0.5f, 0, 0});
    turned->transform().SetLocalEulerAngles({0, 0, 45});
    SpriteRenderer* c = AddSprite("C", soft, {1, 0.5f, 0});
    SpriteRenderer* tinted = AddSprite("Tinted", SolidSprite(Color::white(), 10, 10), {-0.2f, -1, 0});
    tinted->color = {0, 0, 1, 0.5f};
    SceneObject* maskObj = SceneObject::Create("Mask");
    maskObj->transform().SetPosition({-1, 0, 0});
    maskObj->AddComponent<SpriteMask>()->sprite = SolidSprite(Color::white(), 10, 10);
    SpriteRenderer* masked = AddSprite("Masked", SolidSprite(Color::white(), 40, 40));
    masked->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    SpriteRenderer* last = AddSprite("Last", SolidSprite(Color{1, 1, 0}, 10, 10), {-1.6f, 0.4f, 0});
    SpriteRenderer* order[] = {a, turned, c, tinted, masked, last};
    for (int i = 0; i < 6; ++i) order[i]->SetSortingOrder(i);
    Frame();  // the tinted and the masked ones are kept from their second frame on
    Frames f = BothWays();
    EXPECT_EQ(f.blits, 5);  // all but the turned one
    EXPECT_EQ(Differences(f.blitted, f.copied), 0);
    Renderer::Get().SetSurfaceBlits(true);
    Frame();
    EXPECT_TRUE(Near(At(0.5f, -1.2f), Color::green()));                         // the turned one over a
    EXPECT_TRUE(Near(At(1.0f, 0.5f), soft->texture->GetPixel(15, 15), 0.05f));  // c over the turned one
    EXPECT_TRUE(Near(At(-1.2f, -0.2f), Color::white()));                        // inside the mask
    EXPECT_TRUE(Near(At(-1.2f, -0.8f), Color::red()));                          // outside the mask
    EXPECT_TRUE(Near(At(-1.9f, 0.8f), Color{1, 1, 0}));  // the mask's clip is gone for the blit after it
}

TEST_F(SurfaceBlitTest, TintedAndScaledSpritesComeFromAKeptCopyUpsideDownAndTurnedOnesDoNot) {
    struct Case {
        const char* name;
        void (*set)(SpriteRenderer&);
        bool kept;
    };
    const Case cases[] = {
        {"alpha", [](SpriteRenderer& s) { s.color.a = 0.6f; }, true},
        {"colour",
         [](SpriteRenderer& s) {
             s.color = {1, 0.5f, 1, 1};
         },
         true},
        {"scaled",
         [](SpriteRenderer& s) {
             s.transform().SetLocalScale({1.5f, 1.5f, 1});
         },
         true},
        {"shrunk and tinted",
         [](SpriteRenderer& s) {
             s.transform().SetLocalScale({0.7f, 0.8f, 1}), s.color.g = 0.3f;
         },
         true},
        {"flipY", [](SpriteRenderer& s) { s.flipY = true; }, false},
        {"turned 180",
         [](SpriteRenderer& s) {
             s.transform().SetLocalEulerAngles({0, 0, 180});
         },
         false},
        {"turned 30",
         [](SpriteRenderer& s) {
             s.transform().SetLocalEulerAngles({0, 0, 30});
         },
         false},
    };
    auto soft = Sprite::Create(SoftDisc(24, 0.4f), 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* below = AddSprite("Below", SolidSprite(Color{0, 0, 1}, 40, 40));
        SpriteRenderer* sr = AddSprite("S", soft, {0.3f, -0.2f, 0});
        sr->SetSortingOrder(1);
        c.set(*sr);
        Frame();
        EXPECT_EQ(Renderer::Get().stats().keptBlits, 0) << "a copy is kept only once it is asked for again";
        Frames f = BothWays();
        EXPECT_EQ(f.blits, c.kept ? 2 : 1);
        EXPECT_EQ(Differences(f.blitted, f.copied), 0);
        Scene::DestroyImmediate(below->sceneObject());
        Scene::DestroyImmediate(sr->sceneObject());
    }
    // Drawing into a texture (a camera snapshot) never writes to the headless surface.
    AddSprite("S", soft);
    EXPECT_FALSE(Renderer::Get().RenderCameraToPNG(camera, 64, 32, false).empty());
    EXPECT_EQ(Renderer::Get().stats().blitCalls, 0);
    EXPECT_EQ(Renderer::Get().stats().copyCalls, 1);
}

// A sprite not kept yet is copied by SDL from a texture of its region alone (so SDL holds no copy of the whole
// page): stretched, tinted and mirrored, the frame is exactly the one a copy from the page gives. A whole
// picture or level is still copied from its own texture.
TEST_F(SurfaceBlitTest, AFirstCopyFromARegionIsThePagesCopyExactly) {
    const int n = 300;
    std::vector<Color> px(size_t(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool inside = x >= 1 && x < 129 && y >= 100 && y < 228;
            const float d = std::hypot(x - 65.0f, y - 164.0f);
            px[size_t(y * n + x)] =
                inside ? Color{float(x) / 128.0f, 0.8f, float(y % 128) / 128.0f, Mathf::Clamp01((64 - d) / 3)}
                       : Color{0, 0, 1, 1};
        }
    auto page = Texture::Create(n, n);
    page->SetPixels(px);
    auto region = Sprite::Create(page, Rect{1, 100, 128, 128}, {0.5f, 0.5f}, 100);
    auto whole = Sprite::Create(SoftDisc(40, 0.7f), 100);  // shrunk: its whole level 1
    for (float scale : {1.0f, 1.7f, 0.45f, 0.514f, 0.6f, 0.9f}) {
        for (bool flip : {false, true}) {
            SCOPED_TRACE(std::to_string(scale) + (flip ? " flipped" : ""));
            SpriteRenderer* sr = AddSprite("Region", region, {0.2f, 0.1f, 0});
            sr->transform().SetLocalScale({scale, scale, 1});
            sr->color = {0, 1, 0, 1};
            sr->flipX = flip;
            SpriteRenderer* other = AddSprite("Whole", whole, {-2, -1, 0});
            other->transform().SetLocalScale({scale * 0.5f, scale * 0.5f, 1});
            other->color = {1, 0.5f, 0.2f, 0.9f};
            other->flipX = flip;
            Renderer::Get().SetSurfaceBlits(true);
            Frame();
            ASSERT_EQ(Renderer::Get().stats().keptBlits, 0) << "drawn once: not kept, so copied by SDL";
            const std::vector<uint32_t> fromRegion = Capture();
            Renderer::Get().SetSurfaceBlits(false);
            Frame();
            EXPECT_EQ(Differences(fromRegion, Capture(), 0), 0);
            Renderer::Get().SetSurfaceBlits(true);
            Scene::DestroyImmediate(sr->sceneObject());
            Scene::DestroyImmediate(other->sceneObject());
            Frame();  // the next sprites are new again
        }
    }
}

TEST_F(SurfaceBlitTest, NewPixelsReachTheNextBlitAtFullSizeAndFromALevel) {
    auto full = SolidSprite(Color::red(), 10, 10);
    auto big = Sprite::Create(Solid(Color::red(), 40, 40), 20);  // level 1
    AddSprite("Full", full, {-2, 0, 0});
    AddSprite("Big", big, {2, 0, 0});
    Frame();
    ASSERT_EQ(Renderer::Get().stats().blitCalls, 2);
    EXPECT_TRUE(Near(At(-2, 0), Color::red()));
    EXPECT_TRUE(Near(At(2, 0), Color::red()));
    full->texture->SetPixels(std::vector<Color>(100, Color::green()));
    big->texture->SetPixels(std::vector<Color>(1600, Color{0, 0, 1}));
    Frame();
    EXPECT_TRUE(Near(At(-2, 0), Color::green()));
    EXPECT_TRUE(Near(At(2, 0), Color{0, 0, 1}));
}

// A whole picture drawn stretched at the same size two frames running is blitted from a kept stretched copy,
// which must give SDL's stretch-and-blend; new pixels or a new size make it stretch again. SDL blends its
// stretched copy with its plain (not RLE) blend, which rounds a translucent pixel up to three steps apart.
TEST_F(SurfaceBlitTest, StretchedWholePicturesMatchSdlsScaledCopyFromTheSecondFrame) {
    auto soft = Sprite::Create(SoftDisc(24, 0.3f), 10);
    SpriteRenderer* below = AddSprite("Below", SolidSprite(Color{0, 0, 1}, 60, 40));
    SpriteRenderer* up = AddSprite("Up", soft, {0.37f, -0.21f, 0});
    up->transform().SetLocalScale({1.75f, 1.3f, 1});
    SpriteRenderer* down = AddSprite("Down", Sprite::Create(SoftDisc(40, 0.8f), 20), {-1.4f, 0.6f, 0});
    down->transform().SetLocalScale({1.3f, 1.3f, 1});  // 26 pixels from 40: a stretch of the picture itself
    up->SetSortingOrder(1);
    down->SetSortingOrder(2);
    Renderer::Get().SetSurfaceBlits(true);
    Frame();
    EXPECT_EQ(Renderer::Get().stats().stretchedBlits, 0);  // asked once: SDL's copy
    Frames f = BothWays();
    EXPECT_EQ(f.blits, 3);
    EXPECT_EQ(Differences(f.blitted, f.copied, 3), 0);

    soft->texture->SetPixels(std::vector<Color>(24 * 24, Color{1, 0, 0, 0.5f}));
    f = BothWays();
    EXPECT_EQ(f.blits, 3);
    EXPECT_EQ(Differences(f.blitted, f.copied, 3), 0);
    EXPECT_TRUE(Near(At(0.37f, -0.21f), Color{0.5f, 0, 0.5f}, 0.02f));

    up->transform().SetLocalScale({2.1f, 2.1f, 1});
    Frame();
    EXPECT_EQ(Renderer::Get().stats().stretchedBlits, 1);  // the new size asked for once
    f = BothWays();
    EXPECT_EQ(f.blits, 3);
    EXPECT_EQ(Differences(f.blitted, f.copied, 3), 0);
    Scene::DestroyImmediate(below->sceneObject());
}

// Our own rasteriser for turned sprites against SDL's software geometry. SDL places the two triangles of a
// quad and their texels with its own rounding, so a pixel on the picture's edge or on a texel boundary may
// take its neighbour's colour; a picture turned, mirrored, tinted, placed or clipped wrongly differs far more.
TEST_F(SurfaceBlitTest, TurnedSpritesMatchSdlGeometryUpToOnePixelOfRounding) {
    struct Case {
        const char* name;
        float angle;
        Vector3 scale;
        Vector3 tilt;  // of the parent, about x and y: squashes and shears the picture
        bool flipX;
        Color tint;
        bool masked;
    };
    const Case cases[] = {
        {"30", 30, {1, 1, 1}, {}, false, Color::white(), false},
        {"quarter", 90, {1, 1, 1}, {}, false, Color::white(), false},
        {"137 mirrored", 137, {1, 1, 1}, {}, true, Color::white(), false},
        {"from a level", 200, {0.45f, 0.45f, 1}, {}, false, Color::white(), false},
        {"stretched", -20, {1.7f, 0.6f, 1}, {}, false, Color::white(), false},
        {"sheared", 25, {1, 1, 1}, {50, 30, 0}, false, Color::white(), false},
        {"tinted", 60, {1, 1, 1}, {}, false, Color{1, 0.2f, 0.2f, 0.7f}, false},
        {"inside a mask", 15, {1, 1, 1}, {}, false, Color::white(), true},
    };
    auto soft = Sprite::Create(SoftDisc(32, 0.6f), 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* below = AddSprite("Below", SolidSprite(Color{0, 0, 1}, 60, 40));
        SceneObject* parent = SceneObject::Create("Tilt");
        parent->transform().SetLocalEulerAngles(c.tilt);
        SpriteRenderer* sr = AddSprite("S", soft, {0.3f, -0.2f, 0});
        sr->sceneObject()->SetParent(parent);
        sr->transform().SetLocalEulerAngles({0, 0, c.angle});
        sr->transform().SetLocalScale(c.scale);
        sr->flipX = c.flipX;
        sr->color = c.tint;
        sr->SetSortingOrder(1);
        // Half off the right of the frame, which clips it.
        SpriteRenderer* edge = AddSprite("Edge", soft, {9.9f, 3.1f, 0});
        edge->transform().SetLocalEulerAngles({0, 0, c.angle});
        SceneObject* mask = nullptr;
        if (c.masked) {
            mask = SceneObject::Create("Mask");
            mask->transform().SetPosition({0.6f, 0, 0});
            mask->AddComponent<SpriteMask>()->sprite = SolidSprite(Color::white(), 20, 20);
            sr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
        }
        // Each picture covers a few hundred pixels.
        ExpectOursNearSdls(2, 30);
        EXPECT_EQ(Renderer::Get().stats().geometryCalls, 0);
        for (SceneObject* o : {below->sceneObject(), parent, edge->sceneObject(), mask})
            if (o) Scene::DestroyImmediate(o);
    }
}

// Particles change size every frame, so they are always our rasteriser's, upright or turned, blended or added;
// SDL stretches upright ones smoothly where we take the nearest texel, so they match up to a pixel.
TEST_F(SurfaceBlitTest, ParticlesMatchSdlUpToOnePixelAlphaAndAdditive) {
    struct Case {
        const char* name;
        BlendMode blend;
        float rotation, size;
        Color tint;
    };
    const Case cases[] = {
        {"upright, blended", BlendMode::Alpha, 0, 0.9f, Color{1, 0.8f, 0.6f, 0.8f}},
        {"turned, blended", BlendMode::Alpha, 40, 0.7f, Color::white()},
        {"upright, added", BlendMode::Additive, 0, 1.3f, Color{1, 0.5f, 0.2f, 0.6f}},
        {"turned, added", BlendMode::Additive, 75, 0.6f, Color::white()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* below = AddSprite("Below", SolidSprite(Color{0.1f, 0.3f, 0.5f}, 60, 40));
        SceneObject* fx = SceneObject::Create("Flame");
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->texture = SoftDisc(32, 0.8f);
        ps->blendMode = c.blend;
        ps->rateOverTime = 0;
        ps->startSpeed = 0;  // they stay where they are born, for both frames
        ps->startSize = c.size;
        ps->startRotation = c.rotation;
        ps->startColor = c.tint;
        ps->shapeRadius = 1.5f;
        ps->SetSortingOrder(1);
        ps->Emit(12);
        ExpectOursNearSdls(12, 40);
        Scene::DestroyImmediate(below->sceneObject());
        Scene::DestroyImmediate(fx);
    }
}

// The frame is cleared lazily: rows a full-width opaque background covers are never cleared, and every other
// row still shows the camera's colour, never what the last frame left there.
TEST_F(SurfaceBlitTest, OnlyRowsNoOpaqueBackgroundCoversAreCleared) {
    camera->backgroundColor = Color{0, 0.5f, 0};
    SpriteRenderer* ground = AddSprite("Ground", SolidSprite(Color{0, 0, 1}, 200, 100));
    SpriteRenderer* soft = AddSprite("Soft", Sprite::Create(SoftDisc(30, 0.7f), 10), {2, 0, 0});
    soft->SetSortingOrder(1);
    Frame();
    EXPECT_EQ(Renderer::Get().frameClear().rowsCleared(), 0);
    EXPECT_TRUE(Near(At(-5, 3), Color{0, 0, 1}));

    ground->transform().SetPosition({0, 6, 0});  // its lower 60 rows now cover the top 40 of the frame
    Frame();
    EXPECT_EQ(Renderer::Get().frameClear().rowsCleared(), 60);
    EXPECT_TRUE(Near(At(-5, 3), Color{0, 0, 1}));
    EXPECT_TRUE(Near(At(-5, -3), Color{0, 0.5f, 0})) << "the last frame's ground shows through";

    ground->sprite = SolidSprite(Color{0, 0, 1, 0.5f}, 200, 100);  // translucent: cleared under it
    Frame();
    EXPECT_EQ(Renderer::Get().frameClear().rowsCleared(), 100);
    EXPECT_TRUE(Near(At(-5, 3), Color{0, 0.25f, 0.5f}, 0.03f));

    // Nothing drawn at all: a reader still gets the camera's colour.
    ground->sceneObject()->SetActive(false);
    soft->sceneObject()->SetActive(false);
    Renderer::Get().BeginFrame();
    EXPECT_TRUE(Near(Renderer::Get().ReadPixel(150, 50), Color{0, 0.5f, 0}));
}

}  // namespace
}  // namespace engine::test
