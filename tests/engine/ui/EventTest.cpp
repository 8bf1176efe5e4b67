/*
 * Feeds mouse, touch and command input through the UI and checks which listeners run, in what
 * order, and how the buttons are tinted. The fixture's buttons add their names to one shared list,
 * so a test reads the outcome of a click from that list. Input is set after the input frame begins
 * and before the frame runs; a click therefore takes two frames, one for the press and one for the
 * release. The command tests skip the pointer and ask the automation interface to click by name or
 * path.
 */
#include "UiFixture.h"
#include "engine/automation/Automation.h"
#include "engine/core/Frame.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"

namespace engine::test {
namespace {

// Scale 1: canvas units are screen pixels; the canvas centre is (96, 54).
class Events : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        scaler->referenceResolution = {float(width), float(height)};
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    Button* MakeButton(const char* name, Vector2 pos, Vector2 size = {40, 20}, SceneObject* parent = nullptr) {
        auto* rt = Rt(name, pos, size, parent);
        rt->sceneObject()->AddComponent<Image>();
        auto* b = rt->sceneObject()->AddComponent<Button>();
        // Keeps the pointer, not a copy of the text, so the name must outlive the button; string
        // literals do.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // One frame with the mouse at p, pressed or released this frame.
    void Mouse(Vector2 p, int press = 0) {
        // With press 0 the button stays as the last call left it, so a press can be held while the
        // mouse moves.
        Input::BeginFrame();
        Input::SetMousePosition(p);
        if (press > 0) Input::SetMouseButton(0, true);
        if (press < 0) Input::SetMouseButton(0, false);
        Frame::Run();
    }
    void Click(Vector2 p) {
        Mouse(p, 1);
        Mouse(p, -1);
    }
    void Key(KeyCode k) {
        Input::BeginFrame();
        Input::SetKey(k, true);
        Frame::Run();
        Input::BeginFrame();
        Input::SetKey(k, false);
        Frame::Run();
    }

    EventSystem* events = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(Events, TopMostTargetWinsAndPassThroughLetsClicksBelow) {
    MakeButton("Below", {0, 0});
    // Same place and size as the first, but created later, so it is drawn over it.
    Button* above = MakeButton("Above", {0, 0});
    Click({96, 54});
    EXPECT_EQ(clicks, std::vector<std::string>{"Above"});

    above->GetComponent<Image>()->raycastTarget = false;
    Click({96, 54});
    // The list still holds the first click, so only its last entry is compared.
    EXPECT_EQ(clicks.back(), "Below");

    above->GetComponent<Image>()->raycastTarget = true;
    // The picture is a target again, so only the group can be letting this click through.
    above->sceneObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Click({96, 54});
    EXPECT_EQ(clicks.back(), "Below");
    // The button below still takes the pointer, so it counts as being over the UI.
    EXPECT_TRUE(events->IsPointerOverGameObject());
    Mouse({5, 5});
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(Events, CanvasSortingOrderDecidesWhichCanvasIsOnTop) {
    SceneObject* second = SceneObject::Create("Canvas2");
    second->AddComponent<RectTransform>();
    second->AddComponent<Canvas>()->sortingOrder = -1;
    second->AddComponent<CanvasScaler>()->referenceResolution = {float(width), float(height)};
    // Created later but sorted lower: drawn first, so underneath.
    MakeButton("OnCanvas1", {0, 0});
    MakeButton("OnCanvas2", {0, 0}, {40, 20}, second);
    Click({96, 54});
    EXPECT_EQ(clicks, std::vector<std::string>{"OnCanvas1"});
}

TEST_F(Events, ClickNeedsPressAndReleaseOnTheSameButton) {
    MakeButton("A", {-40, 0});
    MakeButton("B", {40, 0});
    // The buttons' centres are 96 - 40 = 56 and 96 + 40 = 136: pressed on A, released on B, and
    // neither is clicked.
    Mouse({56, 54}, 1);
    Mouse({136, 54}, -1);
    EXPECT_TRUE(clicks.empty());
    Click({136, 54});
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "B");
    Click({5, 5});  // a press on nothing deselects
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(Events, ButtonColourFollowsItsState) {
    Button* b = MakeButton("B", {0, 0});
    b->colors.fadeDuration = 0;  // instant
    b->colors.highlightedColor = Color(0, 1, 0);
    b->colors.pressedColor = Color(1, 0, 0);
    b->colors.selectedColor = Color(0, 0, 1);
    b->colors.disabledColor = Color(0.5f, 0.5f, 0.5f);
    Image* img = b->GetComponent<Image>();
    Mouse({5, 5});
    EXPECT_EQ(b->currentState(), Selectable::State::Normal);
    EXPECT_EQ(img->tint, Color::white());
    Mouse({96, 54});
    EXPECT_EQ(img->tint, Color(0, 1, 0));
    Mouse({96, 54}, 1);
    EXPECT_EQ(img->tint, Color(1, 0, 0));
    Mouse({96, 54}, -1);
    // The click left the button selected, so once the pointer is away it shows the selected colour
    // and not the normal one.
    Mouse({5, 5});
    EXPECT_EQ(b->currentState(), Selectable::State::Selected);
    EXPECT_EQ(img->tint, Color(0, 0, 1));
    ASSERT_EQ(clicks.size(), 1u);
    b->SetInteractable(false);
    Mouse({5, 5});
    EXPECT_EQ(img->tint, Color(0.5f, 0.5f, 0.5f));
    Click({96, 54});
    EXPECT_EQ(clicks.size(), 1u);

    // With a fade the tint moves a step per frame.
    b->SetInteractable(true);
    b->colors.fadeDuration = 0.5f;
    Mouse({5, 5});
    // Green starts from the disabled 0.5 and heads for the normal white's 1. One frame moves it
    // up, but not far.
    EXPECT_GT(img->tint.g, 0.5f);
    EXPECT_LT(img->tint.g, 0.6f);
}

TEST_F(Events, ClickCommandRefusesHiddenOrDisabledElements) {
    RegisterUiAutomation();
    Button* b = MakeButton("uiBtnGo", {0, 0});
    auto run = [](const std::string& line) { return Automation::Get().Execute(line); };
    EXPECT_TRUE(run(R"({"cmd":"click","name":"uiBtnGo"})")["ok"].get<bool>());
    EXPECT_TRUE(run(R"({"cmd":"click","path":"Canvas/uiBtnGo"})")["ok"].get<bool>());
    EXPECT_EQ(clicks.size(), 2u);

    // Each case makes the button unclickable in one way, and its second function undoes just that.
    struct Case {
        const char* what;
        std::function<void()> hide, show;
    } cases[] = {
        {"inactive", [&] { b->sceneObject()->SetActive(false); }, [&] { b->sceneObject()->SetActive(true); }},
        {"not interactable", [&] { b->SetInteractable(false); }, [&] { b->SetInteractable(true); }},
        {"group alpha 0", [&] { canvasObj->AddComponent<CanvasGroup>()->alpha = 0; },
         [&] { Scene::DestroyImmediate(canvasObj->GetComponent<CanvasGroup>()); }},
        {"group not interactable", [&] { canvasObj->AddComponent<CanvasGroup>()->interactable = false; },
         [&] { Scene::DestroyImmediate(canvasObj->GetComponent<CanvasGroup>()); }},
    };
    // Undoing comes last in the loop so that the next case starts from a clickable button.
    // Otherwise one refusal could hide that the next case is not refused. The groups are destroyed
    // at once for the same reason.
    for (auto& c : cases) {
        c.hide();
        auto answer = run(R"({"cmd":"click","name":"uiBtnGo"})");
        EXPECT_FALSE(answer["ok"].get<bool>()) << c.what;
        c.show();
    }
    // Still the two clicks from before the cases: a refusal must also leave the listener uncalled.
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_FALSE(run(R"({"cmd":"click","name":"nobody"})")["ok"].get<bool>());
}

TEST_F(Events, CopiesOfAButtonTintTheirOwnPicture) {
    Button* original = MakeButton("Template", {0, 0});
    original->colors.fadeDuration = 0;
    original->colors.disabledColor = Color(1, 0, 0);
    SceneObject* copy = Scene::Instantiate(original->sceneObject(), canvasObj);
    auto* copyButton = copy->GetComponent<Button>();
    ASSERT_TRUE(copyButton->targetGraphic);
    // The copy must point at its own image. If it kept the template's, disabling the copy would
    // tint the template.
    EXPECT_EQ(copyButton->targetGraphic.get(), copy->GetComponent<Image>());
    copyButton->SetInteractable(false);
    Frame::Run();
    EXPECT_EQ(copy->GetComponent<Image>()->tint, Color(1, 0, 0));
    EXPECT_EQ(original->GetComponent<Image>()->tint, Color::white());
    EXPECT_TRUE(original->interactable());
}

TEST_F(Events, ALinkTakesItsClickAndTheRestOfTheLabelGoesToTheButton) {
    // Centred on 96 and 180 wide, the button spans x 6 to 186, so both clicks below land on it.
    Button* b = MakeButton("B", {0, 0}, {180, 40});
    auto* label = Rt("Label", {}, {}, b->sceneObject());
    label->Stretch();
    Text* t = label->sceneObject()->AddComponent<Text>();
    // The spaces after the closing tag belong to the label but not to the link.
    t->text = "<link=\"more\">MORE</link>                ";
    t->fontSize = 16;
    t->alignment = TextAnchor::MiddleLeft;
    std::vector<std::string> links;
    t->onLinkClicked.AddListener([&](const std::string& id) { links.push_back(id); });
    Frame::Run();  // lays the text out
    // The text is left aligned, so x 10 falls on the link's first letters, 4 pixels in from the
    // edge.
    Click({10, 54});
    EXPECT_EQ(links, std::vector<std::string>{"more"});
    EXPECT_TRUE(clicks.empty());
    Click({170, 54});  // past the link: the button
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
    EXPECT_EQ(links.size(), 1u);
}

TEST_F(Events, TouchesClickLikeTheMouse) {
    MakeButton("T", {0, 0});
    Input::BeginFrame();
    Input::SetTouch(3, {96, 54}, TouchPhase::Began);
    Frame::Run();
    Input::BeginFrame();
    // The same finger number as in the frame before ties this end to that touch.
    Input::SetTouch(3, {96, 54}, TouchPhase::Ended);
    Frame::Run();
    EXPECT_EQ(clicks, std::vector<std::string>{"T"});
}

}  // namespace
}  // namespace engine::test
