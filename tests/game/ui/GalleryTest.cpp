/*
 * Draws a gallery of widgets and the loading panel at two window sizes, and reads pixels back to
 * compare them with the expected colours. Each test builds its objects, settles their state by
 * running frames or calling Update, and calls DrawUi. Only then may it sample pixels or save a
 * picture, since both work on what was last drawn. Sample points are taken from the widgets'
 * screen rectangles, with offsets in canvas units scaled to the window.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include "UiTestFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/scene/LoadingPanelBuilder.h"
#include "tests/support/UiGallery.h"

namespace Korvane::Tessalon::test {
namespace {

using engine::Color;
using engine::Renderer;
using engine::Vector2;

struct Size {
    int w, h;
};

class GalleryTest : public UiTest, public ::testing::WithParamInterface<Size> {
protected:
    // The base starts the renderer at 1920 x 1080, so the window's own size can only be applied
    // after it.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(Renderer::Get().Resize(GetParam().w, GetParam().h));
    }
    // Canvas units to screen pixels on this window.
    float Scale() const { return float(GetParam().w) / 1920.0f; }
    // Pictures are optional: with the variable unset or empty nothing is written. The size is part
    // of the name, as in gallery-1280x720.png, so the two runs do not overwrite each other.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("TESSALON_SHOT_DIR");
        if (!dir || !*dir) return;
        std::filesystem::create_directories(dir);
        std::string file = std::string(dir) + "/" + name + "-" + std::to_string(GetParam().w) + "x" +
                           std::to_string(GetParam().h) + ".png";
        EXPECT_TRUE(Renderer::Get().SavePNG(file)) << file;
    }
    Color Pixel(Vector2 p) { return Renderer::Get().ReadPixel(int(p.x), int(p.y)); }
};

TEST_P(GalleryTest, ButtonStatesDrawInTheirColoursAndTheMaskClipsTheScrollView) {
    UiGallery g = UiGallery::Build();
    // The game's flow, made by a look-up while building, opens its menu once its bundles load, which clears the
    // selection: let it (where the bundles are found), then select again.
    for (int i = 0; i < 300; ++i) {
        const Deroulement* flow = engine::Scene::Active().FindObjectOfType<Deroulement>(true);
        // At least 20 frames run even if no flow has appeared yet, and a flow that is found must
        // also have finished its start-up. After 300 frames the test goes on regardless.
        if (i >= 20 && (!flow || flow->isInitialized)) break;
        Frames(1);
    }
    g.buttons[3]->Select();
    Frames(20);  // colour fades settle
    DrawUi();
    Shot("gallery");

    // Each state over the dark rim: the sampled spot is left of the label.
    const Color ink = Color::FromBytes(29, 53, 87);
    // The order matches g.buttons, where 3 is the selected one and 4 the disabled one. The
    // disabled grey is translucent, so the dark rim shows through: with alpha 140/255, red is 29 +
    // (170 - 29) x 0.549, about 106, and the whole colour is about (106, 117, 133).
    const Color expected[5] = {Color::FromBytes(255, 210, 63), Color::FromBytes(255, 232, 140),
                               Color::FromBytes(240, 140, 40), Color{0.8f, 0.9f, 0.7f, 1},
                               Color::Lerp(ink, Color::FromBytes(170, 170, 170), 140.0f / 255)};
    for (int i = 0; i < 5; ++i) {
        engine::Button* b = g.buttons[i].get();
        ASSERT_NE(b, nullptr);
        engine::Rect r = b->rectTransform()->screenRect();
        // The 30 canvas units become 20 pixels on the 1280 window and 40 on the 2560 one.
        EXPECT_TRUE(Near(Pixel({r.x + 30 * Scale(), r.center().y}), expected[i])) << "button " << i;
    }
    EXPECT_EQ(g.buttons[4]->currentState(), engine::Selectable::State::Disabled);

    // The row that crosses the viewport's top edge shows inside it and is cut outside it.
    engine::Rect view = g.viewport->screenRect();
    float x = view.x + 60 * Scale();
    const Color yellowRow = Color::FromBytes(255, 210, 63);
    EXPECT_TRUE(Near(Pixel({x, view.yMax() - 20 * Scale()}), yellowRow));
    // The wider tolerance makes this check stricter: some channel must differ by more than 0.15
    // for the pixel to count as not yellow.
    EXPECT_FALSE(Near(Pixel({x, view.yMax() + 20 * Scale()}), yellowRow, 0.15f)) << "drawn past the mask";

    // The slider's fill reaches 65 % of its track; the link is found under the pointer.
    engine::Rect track = g.slider->rectTransform()->screenRect();
    // The middle of the track lies well inside the filled 65 %, so the exact end of the fill does
    // not matter.
    EXPECT_TRUE(Near(Pixel({track.x + track.width * 0.5f, track.center().y}), Color::FromBytes(110, 200, 70)));
    ASSERT_EQ(g.richText->linkInfo().size(), 1u);
    EXPECT_EQ(g.richText->linkInfo()[0].id, "https://korvane.example/tessalon");
}

TEST_P(GalleryTest, LoadingPanelShowsTheBarAndTheFrogHandle) {
    LoadingScreen* screen = engine::SceneObject::Create("LoadingScreen")->AddComponent<LoadingScreen>();
    engine::SceneObject* panel = LoadingPanelBuilder::Build(screen);
    ASSERT_EQ(panel->name(), "uiKorvaneLoadingPanel");
    ASSERT_TRUE(screen->loadingSlider);
    ASSERT_TRUE(screen->handleImg);

    std::string sprites = AssetsLoadingHelper::BundlePath(AssetsBundlesEnum::sprites);
    // The sprites are optional. Without the bundle both stay empty, and the slider and bar checks
    // still run.
    std::shared_ptr<engine::AssetBundle> bundle =
        std::filesystem::exists(sprites) ? engine::AssetBundle::Open(sprites) : nullptr;
    if (bundle) {
        screen->imgjump = bundle->LoadAsset<engine::Sprite>("frog_portrait_jump");
        screen->imgnojump = bundle->LoadAsset<engine::Sprite>("frog_portrait");
    }
    // Start-up not run here: the bar as it stands part-way through loading.
    screen->barMaximum = 112;
    // 70 of 112 fills 62.5 % of the bar, so the sample at 30 % of its width is filled and the one
    // at 90 % is empty.
    screen->barValue = 70;
    screen->isInitialized = true;
    // The frame count chooses the handle's picture: frame 1 shows imgnojump and frame 40 below
    // shows imgjump. It is set by hand because no frames are run here.
    engine::Time::frameCount = 1;
    screen->Update();
    EXPECT_FLOAT_EQ(screen->loadingSlider->maxValue(), 112);
    EXPECT_FLOAT_EQ(screen->loadingSlider->value(), 70);
    if (bundle) {
        EXPECT_EQ(screen->handleImg->sprite, screen->imgnojump) << "the frog rests in flight before it jumps";
    }

    DrawUi();
    Shot("loading");
    engine::Rect bar = screen->loadingSlider->rectTransform()->screenRect();
    const Color green = Color::FromBytes(110, 200, 70);
    EXPECT_TRUE(Near(Pixel({bar.x + bar.width * 0.3f, bar.y + bar.height * 0.3f}), green)) << "filled part";
    EXPECT_FALSE(Near(Pixel({bar.x + bar.width * 0.9f, bar.y + bar.height * 0.3f}), green, 0.15f)) << "empty part";

    engine::Time::frameCount = 40;
    screen->Update();
    EXPECT_EQ(screen->handleImg->sprite, screen->imgjump);
    if (bundle) {
        DrawUi();
        Shot("loading-jump");
    }
}

// The two sizes give scales of 2/3 and 4/3, one on each side of the reference size.
INSTANTIATE_TEST_SUITE_P(Windows, GalleryTest, ::testing::Values(Size{1280, 720}, Size{2560, 1440}),
                         [](const auto& info) {
                             // Google Test allows only letters, digits and underscores in these
                             // names, hence the plain x between the numbers.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace Korvane::Tessalon::test
