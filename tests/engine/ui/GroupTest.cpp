/*
 * Builds small trees of UI elements and checks where they end up, what is drawn and what a raycast
 * hits. The drawing tests render and compare single pixels, while the layout tests rebuild the
 * layout and compare screen rectangles without drawing. A layout change shows only after a
 * rebuild, so one comes before the positions are read. Y grows upwards: the first child of a
 * column or grid has the highest top edge.
 */
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::test {
namespace {

// Scale 1, centre (96, 54).
class Groups : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        scaler->referenceResolution = {float(width), float(height)};
    }
    Image* Img(const char* name, Vector2 pos, Vector2 size, SceneObject* parent = nullptr, Color c = Color::white()) {
        auto* img = Rt(name, pos, size, parent)->sceneObject()->AddComponent<Image>();
        img->color = c;
        return img;
    }
};

TEST_F(Groups, MaskClipsChildrenDrawingAndRaycasts) {
    Image* frame = Img("Frame", {0, 0}, {40, 40}, nullptr, Color::red());
    auto* mask = frame->sceneObject()->AddComponent<Mask>();
    // The frame covers x 76 to 116 and y 34 to 74. This child is centred at 126 and covers x 76 to
    // 176, y 44 to 64. So x 100 is in both, x 120 is only in the child, and (80, 65) is just above
    // the child, where the frame shows.
    Image* big = Img("Big", {30, 0}, {100, 20}, frame->sceneObject(), Color::green());
    Img("After", {60, 30}, {10, 10}, nullptr, Color(0, 0, 1));  // outside the mask: unclipped
    Draw();
    EXPECT_TRUE(Near(Pixel(100, 54), Color::green()));
    EXPECT_TRUE(Near(Pixel(120, 54), Color::black()));  // the child's part outside the frame
    EXPECT_TRUE(Near(Pixel(80, 65), Color::red()));
    EXPECT_TRUE(Near(Pixel(156, 84), Color(0, 0, 1)));
    EXPECT_EQ(UiSystem::Get().Raycast({100, 54}), big);
    // Inside the child's own rectangle but past the frame's edge at 116, so the mask hides it from
    // the raycast too.
    EXPECT_EQ(UiSystem::Get().Raycast({140, 54}), nullptr);

    // Only the frame's own picture goes; the child is still drawn inside it.
    mask->showMaskGraphic = false;
    Draw();
    EXPECT_TRUE(Near(Pixel(80, 65), Color::black()));
    EXPECT_TRUE(Near(Pixel(100, 54), Color::green()));
}

TEST_F(Groups, CanvasGroupAlphaMultipliesDownTheTree) {
    Image* panel = Img("Panel", {0, 0}, {60, 60});
    Img("Child", {0, 0}, {20, 20}, panel->sceneObject());
    auto* group = panel->sceneObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Draw();
    // The panel gives 0.5 over black; the child, with the alpha it inherits, gives 0.5 + 0.5 x 0.5
    // = 0.75.
    EXPECT_TRUE(Near(Pixel(96, 54), Color(0.75f, 0.75f, 0.75f)));  // two half-transparent whites over black
    group->alpha = 0;
    Draw();
    EXPECT_TRUE(Near(Pixel(96, 54), Color::black()));
}

TEST_F(Groups, HorizontalAndVerticalGroupsPlaceChildrenInOrder) {
    auto* row = Rt("Row", {0, 0}, {150, 40});
    auto* h = row->sceneObject()->AddComponent<HorizontalLayoutGroup>();
    h->padding = {5, 5, 5, 5};
    h->spacing = 10;
    h->childAlignment = TextAnchor::MiddleLeft;
    RectTransform* a = Rt("A", {}, {20, 10}, row->sceneObject());
    RectTransform* b = Rt("B", {}, {30, 20}, row->sceneObject());
    RectTransform* c = Rt("C", {}, {40, 30}, row->sceneObject());
    LayoutRebuilder::RebuildAll();
    // The row is 150 wide around 96, so its left edge is 21 and the children start at 26, 56 and
    // 96.
    const float left = 96 - 75;
    EXPECT_NEAR(a->screenRect().xMin(), left + 5, 1e-3f);
    EXPECT_NEAR(b->screenRect().xMin(), left + 5 + 20 + 10, 1e-3f);
    EXPECT_NEAR(c->screenRect().xMin(), left + 5 + 20 + 10 + 30 + 10, 1e-3f);
    EXPECT_NEAR(b->screenRect().center().y, 54, 1e-3f);

    // Controlled and expanded widths share the spare space; an inactive child leaves its place.
    h->childControlWidth = true;
    h->childForceExpandWidth = true;
    b->sceneObject()->SetActive(false);
    LayoutRebuilder::RebuildAll();
    // The padding takes 10 and the single gap left takes 10, so two children share 130. If the
    // inactive one still counted, a second gap would be lost.
    EXPECT_NEAR(a->screenRect().width + c->screenRect().width, 150 - 10 - 10, 1e-3f);
    EXPECT_NEAR(c->screenRect().xMax(), left + 145, 1e-3f);

    auto* col = Rt("Col", {0, 0}, {50, 100});
    auto* v = col->sceneObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 4;
    RectTransform* top = Rt("Top", {}, {50, 10}, col->sceneObject());
    RectTransform* next = Rt("Next", {}, {50, 10}, col->sceneObject());
    LayoutRebuilder::RebuildAll();
    // The column is 100 high around 54, so its top is 104. The next child starts 10 + 4 lower, at
    // 90.
    EXPECT_NEAR(top->screenRect().yMax(), 54 + 50, 1e-3f);
    EXPECT_NEAR(next->screenRect().yMax(), 54 + 50 - 14, 1e-3f);
}

TEST_F(Groups, GridFillsRowsAndFitterSizesTheContent) {
    auto* content = Rt("Content", {0, 0}, {100, 10});
    // With the pivot on the top edge, a change of height moves only the bottom.
    content->SetPivot({0.5f, 1});
    auto* grid = content->sceneObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {30, 20};
    grid->spacing = {5, 5};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto* fit = content->sceneObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    // The cells' own size of 1 x 1 must give way to the grid's cell size.
    for (int i = 0; i < 7; ++i) cells.push_back(Rt("Cell", {}, {1, 1}, content->sceneObject()));
    LayoutRebuilder::RebuildAll();
    // Seven cells in three columns need three rows: 60 for the cells and 10 for the two gaps, in
    // place of the height of 10 given above.
    EXPECT_NEAR(content->rect().height, 3 * 20 + 2 * 5, 1e-3f);
    Rect first = cells[0]->screenRect(), fourth = cells[3]->screenRect(), seventh = cells[6]->screenRect();
    EXPECT_NEAR(first.yMax(), content->screenRect().yMax(), 1e-3f);
    EXPECT_NEAR(fourth.xMin(), first.xMin(), 1e-3f);
    EXPECT_NEAR(fourth.yMax(), first.yMax() - 25, 1e-3f);
    // Two columns along: 2 x (30 + 5) = 70.
    EXPECT_NEAR(cells[2]->screenRect().xMin(), first.xMin() + 70, 1e-3f);
    EXPECT_NEAR(seventh.yMax(), first.yMax() - 50, 1e-3f);
    EXPECT_EQ(first.size(), Vector2(30, 20));

    // Unchanged: nothing is rebuilt; a child switched off is.
    uint64_t v = RectTransform::layoutVersion();
    LayoutRebuilder::RebuildAll();
    // The version is the sign of work done: if it stays the same, the second rebuild moved
    // nothing.
    EXPECT_EQ(RectTransform::layoutVersion(), v);
    // Six cells fill two rows, so the height falls from 70 to 45.
    cells[6]->sceneObject()->SetActive(false);
    LayoutRebuilder::RebuildAll();
    EXPECT_NEAR(content->rect().height, 2 * 20 + 5, 1e-3f);
}

}  // namespace
}  // namespace engine::test
