// On the headless frame a graphic drawn the same way two passes running is composed once and blitted whole:
// the frame must stay the one SDL's own copies give, and change as soon as the graphic does.
#include <SDL.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace engine::test {
namespace {

class KeptPicture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        scaler->referenceResolution = {float(width), float(height)};  // one pixel per canvas unit
    }
    Image* Img(const char* name, Vector2 pos, Vector2 size, SceneObject* parent = nullptr) {
        return Rt(name, pos, size, parent)->sceneObject()->AddComponent<Image>();
    }
    static std::vector<uint32_t> Capture() {
        Renderer& r = Renderer::Get();
        std::vector<uint32_t> px(size_t(r.width() * r.height()));
        SDL_RenderFlush(r.sdlRenderer());
        EXPECT_EQ(SDL_RenderReadPixels(r.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), r.width() * 4),
                  0);
        return px;
    }
    // Pixels more than three 8-bit steps apart in a colour channel: our blend of a translucent pixel rounds a
    // step or two away from SDL's; a misplaced, stale or wrongly stretched pixel is far more.
    static int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            bool off = false;
            for (int shift : {0, 8, 16}) off |= std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > 3;
            n += off;
        }
        return n;
    }
    static int Kept() { return UiSystem::Get().batch().keptBlits; }
    // The interface as SDL's copies alone draw it (nothing kept).
    static std::vector<uint32_t> SdlFrame() {
        Renderer::Get().SetSurfaceBlits(false);
        Renderer::Get().BeginFrame();
        UiSystem::Get().Draw();
        EXPECT_EQ(Kept(), 0);
        std::vector<uint32_t> px = Capture();
        Renderer::Get().SetSurfaceBlits(true);
        return px;
    }
};

// A 24 x 16 atlas page: a soft-rimmed 12 x 12 frame cell with 4-pixel borders on the left, a gradient cell
// on the right with a translucent band, so stretching, cutting and blending faults all show.
std::shared_ptr<Texture> Atlas() {
    std::vector<Color> px(24 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            Color c{float(x) / 24, float(y) / 16, x < 12 ? 0.8f : 0.2f, 1};
            if (x < 12 && y < 12) {
                int edge = std::min({x, y, 11 - x, 11 - y});
                c.a = edge == 0 ? 0.0f : edge == 1 ? 0.45f : 1.0f;
                if (edge > 3) c = {0.1f, 0.9f, 0.4f, 0.7f};
            }
            if (x >= 12 && y % 5 == 2) c.a = 0.3f;
            px[size_t(y * 24 + x)] = c;
        }
    auto t = Texture::Create(24, 16);
    t->SetPixels(px);
    return t;
}

TEST_F(KeptPicture, GraphicsDrawnAlikeAreBlittedWholeAndLookAsSdlDrawsThem) {
    auto atlas = Atlas();
    auto frame = Sprite::Create(atlas, Rect(0, 4, 12, 12), {0.5f, 0.5f}, 100.0f, {4, 4, 4, 4});
    auto cell = Sprite::Create(atlas, Rect(12, 0, 12, 16), {0.5f, 0.5f}, 100.0f);
    Img("Back", {0, 0}, {192, 108})->color = Color{0.3f, 0.1f, 0.6f};  // an opaque ground to blend over
    auto sliced = [&](const char* name, Vector2 pos, Vector2 size, Color tint, SceneObject* parent = nullptr) {
        Image* i = Img(name, pos, size, parent);
        i->sprite = frame;
        i->type = Image::Type::Sliced;
        i->color = tint;
        return i;
    };
    Image* button = sliced("Button", {-50, 20}, {57, 23}, Color::white());
    sliced("Shadow", {30, 25}, {41, 29}, Color{0, 0, 0, 0.45f});  // tinted and translucent
    Image* pressed = sliced("Pressed", {-50, -5}, {57, 23}, Color{1, 0.6f, 0.4f, 1});
    Img("Cell", {60, -30}, {12, 16})->sprite = cell;   // 1:1 atlas region
    Img("Wide", {-20, -30}, {37, 21})->sprite = cell;  // a stretched region
    // A mask cutting a sliced frame: the part inside is kept and cut alike.
    auto* maskRt = Rt("Mask", {20, -35}, {30, 14});
    maskRt->sceneObject()->AddComponent<Mask>();
    maskRt->sceneObject()->AddComponent<Image>()->color = Color{0, 0, 0, 1};
    sliced("CutFrame", {12, 0}, {33, 19}, Color{0.5f, 1, 1, 0.8f}, maskRt->sceneObject());
    // A round gauge: a fan of triangles over a picture.
    Image* gauge = Img("Gauge", {70, 30}, {30, 30});
    gauge->sprite = cell;
    gauge->type = Image::Type::Filled;
    gauge->fillMethod = Image::FillMethod::Radial360;
    gauge->fillAmount = 0.6f;

    Draw();
    EXPECT_EQ(Kept(), 0) << "a first pass has nothing to reuse";
    Draw();
    const int kept = Kept();
    EXPECT_EQ(kept, 9);  // every graphic, the flat ground and the mask's among them
    EXPECT_EQ(Differences(Capture(), SdlFrame()), 0);
    Draw();
    EXPECT_EQ(Kept(), kept);
    EXPECT_EQ(Differences(Capture(), SdlFrame()), 0);

    // A new tint, a new fill, a move and new pixels are never drawn from the old picture.
    pressed->color = Color{0.2f, 1, 0.2f, 0.9f};
    gauge->fillAmount = 0.35f;
    button->rectTransform()->SetAnchoredPosition({-47, 23});
    Draw();
    EXPECT_EQ(Kept(), kept - 2) << "the moved button keeps its picture, the retinted one and the gauge do not";
    EXPECT_EQ(Differences(Capture(), SdlFrame()), 0);
    std::vector<Color> red(24 * 16, Color{1, 0, 0, 0.6f});
    atlas->SetPixels(red);
    Draw();
    EXPECT_EQ(Kept(), 2) << "only the flat ground and the mask's, which use no picture";
    const std::vector<uint32_t> redFrame = Capture();
    EXPECT_EQ(Differences(redFrame, SdlFrame()), 0);
    Draw();
    Draw();
    EXPECT_EQ(Kept(), kept);
    EXPECT_EQ(Differences(Capture(), redFrame), 0);
}

}  // namespace
}  // namespace engine::test
