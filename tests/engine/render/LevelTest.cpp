#include "RenderFixture.h"

namespace engine::test {
namespace {

class LevelTest : public RenderFixture {
protected:
    // 40 x 40 one-pixel red and blue checks: any box-filtered level is purple, a point sample is not.
    static std::shared_ptr<Texture> Checks() {
        std::vector<Color> px(40 * 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) px[size_t(y * 40 + x)] = (x + y) % 2 ? Color::red() : Color{0, 0, 1, 1};
        auto t = Texture::Create(40, 40);
        t->SetPixels(px);
        return t;
    }
};

TEST_F(LevelTest, DownScaledSpritesDrawFromTheLevelAtOrAboveTheirSize) {
    struct Case {
        float screenPixels;  // drawn size of the 40-pixel picture
        int level;
    };
    const Case cases[] = {{40, 0}, {24, 0}, {20, 1}, {12, 1}, {10, 2}, {7, 2}, {5, 3}};
    for (QuadPath path : {QuadPath::Copy, QuadPath::Geometry})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.screenPixels << " px, path " << int(path));
            Renderer::Get().SetQuadPath(path);
            auto tex = Checks();
            // 10 screen pixels a unit: pixels per unit sets the drawn size.
            SpriteRenderer* sr = AddSprite("S", Sprite::Create(tex, 400.0f / c.screenPixels));
            Frame();
            const RenderStats& s = Renderer::Get().stats();
            EXPECT_EQ(s.quads, 1);
            EXPECT_EQ(s.levelQuads, c.level > 0 ? 1 : 0);
            EXPECT_EQ(tex->builtLevels(), c.level + 1);  // levels are made only when wanted
            if (c.level > 0) {
                EXPECT_TRUE(Near(At(0.05f, 0.05f), {0.5f, 0, 0.5f}));
                EXPECT_TRUE(Near(At(-0.15f, 0.25f), {0.5f, 0, 0.5f}));
            }
            Scene::DestroyImmediate(sr->sceneObject());
        }
}

TEST_F(LevelTest, FullSizeKeepsEveryPixel) {
    auto tex = Checks();
    AddSprite("S", Sprite::Create(tex, 10.0f));
    Frame();
    EXPECT_EQ(Renderer::Get().stats().levelQuads, 0);
    EXPECT_EQ(tex->builtLevels(), 1);
    // World (0.05, 0.05) is screen pixel (100, 50), picture pixel (20, 19) from the top: red, its neighbour blue.
    EXPECT_TRUE(Near(At(0.05f, 0.05f), Color::red()));
    EXPECT_TRUE(Near(At(0.15f, 0.05f), {0, 0, 1}));
}

TEST_F(LevelTest, AtlasRegionsHalveWithThePage) {
    // A green 16 x 16 region at (8, 8) of a red 32 x 32 page.
    std::vector<Color> px(32 * 32, Color::red());
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x) px[size_t(y * 32 + x)] = Color::green();
    auto page = Texture::Create(32, 32);
    page->SetPixels(px);
    AddSprite("S", Sprite::Create(page, Rect(8, 8, 16, 16), {0.5f, 0.5f}, 40.0f));  // 4 x 4 screen pixels
    Frame();
    EXPECT_EQ(Renderer::Get().stats().levelQuads, 1);
    for (float x : {-0.15f, 0.15f})
        for (float y : {-0.15f, 0.15f}) EXPECT_TRUE(Near(At(x, y), Color::green())) << x << ", " << y;
    EXPECT_TRUE(Near(At(0.25f, 0), Color::black()));
}

TEST_F(LevelTest, LevelsWeighColourByAlphaRepeatOddEdgesAndFollowNewPixels) {
    // 3 x 2: an opaque red pixel among transparent black ones, then an opaque column on the odd edge.
    auto tex = Texture::Create(3, 2);
    const Color clear{0, 0, 0, 0};
    std::vector<Color> px = {Color::red(), clear, Color::green(), clear, clear, Color::green()};
    tex->SetPixels(px);
    ASSERT_EQ(tex->levelCount(), 3);  // 3 x 2, 2 x 1, 1 x 1
    EXPECT_EQ(tex->levelWidth(1), 2);
    EXPECT_EQ(tex->levelHeight(1), 1);
    Color a = tex->GetLevelPixel(1, 0, 0);
    EXPECT_TRUE(Near(a, Color::red()));  // not darkened by the transparent black around it
    EXPECT_NEAR(a.a, 0.25f, 0.01f);
    Color b = tex->GetLevelPixel(1, 1, 0);
    EXPECT_TRUE(Near(b, Color::green()));
    EXPECT_NEAR(b.a, 1.0f, 0.01f);
    EXPECT_NEAR(tex->GetLevelPixel(2, 0, 0).a, 0.625f, 0.01f);

    std::fill(px.begin(), px.end(), Color::white());
    tex->SetPixels(px);
    EXPECT_TRUE(Near(tex->GetLevelPixel(1, 0, 0), Color::white()));
    EXPECT_NEAR(tex->GetLevelPixel(1, 0, 0).a, 1.0f, 0.01f);
}

}  // namespace
}  // namespace engine::test
