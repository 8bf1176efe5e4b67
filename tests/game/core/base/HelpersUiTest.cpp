/*
 * Checks the helpers that build interface objects in code, the sprite and font caches behind them,
 * and the test for a pointer over the interface. Several tests create an object and read its
 * components back; others attach it to a canvas and drive it with a mouse, touches or whole
 * frames, because clicks, scrollbar hiding and layout show only there. The caches are static
 * members of Helpers that the tests share, so the fixture empties them first. The tests attach the
 * objects to a canvas themselves where they need one.
 */
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "game/core/base/Helpers.h"
#include "tests/game/ui/UiTestFixture.h"

namespace Korvane::Tessalon::test {
namespace {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

class HelpersUi : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Both caches outlive a test, so a substitute sprite left in one would be served to the
        // next test that asks for its name.
        Helpers::defaultVexelUISprites.clear();
        Helpers::defaultVexelUIFonts.clear();
    }
    static RectTransform* Rt(SceneObject* o) { return o->GetComponent<RectTransform>(); }
};

TEST_F(HelpersUi, ButtonIsASlicedUISpriteWithABangersLabelAndAGreenSelectedColour) {
    struct Case {
        // The two cases pair a label with an enabled button and no label with a disabled one,
        // which covers both outcomes of each argument.
        const char* text;
        bool interactable;
    } cases[] = {{"Jouer", true}, {"", false}};
    for (const Case& c : cases) {
        engine::Button* b = Helpers::CreateUIButton("uiBtnTest", c.text, 80, 60, c.interactable);
        SceneObject* obj = b->sceneObject();
        EXPECT_EQ(obj->name(), "uiBtnTest");
        EXPECT_EQ(obj->parent(), nullptr);
        EXPECT_EQ(Rt(obj)->sizeDelta(), (Vector2{80, 60}));
        EXPECT_EQ(obj->transform().localScale(), engine::Vector3::one());
        auto* img = obj->GetComponent<Image>();
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->sprite, engine::UiSprites::Get("UISprite"));
        EXPECT_EQ(img->type, Image::Type::Sliced);
        EXPECT_EQ(img->color, Color::white());
        EXPECT_EQ(b->targetGraphic.get(), img);
        EXPECT_EQ(b->interactable(), c.interactable);
        EXPECT_EQ(b->colors.selectedColor, (Color{0.8f, 0.9f, 0.7f, 1}));
        EXPECT_EQ(b->colors.normalColor, engine::ColorBlock().normalColor) << "other colours keep the defaults";
        EXPECT_EQ(b->colors.pressedColor, engine::ColorBlock().pressedColor);

        SceneObject* label = obj->FindChild("Text");
        // Without a text there is no label object, so the loop must move on before the checks
        // below, which would dereference null.
        if (*c.text == 0) {
            EXPECT_EQ(obj->childCount(), 0) << "an empty text makes no label";
            continue;
        }
        ASSERT_NE(label, nullptr);
        auto* t = label->GetComponent<engine::Text>();
        EXPECT_EQ(t->text, c.text);
        EXPECT_EQ(t->font, "Bangers");
        EXPECT_EQ(t->alignment, engine::TextAnchor::MiddleCenter);
        EXPECT_EQ(t->color, Color::black());
        // Anchors on the parent's opposite corners with a zero size delta stretch the label over
        // the whole button, whatever its size.
        EXPECT_EQ(Rt(label)->anchorMin(), (Vector2{0, 0}));
        EXPECT_EQ(Rt(label)->anchorMax(), (Vector2{1, 1}));
        EXPECT_EQ(Rt(label)->sizeDelta(), (Vector2{0, 0}));
    }
}

TEST_F(HelpersUi, FoundPicturesAndFontsAreCachedAndMissingNamesAreSearchedAgain) {
    // A picture already in the cache is used as it is, without a new search.
    auto cached = std::make_shared<engine::Sprite>();
    // This sprite is a fresh object that a lookup in UiSprites could not return, which is what
    // tells a cache hit from a search.
    Helpers::defaultVexelUISprites["UISprite"] = cached;
    engine::Button* a = Helpers::CreateUIButton("a", "", 10, 10, true);
    engine::Button* b = Helpers::CreateUIButton("b", "", 10, 10, true);
    EXPECT_EQ(a->GetComponent<Image>()->sprite, cached);
    EXPECT_EQ(b->GetComponent<Image>()->sprite, cached);

    // Dropping the substitute forces the next lookups to search and to store what they find.
    Helpers::defaultVexelUISprites.clear();
    EXPECT_EQ(Helpers::GetDefaultVexelUISpriteByName("UIMask"), engine::UiSprites::Get("UIMask"));
    EXPECT_EQ(Helpers::defaultVexelUISprites.count("UIMask"), 1u);
    EXPECT_EQ(Helpers::GetDefaultVexelUISpriteByName("uisprite"), nullptr) << "names match exactly";
    EXPECT_EQ(Helpers::GetDefaultVexelUISpriteByName("Nowhere"), nullptr);
    // A miss must leave no entry, since a remembered null could hide a picture that turns up
    // later.
    EXPECT_EQ(Helpers::defaultVexelUISprites.count("Nowhere"), 0u);
    EXPECT_NE(Helpers::GetDefaultVexelUISpriteByName("Background"), nullptr);

    EXPECT_EQ(Helpers::GetDefaultVexelUIFontByName("Bangers"), "Bangers");
    EXPECT_EQ(Helpers::defaultVexelUIFonts.count("Bangers"), 1u);
    EXPECT_EQ(Helpers::GetDefaultVexelUIFontByName("NoSuchFont"), "");
    EXPECT_EQ(Helpers::defaultVexelUIFonts.count("NoSuchFont"), 0u);
    SceneObject* t = Helpers::CreateUIText("t", "x", "NoSuchFont", engine::TextAnchor::UpperLeft, 12,
                                           HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate);
    EXPECT_EQ(t->GetComponent<engine::Text>()->font, "") << "no font: the text falls back to the default";
}

TEST_F(HelpersUi, PanelsImagesAndTextsGetTheHouseStyle) {
    // The last argument becomes the alpha of a white tint, and this short form leaves the panel a
    // raycast target.
    SceneObject* p1 = Helpers::CreateUIPanel("p1", "Background", 0.5f);
    auto* i1 = p1->GetComponent<Image>();
    EXPECT_EQ(i1->sprite, engine::UiSprites::Get("Background"));
    EXPECT_EQ(i1->type, Image::Type::Sliced);
    EXPECT_EQ(i1->color, (Color{1, 1, 1, 0.5f}));
    EXPECT_TRUE(i1->raycastTarget);

    // The long form takes the position, the size, the two anchors and the pivot before the name,
    // and it turns the raycast target off.
    SceneObject* p2 =
        Helpers::CreateUIPanel({0, 0, 0}, {0, 90}, {0, 1}, {0, 1}, {0.5f, 0.5f}, "mainpanel-hat", "Background", 1);
    RectTransform* r2 = Rt(p2);
    EXPECT_EQ(r2->anchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(r2->anchorMax(), (Vector2{0, 1}));
    EXPECT_EQ(r2->pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(r2->sizeDelta(), (Vector2{0, 90}));
    EXPECT_FALSE(p2->GetComponent<Image>()->raycastTarget);
    // With the pivot on the lower left corner, the panel's screen rectangle starts exactly at the
    // given position, (300, 200); a centred pivot would start this 50 x 50 panel at (275, 175).
    SceneObject* p3 = Helpers::CreateUIPanel({300, 200, 0}, {50, 50}, {0, 0}, {0, 0}, {0, 0}, "placed", "UISprite", 1);
    EXPECT_EQ(Rt(p3)->screenRect().x, 300) << "placed with its pivot on the point";
    EXPECT_EQ(Rt(p3)->screenRect().y, 200);

    // An empty sprite is enough, because the checks compare the pointer and not the picture.
    auto sprite = std::make_shared<engine::Sprite>();
    SceneObject* im = Helpers::CreateUIImage("img", sprite, true, Image::Type::Simple, 2);
    auto* img = im->GetComponent<Image>();
    EXPECT_EQ(img->sprite, sprite);
    EXPECT_TRUE(img->preserveAspect);
    EXPECT_EQ(img->type, Image::Type::Simple);
    EXPECT_FLOAT_EQ(img->pixelsPerUnitMultiplier, 2);
    EXPECT_EQ(img->color, Color::white());
    // Images and texts take no pointer, so decoration laid over a button does not swallow its
    // clicks.
    EXPECT_FALSE(img->raycastTarget);

    SceneObject* tx = Helpers::CreateUIText("title-hat", "Chapeaux", "Bangers", engine::TextAnchor::UpperCenter, 12,
                                            HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate);
    auto* t = tx->GetComponent<engine::Text>();
    EXPECT_EQ(Rt(tx)->anchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(Rt(tx)->anchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(Rt(tx)->sizeDelta(), (Vector2{0, 0}));
    EXPECT_EQ(t->text, "Chapeaux");
    EXPECT_EQ(t->font, "Bangers");
    EXPECT_EQ(t->alignment, engine::TextAnchor::UpperCenter);
    EXPECT_EQ(t->fontSize, 12);
    EXPECT_EQ(t->color, Color::black());
    // The two mode arguments end up as flags: Overflow across switches wrapping off, and Truncate
    // downwards leaves the vertical overflow off.
    EXPECT_FALSE(t->wrap);
    EXPECT_FALSE(t->verticalOverflow);
    EXPECT_FALSE(t->raycastTarget);
}

TEST_F(HelpersUi, APlacedPanelLetsClicksThroughAndAPlainOneBlocksThem) {
    SceneObject* canvas = MakeCanvas();
    MakeEventSystem();
    for (bool placed : {true, false}) {
        // The button is attached before the cover, so the cover lies on top and is the first to
        // meet the pointer.
        engine::Button* under = Helpers::CreateUIButton("under", "", 400, 400, true);
        under->sceneObject()->SetParent(canvas, false);
        int clicks = 0;
        under->onClick.AddListener([&] { ++clicks; });
        SceneObject* cover = placed ? Helpers::CreateUIPanel({0, 0, 0}, {400, 400}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                             {0.5f, 0.5f}, "cover", "Background", 1)
                                    : Helpers::CreateUIPanel("cover", "Background", 1);
        cover->SetParent(canvas, false);
        // Both forms get the same place and size, so the two rounds differ in how the cover was
        // made and not in where it lies.
        Rt(cover)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        Rt(cover)->SetAnchoredPosition({0, 0});
        Rt(cover)->SetSizeDelta({400, 400});
        Vector2 centre{960, 540};
        // The two calls together make one click at the centre, where the button and the cover
        // overlap.
        Mouse(centre, 1);
        Mouse(centre, -1);
        EXPECT_EQ(clicks, placed ? 1 : 0) << (placed ? "second form" : "first form");
        // True in both rounds: when the cover lets the pointer through, the button underneath
        // still catches it.
        EXPECT_TRUE(Helpers::IsPointerOverGameObject());
        // The listener refers to this round's click counter, so the button has to go before the
        // round ends. Removing the cover as well keeps it from blocking the next button.
        engine::Scene::DestroyImmediate(under->sceneObject());
        engine::Scene::DestroyImmediate(cover);
    }
}

TEST_F(HelpersUi, ScrollViewPartsNamesLayoutAndModes) {
    using V = engine::ScrollRect::ScrollbarVisibility;
    // An axis that does not scroll keeps its bar permanently. A scrolling axis hides its bar when
    // it is not needed, and in the vertical mode the viewport also widens into the freed room; the
    // horizontal and the combined mode hide the bar without expanding the viewport.
    struct Case {
        ScrollViewMode mode;
        bool horizontal, vertical;
        V hVis, vVis;
    } cases[] = {{ScrollViewMode::vertical, false, true, V::Permanent, V::AutoHideAndExpandViewport},
                 {ScrollViewMode::horizontal, true, false, V::AutoHide, V::Permanent},
                 {ScrollViewMode::verticalAndHorizontal, true, true, V::AutoHide, V::AutoHide}};
    SceneObject* canvas = MakeCanvas();
    for (const Case& c : cases) {
        // The text passed here does not become the object's name, which is checked below as
        // "Scroll View".
        auto parts = Helpers::CreateUIScrollView(c.mode, "ignored");
        ASSERT_EQ(parts.size(), 4u);
        // The parts come back as base pointers looked up by ScrollViewElementsEnum. A part of the
        // wrong type turns into null in the cast, and the ASSERT below stops the test before one
        // is used.
        auto* scroll = dynamic_cast<engine::ScrollRect*>(parts[ScrollViewElementsEnum::scrollrect]);
        auto* content = dynamic_cast<RectTransform*>(parts[ScrollViewElementsEnum::content]);
        auto* hBar = dynamic_cast<engine::Scrollbar*>(parts[ScrollViewElementsEnum::horizontalScrollbar]);
        auto* vBar = dynamic_cast<engine::Scrollbar*>(parts[ScrollViewElementsEnum::verticalScrollbar]);
        ASSERT_TRUE(scroll && content && hBar && vBar);
        SceneObject* view = scroll->sceneObject();
        EXPECT_EQ(view->name(), "Scroll View");
        EXPECT_EQ(view->GetComponent<Image>()->sprite, engine::UiSprites::Get("Background"));
        // The viewport holds the content, while the bars hang directly under the view. The mask on
        // the viewport therefore clips the content and leaves the bars visible.
        SceneObject* viewport = view->FindChild("Viewport");
        ASSERT_NE(viewport, nullptr);
        EXPECT_NE(viewport->GetComponent<engine::Mask>(), nullptr);
        EXPECT_EQ(viewport->GetComponent<Image>()->sprite, engine::UiSprites::Get("UIMask"));
        EXPECT_FALSE(viewport->GetComponent<Image>()->raycastTarget);
        EXPECT_EQ(content->sceneObject()->name(), "Content");
        EXPECT_EQ(content->sceneObject()->parent(), viewport);
        // Held by its top left corner, the content grows to the right and downwards when its size
        // changes, so its start stays in place.
        EXPECT_EQ(content->anchorMin(), (Vector2{0, 1}));
        EXPECT_EQ(content->pivot(), (Vector2{0, 1}));
        EXPECT_EQ(hBar->sceneObject()->name(), "Scrollbar Horizontal");
        EXPECT_EQ(vBar->sceneObject()->name(), "Scrollbar Vertical");
        EXPECT_EQ(hBar->sceneObject()->parent(), view);
        EXPECT_EQ(vBar->sceneObject()->parent(), view);
        EXPECT_EQ(hBar->handleRect->sceneObject()->name(), "Handle");
        EXPECT_EQ(hBar->handleRect->sceneObject()->parent()->name(), "Sliding Area");
        // The handle's image is the target graphic, so the state colours tint the handle and not
        // the whole bar.
        EXPECT_EQ(hBar->targetGraphic.get(), hBar->handleRect->sceneObject()->GetComponent<Image>());
        EXPECT_FLOAT_EQ(hBar->value(), 1);
        EXPECT_TRUE(vBar->interactable());
        EXPECT_EQ(scroll->viewport.get(), viewport->GetComponent<RectTransform>());
        EXPECT_EQ(scroll->horizontalScrollbar.get(), hBar);
        EXPECT_EQ(scroll->horizontal, c.horizontal);
        EXPECT_EQ(scroll->vertical, c.vertical);
        EXPECT_EQ(scroll->horizontalScrollbarVisibility, c.hVis);
        EXPECT_EQ(scroll->verticalScrollbarVisibility, c.vVis);

        // Placed in a 400 x 300 panel: the bars run 10 units thick along the bottom and the right.
        view->SetParent(canvas, false);
        Rt(view)->SetSizeDelta({400, 300});
        engine::Rect panel = Rt(view)->rect();
        engine::Rect h = hBar->rectTransform()->rect(), v = vBar->rectTransform()->rect();
        // The bars span the full 400 and 300 units of their sides; neither is shortened to make
        // room for the other in the corner.
        EXPECT_FLOAT_EQ(h.width, panel.width);
        EXPECT_FLOAT_EQ(h.height, 10);
        EXPECT_FLOAT_EQ(v.width, 10);
        EXPECT_FLOAT_EQ(v.height, panel.height);
        EXPECT_FLOAT_EQ(vBar->rectTransform()->screenRect().xMax(), Rt(view)->screenRect().xMax());
        EXPECT_FLOAT_EQ(hBar->rectTransform()->screenRect().y, Rt(view)->screenRect().y);
        engine::Scene::DestroyImmediate(view);
    }
    // A bar or a handle runs along one axis, so the combined mode gives null here instead of an
    // object.
    EXPECT_EQ(Helpers::CreateUISCrollbar(ScrollViewMode::verticalAndHorizontal, true, 1), nullptr);
    EXPECT_EQ(Helpers::CreateUIScrollbarHandle(ScrollViewMode::verticalAndHorizontal), nullptr);
    SceneObject* area = Helpers::CreateUIScrollbarSlidingArea();
    EXPECT_EQ(area->name(), "Sliding Area");
    // The area is inset by 10 units on each side. offsetMax is measured from the parent's upper
    // right corner, which makes its inset negative.
    EXPECT_EQ(Rt(area)->offsetMin(), (Vector2{10, 10}));
    EXPECT_EQ(Rt(area)->offsetMax(), (Vector2{-10, -10}));
}

TEST_F(HelpersUi, AutoHiddenScrollbarShowsOnlyWhenTheContentOverflowsAndTakesTheViewportsRoom) {
    SceneObject* canvas = MakeCanvas();
    auto parts = Helpers::CreateUIScrollView(ScrollViewMode::vertical, "");
    // The test above already checks the type of each part, so static_cast is enough here.
    auto* scroll = static_cast<engine::ScrollRect*>(parts[ScrollViewElementsEnum::scrollrect]);
    auto* content = static_cast<RectTransform*>(parts[ScrollViewElementsEnum::content]);
    auto* vBar = static_cast<engine::Scrollbar*>(parts[ScrollViewElementsEnum::verticalScrollbar]);
    auto* hBar = static_cast<engine::Scrollbar*>(parts[ScrollViewElementsEnum::horizontalScrollbar]);
    scroll->sceneObject()->SetParent(canvas, false);
    Rt(scroll->sceneObject())->SetSizeDelta({400, 300});
    RectTransform* viewport = scroll->viewport.get();

    // 900 units of content overflow the 300-unit view, so the bar appears and takes its 10 units
    // from the viewport: 400 - 10 = 390.
    content->SetSizeDelta({0, 900});
    // A frame has to run for the scroll view to react to the new content size.
    Frames(1);
    EXPECT_TRUE(vBar->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(viewport->rect().width, 390);
    EXPECT_TRUE(hBar->sceneObject()->activeSelf()) << "always shown";

    // 100 units fit into 300, so the vertical bar's object is switched off and the viewport gets
    // its full 400 back. The horizontal bar stays, as its visibility is Permanent in this mode.
    content->SetSizeDelta({0, 100});
    Frames(1);
    EXPECT_FALSE(vBar->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(viewport->rect().width, 400);
    EXPECT_TRUE(hBar->sceneObject()->activeSelf());
}

TEST_F(HelpersUi, PointerOverInterfaceByMouseOrAnyTouch) {
    EXPECT_FALSE(Helpers::IsPointerOverGameObject()) << "no event system";
    SceneObject* canvas = MakeCanvas();
    MakeEventSystem();
    SceneObject* panel = Helpers::CreateUIPanel("panel", "UISprite", 1);
    panel->SetParent(canvas, false);
    Rt(panel)->SetSizeDelta({200, 200});  // centred: 860..1060 x 440..640
    SceneObject* deco = Helpers::CreateUIImage("deco", nullptr, false, Image::Type::Simple, 1);
    deco->SetParent(canvas, false);
    // This puts the image's centre at x = 960 + 500 = 1460, where two of the cases below point to
    // show that an image which is no raycast target does not count.
    Rt(deco)->SetAnchoredPosition({500, 0});  // takes no pointer

    // One pointer over the panel is enough. In the fourth case the mouse and the first touch miss,
    // but (950, 500) lies within 860..1060 by 440..640; in the last case the second touch lands on
    // the decoration, so the answer is false.
    struct Case {
        Vector2 mouse;
        std::vector<Vector2> touches;
        bool over;
    } cases[] = {{{960, 540}, {}, true},
                 {{10, 10}, {}, false},
                 {{1460, 540}, {}, false},
                 {{10, 10}, {{10, 20}, {950, 500}}, true},
                 {{10, 10}, {{10, 20}, {1460, 540}}, false}};
    for (const Case& c : cases) {
        // Input state is shared between the cases, so it is cleared first; the fourth case's
        // touches could otherwise still be down in the fifth.
        engine::Input::ReleaseAll();
        engine::Input::BeginFrame();
        engine::Input::SetMousePosition(c.mouse);
        // The finger ids start at 3, so code that took the loop index for an id would miss these
        // touches.
        for (size_t i = 0; i < c.touches.size(); ++i)
            engine::Input::SetTouch(int(i) + 3, c.touches[i], engine::TouchPhase::Stationary);
        EXPECT_EQ(Helpers::IsPointerOverGameObject(), c.over)
            << c.mouse.x << " with " << c.touches.size() << " touches";
    }
}

TEST_F(HelpersUi, ChangeButtonColorKeepsPressedDisabledMultiplierAndFade) {
    engine::Button* b = Helpers::CreateUIButton("level", "1", 50, 50, true);
    engine::ColorBlock before = b->colors;
    // Both values are set by hand, so a helper that built a new colour block and lost them would
    // be noticed.
    before.colorMultiplier = 2;
    before.fadeDuration = 0.3f;
    b->colors = before;
    // The normal, highlighted and selected states share the new colour, so the button keeps it
    // when the pointer moves over it or it is selected.
    Helpers::ChangeButtonColor(b, Color::green());
    EXPECT_EQ(b->colors.normalColor, Color::green());
    EXPECT_EQ(b->colors.highlightedColor, Color::green());
    EXPECT_EQ(b->colors.selectedColor, Color::green());
    EXPECT_EQ(b->colors.pressedColor, before.pressedColor);
    EXPECT_EQ(b->colors.disabledColor, before.disabledColor);
    EXPECT_FLOAT_EQ(b->colors.colorMultiplier, 2);
    EXPECT_FLOAT_EQ(b->colors.fadeDuration, 0.3f);
}

}  // namespace
}  // namespace Korvane::Tessalon::test
