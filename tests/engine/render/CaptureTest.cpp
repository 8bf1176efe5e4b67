/*
 * Renders small scenes and checks the pixels, both in the frame and in PNGs decoded again with
 * SDL_image. The frame is 200x100 pixels over 20x10 units, so one unit is 10 pixels. World
 * positions are read with the fixture's At, image positions with Decoded::At, whose rows count
 * from the top. Other tests cover texture input that must be refused, and how lines are coloured
 * and textured.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "RenderFixture.h"
#include "engine/core/Screen.h"
#include "engine/render/LineRenderer.h"

namespace engine::test {
namespace {

// Owns the decoded image for as long as it lives. The surface stays null when decoding fails, so a
// test must check s before calling At.
struct Decoded {
    SDL_Surface* s = nullptr;
    explicit Decoded(const std::vector<uint8_t>& png) {
        // The final 1 makes IMG_Load_RW close the stream. The PNG bytes are needed only during
        // this constructor.
        SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1);
        // RGBA32 puts the bytes in the order R, G, B, A on any machine, which At relies on.
        if (raw) s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface(raw);
    }
    ~Decoded() {
        if (s) SDL_FreeSurface(s);
    }
    // Row 0 is the image's top.
    Color At(int x, int yFromTop) const {
        // Rows are stepped by pitch, since a surface may pad them beyond width x 4 bytes.
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + yFromTop * s->pitch + x * 4;
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
};

class CaptureTest : public RenderFixture {};

TEST_F(CaptureTest, PngOfTheFrameDecodesToItsSizeAndColours) {
    camera->backgroundColor = {0, 0, 1};
    AddSprite("TopLeft", SolidSprite(Color::red()), {-9.5f, 4.5f, 0});  // the 10x10 pixels at the top left
    Frame();
    Decoded png(Renderer::Get().CapturePNG());
    ASSERT_NE(png.s, nullptr);
    EXPECT_EQ(png.s->w, 200);
    EXPECT_EQ(png.s->h, 100);
    EXPECT_TRUE(Near(png.At(2, 2), Color::red()));
    EXPECT_TRUE(Near(png.At(2, 97), {0, 0, 1}));
    EXPECT_TRUE(Near(png.At(197, 2), {0, 0, 1}));
}

TEST_F(CaptureTest, CameraSnapshotHasItsOwnSizeAndLeavesTheFrame) {
    camera->backgroundColor = {0, 0, 1};
    AddSprite("Centre", SolidSprite(Color::green(), 20, 20));  // 2 x 2 units
    Frame();
    Decoded shot(Renderer::Get().RenderCameraToPNG(camera, 320, 240, true));
    ASSERT_NE(shot.s, nullptr);
    EXPECT_EQ(shot.s->w, 320);
    EXPECT_EQ(shot.s->h, 240);
    // 240 pixels over 10 units: the sprite covers 48 pixels around the centre.
    EXPECT_TRUE(Near(shot.At(160, 120), Color::green()));
    // The sprite reaches 24 pixels from the centre, so an offset of 20 is inside it and one of 28,
    // below, is outside.
    EXPECT_TRUE(Near(shot.At(160 + 20, 120 - 20), Color::green()));
    EXPECT_TRUE(Near(shot.At(160 + 28, 120), {0, 0, 1}));
    EXPECT_TRUE(Near(shot.At(5, 5), {0, 0, 1}));
    // The frame drawn before the snapshot must be unchanged: the sprite ends at x = 1, so x = 3
    // still shows the background.
    EXPECT_TRUE(Near(At(0, 0), Color::green()));
    EXPECT_TRUE(Near(At(3, 0), {0, 0, 1}));
}

TEST_F(CaptureTest, TexturesSurviveAHeadlessResize) {
    AddSprite("S", SolidSprite(Color::red()));
    Frame();
    ASSERT_TRUE(Renderer::Get().Resize(400, 300));
    EXPECT_EQ(Screen::width, 400);
    Frame();
    EXPECT_TRUE(Near(At(0, 0), Color::red()));
    Decoded png(Renderer::Get().CapturePNG());
    ASSERT_NE(png.s, nullptr);
    EXPECT_EQ(png.s->w, 400);
}

TEST_F(CaptureTest, TexturePixelsAndBadInput) {
    auto strip = Texture::Create(370, 1, "strip");
    std::vector<Color> px(370);
    // Dividing by 369, the last index, makes the final pixel pure red.
    for (int i = 0; i < 370; ++i) px[size_t(i)] = {i / 369.0f, 0, 1 - i / 369.0f, 1};
    strip->SetPixels(px);
    EXPECT_TRUE(Near(strip->GetPixel(369, 0), Color::red()));
    auto sprite = Sprite::Create(strip, Rect(0, 0, 370, 1), {0.5f, 0.5f}, 100);
    ASSERT_NE(sprite, nullptr);
    EXPECT_NEAR(sprite->size().x, 3.7f, 1e-5f);
    // One pixel wider than the texture, so the rectangle is refused.
    EXPECT_EQ(Sprite::Create(strip, Rect(0, 0, 371, 1)), nullptr);
    const uint8_t junk[] = {1, 2, 3, 4};
    EXPECT_EQ(Texture::FromEncoded(junk), nullptr);
    // PNG bytes round trip through a texture.
    AddSprite("S", SolidSprite(Color::green()));
    Frame();
    auto decoded = Texture::FromEncoded(Renderer::Get().CapturePNG(), "frame");
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 200);
    EXPECT_TRUE(Near(decoded->GetPixel(100, 50), Color::green()));
}

TEST_F(CaptureTest, LineFadesAlongItsLengthInWorldOrLocalSpace) {
    for (bool world : {true, false}) {
        SCOPED_TRACE(world);
        SceneObject* o = SceneObject::Create("Laser");
        o->transform().SetPosition({0, 2, 0});
        auto* line = o->AddComponent<LineRenderer>();
        line->useWorldSpace = world;
        line->positions = {{-8, 0, 0}, {0, 0, 0}, {8, 0, 0}};
        line->startWidth = line->endWidth = 1;
        line->startColor = Color::red();
        line->endColor = {0, 0, 1};
        Frame();
        // In world space the object's position is ignored and the line lies at y = 0; in local
        // space the object lifts it to y = 2.
        float y = world ? 0.0f : 2.0f;
        EXPECT_TRUE(Near(At(-7.9f, y), Color::red(), 0.05f));
        EXPECT_TRUE(Near(At(7.9f, y), {0, 0, 1}, 0.05f));
        EXPECT_TRUE(Near(At(0, y), {0.5f, 0, 0.5f}, 0.05f));
        // The line is 1 unit wide, so it ends 0.5 from its middle, and 0.8 is background.
        EXPECT_TRUE(Near(At(0, y + 0.8f), Color::black()));
        // Removed at once, so the first line is not in the picture when the second one is checked.
        Scene::DestroyImmediate(o);
    }
}

TEST_F(CaptureTest, UprightTexturedLineKeepsItsTextureAlongItsLength) {
    // Red at the start, green at the end; the line runs upwards.
    auto tex = Texture::Create(20, 10);
    std::vector<Color> px(200);
    // In each of the 10 rows, the left 10 pixels are red and the right 10 green.
    for (int i = 0; i < 200; ++i) px[size_t(i)] = i % 20 < 10 ? Color::red() : Color::green();
    tex->SetPixels(px);
    // Point filtering keeps the edge between the colours sharp, without a blend in the middle.
    tex->SetFilterMode(FilterMode::Point);
    auto* line = SceneObject::Create("Laser")->AddComponent<LineRenderer>();
    line->texture = tex;
    line->positions = {{0, -4, 0}, {0, 4, 0}};
    line->startWidth = line->endWidth = 2;
    Frame();
    EXPECT_TRUE(Near(At(0, -3), Color::red()));
    EXPECT_TRUE(Near(At(0, 3), Color::green()));
    // Left of the middle but within the half width of 1. Were the texture laid across the line
    // instead of along it, this side would be red.
    EXPECT_TRUE(Near(At(-0.8f, 3), Color::green()));
}

}  // namespace
}  // namespace engine::test
