/*
 * Checks what sprite renderers put on screen: sorting, copying, tinting, flipping, transforms and
 * masks. Each test builds a small scene from the fixture's helpers, runs a frame and reads single
 * pixels at world points chosen so that a wrong result would show another colour; some also
 * compare the renderer's bounds. At the fixture's scale a solid sprite of 20 pixels is 2 units
 * wide. Tests that loop over cases destroy their objects after each one, since leftovers would be
 * drawn in the next.
 */
#include "RenderFixture.h"
#include "engine/render/SpriteMask.h"

namespace engine::test {
namespace {

class SpriteRendererTest : public RenderFixture {};

// Both sprites are centred on the origin, so the pixel there has the colour of whichever is drawn
// last. A is always created before B and therefore loses a tie.
TEST_F(SpriteRendererTest, LayerThenOrderThenCreationDecidesWhichColourWins) {
    SortingLayers::Add("Overlay", 200);
    struct Case {
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        bool rotateB;  // a rotated quad goes through geometry, an upright one may be a copy: order must hold
        bool aWins;
    };
    const Case cases[] = {
        {"Default", 0, "Default", 0, false, false},  // same key: created later is drawn later
        {"Default", 5, "Default", 0, false, true},
        {"Foreground", -10, "Default", 100, false, true},  // layer before order
        {"Background", 100, "Default", -100, false, false},
        {"Overlay", 0, "Foreground", 30000, false, true},  // a registered layer
        {"Default", 1, "Default", 0, true, true},
        {"Default", 0, "Default", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layerA << " " << c.orderA << " vs " << c.layerB << " " << c.orderB);
        SpriteRenderer* a = AddSprite("A", SolidSprite(Color::red(), 20, 20));
        SpriteRenderer* b = AddSprite("B", SolidSprite(Color::green(), 20, 20));
        a->SetSortingLayerName(c.layerA);
        a->SetSortingOrder(c.orderA);
        b->SetSortingLayerName(c.layerB);
        b->SetSortingOrder(c.orderB);
        // Turned about its centre, B still covers the origin, so the same pixel decides.
        if (c.rotateB) b->transform().SetLocalEulerAngles({0, 0, 45});
        Frame();
        EXPECT_TRUE(Near(At(0, 0), c.aWins ? Color::red() : Color::green()));
        Scene::DestroyImmediate(a->sceneObject());
        Scene::DestroyImmediate(b->sceneObject());
    }
}

TEST_F(SpriteRendererTest, CopyIsDrawnAfterItsOriginalAndKeepsItsLook) {
    SpriteRenderer* a = AddSprite("A", SolidSprite(Color::red()));
    a->SetSortingOrder(3);
    SpriteRenderer* b = AddSprite("B", SolidSprite(Color::green()));
    b->SetSortingOrder(3);
    // The copy is made after B and has the same order, so it must be drawn over B's green. A
    // itself, being older than B, would lose, which means the red can only come from the copy.
    SceneObject* copy = Scene::Instantiate(a->sceneObject());
    auto* ca = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(ca, nullptr);
    EXPECT_EQ(ca->sprite, a->sprite);
    EXPECT_EQ(ca->sortingOrder(), 3);
    Frame();
    EXPECT_TRUE(Near(At(0, 0), Color::red()));
}

TEST_F(SpriteRendererTest, TintAlphaBlendsOverWhatIsBelow) {
    SpriteRenderer* below = AddSprite("Below", SolidSprite(Color{0, 0, 1}));
    SpriteRenderer* above = AddSprite("Above", SolidSprite(Color::white()));
    above->color = {1, 0, 0, 0.5f};
    Frame();
    // Half of red over blue: 0.5 x (1, 0, 0) + 0.5 x (0, 0, 1) = (0.5, 0, 0.5).
    EXPECT_TRUE(Near(At(0, 0), {0.5f, 0, 0.5f}, 0.03f));
    above->color = {1, 1, 1, 0};
    Frame();
    EXPECT_TRUE(Near(At(0, 0), {0, 0, 1}));
    (void)below;
}

TEST_F(SpriteRendererTest, FlipXMirrorsAboutTheObjectOrigin) {
    // Left half red, right half green; pivot on the left edge, so the picture lies right of the origin.
    std::vector<Color> px(100);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) px[size_t(y * 10 + x)] = x < 5 ? Color::red() : Color::green();
    auto tex = Texture::Create(10, 10);
    tex->SetPixels(px);
    // Ten pixels at 10 a unit span x from 0 to 1, red up to 0.5 and green beyond.
    SpriteRenderer* sr = AddSprite("S", Sprite::Create(tex, Rect(0, 0, 10, 10), {0, 0.5f}, 10));
    Frame();
    EXPECT_TRUE(Near(At(0.25f, 0), Color::red()));
    EXPECT_TRUE(Near(At(0.75f, 0), Color::green()));
    EXPECT_TRUE(Near(At(-0.5f, 0), Color::black()));
    // Flipping mirrors about the pivot, not the picture's middle: the span becomes -1 to 0 with
    // red still next to the origin. The bounds have to move with it.
    sr->flipX = true;
    Frame();
    EXPECT_TRUE(Near(At(-0.25f, 0), Color::red()));
    EXPECT_TRUE(Near(At(-0.75f, 0), Color::green()));
    EXPECT_TRUE(Near(At(0.5f, 0), Color::black()));
    Rect b = sr->bounds();
    EXPECT_NEAR(b.xMin(), -1, 1e-4f);
    EXPECT_NEAR(b.xMax(), 0, 1e-4f);
}

TEST_F(SpriteRendererTest, ChildFollowsParentRotationAndScale) {
    // Top half red, bottom half green.
    std::vector<Color> px(100);
    // Rows run from the top, so the first 50 pixels are the top half.
    for (int i = 0; i < 100; ++i) px[size_t(i)] = i < 50 ? Color::red() : Color::green();
    auto tex = Texture::Create(10, 10);
    tex->SetPixels(px);
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform().SetPosition({2, 1, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    SceneObject* child = SceneObject::Create("Child", parent);
    // The parent's scale makes the offset (2, 0), its quarter turn (0, 2), and its position (2,
    // 3).
    child->transform().SetLocalPosition({1, 0, 0});
    child->transform().SetLocalScale({1, 0.5f, 1});
    auto* sr = child->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(tex, 10);
    Frame();
    // Centre (2, 3); the child's x axis (2 units long) now runs along world y, its top faces world -x.
    Rect b = sr->bounds();
    // The one-unit picture is scaled to 1 x 2 = 2 wide and 0.5 x 2 = 1 high; the quarter turn
    // swaps these to 1 along world x and 2 along world y.
    EXPECT_NEAR(b.xMin(), 1.5f, 1e-3f);
    EXPECT_NEAR(b.xMax(), 2.5f, 1e-3f);
    EXPECT_NEAR(b.yMin(), 2, 1e-3f);
    EXPECT_NEAR(b.yMax(), 4, 1e-3f);
    EXPECT_TRUE(Near(At(1.7f, 3), Color::red()));
    EXPECT_TRUE(Near(At(2.3f, 3), Color::green()));
    EXPECT_TRUE(Near(At(2.3f, 3.8f), Color::green()));
    // Without the turn the picture would span x from 1 to 3 and cover this point.
    EXPECT_TRUE(Near(At(2.8f, 3), Color::black()));
    EXPECT_TRUE(Near(At(2, 4.3f), Color::black()));
}

TEST_F(SpriteRendererTest, RotationAboutXSquashesTheHeight) {
    SpriteRenderer* sr = AddSprite("S", SolidSprite(Color::white(), 20, 20));
    sr->transform().SetLocalEulerAngles({60, 0, 0});
    Frame();
    // The cosine of 60 degrees is 0.5, so the 2 units of height shrink to 1 and the width stays.
    // The picture then ends at y = 0.5, which is why 0.3 is white and 0.7 black.
    EXPECT_NEAR(sr->bounds().height, 1.0f, 1e-3f);
    EXPECT_NEAR(sr->bounds().width, 2.0f, 1e-3f);
    EXPECT_TRUE(Near(At(0, 0.3f), Color::white()));
    EXPECT_TRUE(Near(At(0.9f, -0.3f), Color::white()));
    EXPECT_TRUE(Near(At(0, 0.7f), Color::black()));
}

// The red sprite spans -3 to 3 and the mask -1 to 1, so the origin lies inside both, while (2, 0)
// and (0, 2) lie on the sprite but outside the mask. With no mask in the scene, a sprite visible
// only inside one vanishes and one visible outside is drawn whole.
TEST_F(SpriteRendererTest, MaskClipsInsideAndOutside) {
    struct Case {
        SpriteMaskInteraction interaction;
        bool withMask;
        bool centre, side;  // red expected at (0, 0) and at (2, 0)
    };
    const Case cases[] = {
        {SpriteMaskInteraction::VisibleInsideMask, true, true, false},
        {SpriteMaskInteraction::VisibleOutsideMask, true, false, true},
        {SpriteMaskInteraction::None, true, true, true},
        {SpriteMaskInteraction::VisibleInsideMask, false, false, false},
        {SpriteMaskInteraction::VisibleOutsideMask, false, true, true},
    };
    for (const Case& c : cases) {
        // The trace number holds the interaction in its tens and the mask's presence in its last
        // digit.
        SCOPED_TRACE(int(c.interaction) * 10 + c.withMask);
        SceneObject* maskObj = nullptr;
        if (c.withMask) {
            maskObj = SceneObject::Create("Mask");
            // The mask's own white picture must not be drawn: the outside case expects black at
            // the centre.
            maskObj->AddComponent<SpriteMask>()->sprite = SolidSprite(Color::white(), 20, 20);  // -1..1
        }
        SpriteRenderer* sr = AddSprite("S", SolidSprite(Color::red(), 60, 60));
        sr->maskInteraction = c.interaction;
        Frame();
        EXPECT_TRUE(Near(At(0, 0), c.centre ? Color::red() : Color::black()));
        EXPECT_TRUE(Near(At(2, 0), c.side ? Color::red() : Color::black()));
        EXPECT_TRUE(Near(At(0, 2), c.side ? Color::red() : Color::black()));
        // A mask left behind would still clip the later cases that expect none.
        if (maskObj) Scene::DestroyImmediate(maskObj);
        Scene::DestroyImmediate(sr->sceneObject());
    }
}

}  // namespace
}  // namespace engine::test
