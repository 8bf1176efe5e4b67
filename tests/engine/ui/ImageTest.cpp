#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSprites.h"

namespace engine::test {
namespace {

// One screen pixel per canvas unit, so expectations are in pixels.
class ImageDraw : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        scaler->referenceResolution = {float(width), float(height)};
    }
    Image* Img(Vector2 pos, Vector2 size) {
        auto* rt = Rt("Img", pos, size);
        return rt->sceneObject()->AddComponent<Image>();
    }
};

// A 9 x 9 picture: 3-pixel corners red, edges green, centre blue; 25 pixels per unit makes each border 12 canvas
// units.
std::shared_ptr<Sprite> NineSlice() {
    std::vector<Color> px(81);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            bool ex = x < 3 || x > 5, ey = y < 3 || y > 5;
            px[size_t(y * 9 + x)] = ex && ey ? Color::red() : (ex || ey ? Color::green() : Color(0, 0, 1));
        }
    auto t = Texture::Create(9, 9);
    t->SetPixels(px);
    t->SetFilterMode(FilterMode::Point);
    return Sprite::Create(t, Rect(0, 0, 9, 9), {0.5f, 0.5f}, 25.0f, {3, 3, 3, 3});
}

TEST_F(ImageDraw, SlicedKeepsCornersUnstretched) {
    Image* img = Img({0, 0}, {60, 30});  // covers x 66..126, y 39..69
    img->sprite = NineSlice();
    img->type = Image::Type::Sliced;
    Draw();
    const int x0 = 66, y0 = 39, x1 = 125, y1 = 68;
    EXPECT_TRUE(Near(Pixel(x0 + 2, y0 + 2), Color::red()));
    EXPECT_TRUE(Near(Pixel(x0 + 10, y0 + 10), Color::red()));
    EXPECT_TRUE(Near(Pixel(x1 - 10, y1 - 10), Color::red()));
    EXPECT_TRUE(Near(Pixel(x0 + 14, y0 + 2), Color::green()));  // just past the corner: the edge
    EXPECT_TRUE(Near(Pixel(x0 + 2, y0 + 15), Color::green()));
    EXPECT_TRUE(Near(Pixel(96, 54), Color(0, 0, 1)));
    EXPECT_TRUE(Near(Pixel(x0 - 1, y0 + 15), Color::black()));

    // Simple stretches the same picture: the corner grows with the rectangle.
    img->type = Image::Type::Simple;
    Draw();
    EXPECT_TRUE(Near(Pixel(x0 + 18, y0 + 2), Color::red()));
}

TEST_F(ImageDraw, BuiltInSpriteIsARoundedWhiteRectangleWithBorders) {
    auto s = UiSprites::Get("UISprite");
    ASSERT_TRUE(s);
    EXPECT_GT(s->border.x, 0);
    EXPECT_TRUE(UiSprites::Get("UIMask"));
    EXPECT_FALSE(UiSprites::Get("Nope"));
    Image* img = Img({0, 0}, {80, 60});
    img->sprite = s;
    img->type = Image::Type::Sliced;
    img->color = Color::green();
    Draw();
    EXPECT_TRUE(Near(Pixel(96, 54), Color::green()));
    EXPECT_TRUE(Near(Pixel(57, 25), Color::black()));  // the very corner is rounded off
    EXPECT_TRUE(Near(Pixel(96, 25), Color::green()));  // the middle of the bottom edge is not
}

struct FillCase {
    Image::FillMethod method;
    int origin;
    float amount;
    Vector2 lit, dark;  // fractions of the rectangle
};

TEST_F(ImageDraw, FillsCoverTheirAmountFromTheOrigin) {
    using M = Image::FillMethod;
    const FillCase cases[] = {
        {M::Horizontal, 0, 0.25f, {0.1f, 0.5f}, {0.4f, 0.5f}},
        {M::Horizontal, 1, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
        {M::Vertical, 0, 0.5f, {0.5f, 0.3f}, {0.5f, 0.7f}},
        {M::Vertical, 1, 0.5f, {0.5f, 0.7f}, {0.5f, 0.3f}},
        // From the top, clockwise: a quarter is the top-right quadrant.
        {M::Radial360, 2, 0.25f, {0.7f, 0.8f}, {0.3f, 0.8f}},
        {M::Radial360, 2, 0.25f, {0.8f, 0.7f}, {0.8f, 0.3f}},
        {M::Radial360, 2, 0.75f, {0.3f, 0.3f}, {0.3f, 0.7f}},
        {M::Radial360, 0, 1.0f, {0.02f, 0.98f}, {-0.1f, 0.5f}},  // full: corners too
        {M::Radial360, 0, 0.0f, {-0.1f, 0.5f}, {0.5f, 0.5f}},
    };
    for (auto& c : cases) {
        TearDown();
        SetUp();
        Image* img = Img({0, 0}, {100, 80});  // x 46..146, y 14..94
        img->type = Image::Type::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        Draw();
        auto at = [&](Vector2 f) { return Pixel(46 + int(f.x * 100), 14 + int(f.y * 80)); };
        std::string label = "method " + std::to_string(int(c.method)) + " origin " + std::to_string(c.origin) +
                            " amount " + std::to_string(c.amount);
        if (c.lit.x >= 0) {
            EXPECT_TRUE(Near(at(c.lit), Color::white())) << label;
        }
        EXPECT_TRUE(Near(at(c.dark), Color::black())) << label;
    }
}

TEST_F(ImageDraw, PreserveAspectFitsThePictureInsideTheRectangle) {
    Image* img = Img({0, 0}, {100, 40});
    img->sprite = Sprite::Create(Texture::Create(10, 10), Rect(0, 0, 10, 10));
    std::vector<Color> px(100, Color::white());
    img->sprite->texture->SetPixels(px);
    img->preserveAspect = true;
    Draw();
    EXPECT_TRUE(Near(Pixel(96, 54), Color::white()));
    EXPECT_TRUE(Near(Pixel(96 + 25, 54), Color::black()));  // a 40 x 40 square in the middle
}

}  // namespace
}  // namespace engine::test
