/*
 * Builds the screens where the frog's outfit is chosen and the renderers that draw it on the frog.
 * Three modal panels follow one another, the categories, the pieces of one category and the
 * confirmation with its colour slider, and two purchase buttons are added to the arsenal's cart.
 * The methods fill one shared StuffScene: DressFrog needs a built frog, Build needs the menu
 * canvas and AddPurchaseButtons needs the arsenal's cart. Wire copies the collected references
 * into the managers, so it comes after the other three. Along the way the places for button
 * prompts are gathered in two lists, one for submit and one for cancel.
 */
#include "game/scene/StuffSceneBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/StandaloneInputModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/ColorSlider.h"
#include "game/economy/StuffManager.h"
#include "game/player/RobotFrog.h"
#include "game/scene/ArsenalSceneBuilder.h"
#include "game/scene/FrogSceneBuilder.h"
#include "game/scene/FrogTuning.h"
#include "game/scene/MenuSceneBuilder.h"
#include "game/scene/ScenePictures.h"
#include "game/scene/SceneStyle.h"
#include "game/scene/SceneTheme.h"
#include "game/ui/DataTag.h"
#include "game/ui/DataTagLabel.h"

namespace Korvane::Tessalon {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using S = SceneStyle;

namespace {

constexpr engine::TextAnchor kLeft = engine::TextAnchor::MiddleLeft;
constexpr engine::TextAnchor kUpperLeft = engine::TextAnchor::UpperLeft;
// The panels' sizes are multiples of this unit, and Wire hands the same unit to StuffManager, so a
// change of scale reaches both.
constexpr float u = StuffSceneBuilder::kUiUnit;
// The ground under the pieces' pictures: they are drawn white and grey, so the tiles are sky blue.
constexpr Color kTileColor{0.62f, 0.79f, 0.96f, 1};

// Makes one empty layer of the outfit as a child of the given object. The order is relative to the
// frog's own sorting order, so the whole outfit moves with the frog when that base changes.
engine::SpriteRenderer* PieceRenderer(const std::string& name, SceneObject* parent, int order) {
    SceneObject* obj = SceneObject::Create(name, parent);
    auto* sr = obj->AddComponent<engine::SpriteRenderer>();
    sr->SetSortingOrder(FrogTuning::sortingOrder + order);
    sr->SetEnabled(false);  // nothing is worn until the equipment is restored
    return sr;
}

// The front copy of a modal's title, set by code; its dark copy is left out, as it would keep the first text.
engine::Text* TitleSetByCode(const S::Modal& m, const std::string& panelName) {
    // The texts are found by the names of the modal's children: the panel's name with Title/Label,
    // then TextShadow and Text. If the label or the front text is absent the result is null, and
    // the caller stores that null. Renaming a panel in ModalPanel's call means renaming it here
    // too.
    SceneObject* label = m.card->FindChild(panelName + "Title/Label");
    if (!label) return nullptr;
    if (SceneObject* shadow = label->FindChild("TextShadow")) shadow->SetActive(false);
    SceneObject* front = label->FindChild("Text");
    return front ? front->GetComponent<engine::Text>() : nullptr;
}

// Leaves the grid empty and keeps its content object in the scene, so that the categories can be
// added later.
void BuildCategories(StuffScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiStuffCategoriesPanel", root,
                               {.cardSize = {1120, 800}, .title = "LBL_CUSTOMIZE", .titleColor = SceneTheme::style});
    scene.uiStuffCategoriesPanel = m.root;
    // Room for two rows of four cells: four widths of 70 units with three gaps of 30, and two
    // heights of 90 units with one gap. The cell size, spacing and column count of the grid below
    // repeat these numbers, so they have to change together.
    engine::RectTransform* content = S::Rect(
        "uiStuffCategoriesPanelContent", m.body,
        {.anchor = engine::Vector2{0.5f, 0.5f}, .position = {0, 10}, .size = {4 * 70 * u + 3 * 30, 2 * 90 * u + 30}});
    auto* grid = content->sceneObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {70 * u, 90 * u};
    grid->spacing = {30, 30};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    scene.uiStuffCategoriesPanelContent = content->sceneObject();
    // Prompt slots are sorted by their action, not by their panel: the confirm slot goes to
    // submitPrompts, and the one on the close button goes to cancelPrompts.
    scene.submitPrompts.push_back(S::PromptSlot("uiBtnOKStuffCategoriesPanel", m.body));
    auto close = S::CloseButton("uiBtnCloseStuffCategoriesPanel", m);
    scene.uiBtnCloseStuffCategoriesPanel = close.button;
    scene.cancelPrompts.push_back(
        S::PromptSlot("uiBtnCloseStuffCategoriesPanel", close.obj));  // the cancel prompt, named as its button
}

// One panel serves each category in turn, so its title and its row of pieces are filled by code;
// only the frame, the shelf and the empty row are made here.
void BuildList(StuffScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiStuffListPanel", root,
                               {.cardSize = {1560, 460}, .title = "", .titleColor = SceneTheme::style});
    scene.uiStuffListPanel = m.root;
    scene.uiTxtStuffChoosePiece = TitleSetByCode(m, "uiStuffListPanel");
    // With anchors at the body's opposite corners, a size of zero means no difference from the
    // body: the shelf covers it whole.
    engine::RectTransform* shelf =
        S::Rect("uiStuffListPanelShelf", m.body,
                {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {0, 0}});
    S::AddImage(shelf->sceneObject(), "scene_panel_inset", Color::white(), true)->raycastTarget = false;
    // The width starts at 0 because the fitter below sets it from the pieces in the row. With one
    // piece or many, the row is then as wide as its contents plus 26 units between neighbours.
    engine::RectTransform* content =
        S::Rect("uiStuffListPanelContent", shelf->sceneObject(),
                {.anchor = engine::Vector2{0.5f, 0.5f}, .position = {0, 8}, .size = {0, 60 * u}});
    auto* row = content->sceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 26;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    auto* fitter = content->sceneObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scene.uiStuffListPanelContent = content->sceneObject();
    scene.submitPrompts.push_back(S::PromptSlot("uiBtnOKStuffListPanel", m.body));
    auto close = S::CloseButton("uiBtnCloseStuffListPanel", m);
    scene.uiBtnCloseStuffListPanel = close.button;
    scene.cancelPrompts.push_back(S::PromptSlot("uiBtnCloseStuffListPanel", close.obj));
}

// The colour slider: the strip of every colour it gives, a knob that takes the chosen colour.
void BuildSlider(StuffScene& scene, SceneObject* parent) {
    // The frame is stretched across the body, so its width of -40 means 40 units less than the
    // parent, 20 on each side. Its lower edge is 200 units up, which leaves room for the two
    // buttons below.
    engine::RectTransform* frame = S::Rect(
        "colorSliderFrame", parent,
        {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 200}, .size = {-40, 96}});
    S::AddImage(frame->sceneObject(), "scene_panel_inset", Color::white(), true)->raycastTarget = false;
    engine::RectTransform* sliderRt = S::Fill("colorSlider", frame->sceneObject(), 14);
    SceneObject* sliderObj = sliderRt->sceneObject();
    // A dark edge, so that the white end of the strip shows on the light card.
    S::AddImage(S::Fill("colorSliderEdge", sliderObj)->sceneObject(), "", SceneTheme::outline)->raycastTarget = false;
    // The strip and the handle's area have the same inset of 4, so the handle's travel from end to
    // end matches the strip's colours. Different insets would shift the handle away from the
    // colour it picks.
    engine::RectTransform* bg = S::Fill("colorSliderBackground", sliderObj, 4);
    engine::Image* bgImage = S::AddImage(bg->sceneObject(), "");
    bgImage->raycastTarget = true;  // a press anywhere on the strip picks that colour
    engine::RectTransform* area = S::Fill("Handle Slide Area", sliderObj, 4);
    // The slider moves the handle sideways by way of handleRect. At 96 units it is taller than the
    // strip, which is 96 - 2 * 14 - 2 * 4 = 60 units high.
    engine::RectTransform* handle = S::Rect(
        "Handle", area->sceneObject(),
        {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {96, 96}});
    // A grey disc that stays as it is. The knob on top is 74 units wide, so a ring of 11 units
    // remains visible around the chosen colour.
    S::AddImage(handle->sceneObject(), "scene_button_round", Color(0.35f, 0.35f, 0.38f, 1))->raycastTarget = false;
    engine::Image* knob = S::Icon(
        "HandleColour", handle->sceneObject(),
        {.picture = "scene_button_round", .anchor = engine::Vector2{0.5f, 0.5f}, .position = {0, 0}, .side = 74});

    auto* slider = sliderObj->AddComponent<engine::Slider>();
    slider->handleRect = handle;
    // The slider tints its target when its state changes, and the target is the strip itself. A
    // tint is multiplied into the picture, so white leaves the colours unchanged, while another
    // tint would falsify the choice.
    slider->targetGraphic = bgImage;
    slider->SetMinValue(0);
    slider->SetMaxValue(369);
    // Only whole steps, so the slider has 370 positions, from 0 to 369.
    slider->SetWholeNumbers(true);
    slider->colors.selectedColor = Color::white();  // the focus ring shows it; the strip keeps its colours
    slider->colors.highlightedColor = Color::white();

    // Made hidden, so that it starts once its references are set.
    sliderObj->SetActive(false);
    // The component has to be added after the object is made inactive and before its four
    // references are assigned; on an active object it could start with them empty.
    auto* colors = sliderObj->AddComponent<ColorSlider>();
    colors->slider = slider;
    colors->sliderHandle = knob;
    colors->sliderBg = bgImage;
    // Copied from the scene at this moment, so BuildConfirmEquip has to create the piece's picture
    // before it calls BuildSlider.
    colors->uiImgStuffToEquipVisual = scene.uiImgStuffToEquipVisual;
    scene.colorSlider = colors;
}

// Places the piece's picture at the upper left, its texts to the right, the colour slider across
// the card and the two buttons at the bottom.
void BuildConfirmEquip(StuffScene& scene, SceneObject* root) {
    S::Modal m =
        S::ModalPanel("uiConfirmEquipStuffPanel", root,
                      {.cardSize = {1320, 780}, .title = "LBL_CONFIRM_EQUIP", .titleColor = SceneTheme::style});
    scene.uiConfirmEquipStuffPanel = m.root;
    // The ground and the picture share one centre, and the ground is made first so that it lies
    // behind. With sides of 300 and 250, the picture keeps 25 units of ground around it.
    engine::RectTransform* ground = S::Rect(
        "uiStuffToEquipGround", m.body, {.anchor = engine::Vector2{0, 1}, .position = {190, -170}, .size = {300, 300}});
    S::AddImage(ground->sceneObject(), "scene_button_round", kTileColor)->raycastTarget = false;
    scene.uiImgStuffToEquipVisual =
        S::Icon("uiImgStuffToEquipVisual", m.body,
                {.picture = "", .anchor = engine::Vector2{0, 1}, .position = {190, -170}, .side = 250});

    // The text begins at 380, 40 units right of the ground's edge at 190 + 150 = 340. A width of
    // -400 measured from a left edge at 380 leaves 20 units free on the right. It ends 16 + 170 =
    // 186 units down, and the description starts at 200.
    engine::RectTransform* text = S::Rect(
        "uiTxtConfirmEquipStuff", m.body,
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0, 1}, .position = {380, -16}, .size = {-400, 170}});
    scene.uiTxtConfirmEquipStuff = S::AddText(
        text->sceneObject(),
        {.key = "", .font = SceneTheme::bodyFont, .size = 40, .color = SceneTheme::ink, .alignment = kUpperLeft});
    scene.uiTxtConfirmEquipStuff->lineSpacing = 1.1f;
    // The piece's line of description, from the confirm button's tag.
    engine::RectTransform* details = S::Rect(
        "uiTxtConfirmEquipStuffDetails", m.body,
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0, 1}, .position = {380, -200}, .size = {-400, 100}});
    // Not kept in the scene: only the DataTagLabel made at the end of this method gets hold of
    // this text.
    engine::Text* detailsText = S::AddText(
        details->sceneObject(), {.key = "",
                                 .font = SceneTheme::bodyFont,
                                 .size = 34,
                                 .color = Color(SceneTheme::ink.r, SceneTheme::ink.g, SceneTheme::ink.b, 0.75f),
                                 .alignment = kUpperLeft});

    BuildSlider(scene, m.body);

    // The buttons are 460 wide with centres 260 to either side of the middle, which leaves 60
    // units between them.
    auto cancel = S::PillButton("uiBtnCancelConfirmEquipStuff", m.body,
                                {.anchor = engine::Vector2{0.5f, 0},
                                 .position = {-260, 76},
                                 .size = {460, 124},
                                 .role = SceneTheme::info,
                                 .label = "BTN_CANCEL",
                                 .icon = "icon_back",
                                 .fontSize = 54});
    scene.uiBtnCancelConfirmEquipStuff = cancel.button;
    // The slot's name differs from that of the button it sits on, so a search for the prompt has
    // to use this name.
    scene.cancelPrompts.push_back(S::PromptSlot("uiBtnCloseConfirmStuffPanel", cancel.obj));
    auto ok = S::PillButton("uiBtnOKConfirmEquipStuff", m.body,
                            {.anchor = engine::Vector2{0.5f, 0},
                             .position = {260, 76},
                             .size = {460, 124},
                             .role = SceneTheme::play,
                             .label = "BTN_EQUIP",
                             .icon = "icon_check",
                             .fontSize = 54});
    scene.uiBtnOKConfirmEquipStuff = ok.button;
    // The tag travels with the confirm button, so the piece to equip and its description are found
    // on the object that is pressed.
    auto* tag = ok.obj->AddComponent<DataTag>();
    scene.submitPrompts.push_back(S::PromptSlot("uiBtnOKConfirmStuffPanel", ok.obj));
    // Links the description to the button's tag: the label shows field 4, so the code that fills
    // the tag has to put the description there. The label sits on the text's object and the tag on
    // the button's, hence the explicit reference.
    auto* label = details->sceneObject()->AddComponent<DataTagLabel>();
    label->tag = tag;
    label->field = 4;
    label->text = detailsText;
}

}  // namespace

// Hangs the outfit on a frog that is already built. Without a frog it returns at once and the
// renderers in scene stay unset. It creates new objects and moves existing ones, so it runs once
// for each frog.
void StuffSceneBuilder::DressFrog(StuffScene& scene, const FrogScene& frog) {
    using F = FrogTuning;
    if (!frog.frog) return;
    SceneObject* frogObject = frog.frog->sceneObject();
    // Pieces that follow the body hang on the belly's object, so they inherit its movement. A frog
    // without that renderer gets them on its root, where they are still drawn but do not follow
    // the belly.
    engine::SpriteRenderer* belly = frog.frog->ventre_maskSR.get();
    SceneObject* torso = belly ? belly->sceneObject() : frogObject;
    // The eyes, the antenna and the metal go up with the belly in a jump, and the glasses and hat with them.
    if (SceneObject* details = frogObject->FindChild("details")) details->SetParent(torso, false);
    // What covers what is decided by the FrogTuning orders and not by the order of these lines.
    scene.wingsSR = PieceRenderer("wingsSR", torso, F::kWings);
    scene.characterSR = PieceRenderer("characterSR", torso, F::kCharacter);
    scene.tatooSR = PieceRenderer("tatooSR", torso, F::kTattoo);
    scene.pantsSR = PieceRenderer("pantsSR", torso, F::kPants);
    scene.glassesSR = PieceRenderer("glassesSR", torso, F::kGlasses);
    scene.hatSR = PieceRenderer("hatSR", torso, F::kHat);
    // Each glove picture is the left hand; the right is the same picture mirrored about the frog's centre line.
    scene.glovesSR = PieceRenderer("glovesSR", frogObject, F::kGloves);
    // The mirrored glove has the same parent and the same order as the first, so the two differ
    // only by flipX. A change to the worn gloves has to be made on both.
    scene.glovesMirrorSR = PieceRenderer("glovesMirrorSR", frogObject, F::kGloves);
    scene.glovesMirrorSR->flipX = true;
    // The seat has no renderer of its own: the one already on nuageGlidyFrog is borrowed. It is
    // therefore not switched off as the other pieces are, and it stays unset if that object is
    // absent.
    if (frog.nuageGlidyFrog) scene.seatSR = frog.nuageGlidyFrog->GetComponent<engine::SpriteRenderer>();
}

// Makes the three panels under the menu canvas. The text finder and the pictures come first,
// because the panels use both as they are built.
void StuffSceneBuilder::Build(StuffScene& scene, SceneObject* menuCanvas) {
    S::RegisterTextFinder();
    // One known picture serves as a test: if it is found, the pictures were opened earlier and are
    // not opened again.
    if (ScenePictures::PictureOrNull("scene_button") == nullptr) ScenePictures::Open();
    BuildCategories(scene, menuCanvas);
    BuildList(scene, menuCanvas);
    BuildConfirmEquip(scene, menuCanvas);
    // The panels are hidden only once all three are complete. The pointers are used without a
    // test, so each of the build steps above has to have set its panel.
    for (SceneObject* panel :
         {scene.uiStuffCategoriesPanel.get(), scene.uiStuffListPanel.get(), scene.uiConfirmEquipStuffPanel.get()})
        panel->SetActive(false);
}

// The cart panel belongs to the arsenal and is shared with accessory purchases, so it has to be
// built first. If the cart or its body is not found, nothing is added and the button references
// stay empty for Wire to copy.
void StuffSceneBuilder::AddPurchaseButtons(StuffScene& scene, const ArsenalScene& arsenal) {
    SceneObject* cart = arsenal.uiShoppingCartPanel.get();
    SceneObject* body = cart ? cart->FindChild("uiShoppingCartPanelBody") : nullptr;
    if (!body) return;
    // The row is 1040 units wide and centred at the foot of the cart. The buttons reach from -490
    // to 490, so 30 units remain at each end.
    engine::RectTransform* layout = S::Rect("BuyAccessoryButtonsLayout", body,
                                            {.anchorMin = {0.5f, 0},
                                             .anchorMax = {0.5f, 0},
                                             .pivot = {0.5f, 0.5f},
                                             .position = {0, 86},
                                             .size = {1040, 140}});
    scene.BuyAccessoryButtonsLayout = layout->sceneObject();
    auto cancel = S::PillButton("uiBtnCancelBuyAccessory", layout->sceneObject(),
                                {.anchor = engine::Vector2{0.5f, 0.5f},
                                 .position = {-260, 0},
                                 .size = {460, 124},
                                 .role = SceneTheme::info,
                                 .label = "BTN_CANCEL",
                                 .icon = "icon_back",
                                 .fontSize = 54});
    scene.uiBtnCancelBuyAccessory = cancel.button;
    scene.cancelPrompts.push_back(S::PromptSlot("uiBtnCancelBuyAccessory", cancel.obj));
    auto ok = S::PillButton("uiBtnOKBuyAccessory", layout->sceneObject(),
                            {.anchor = engine::Vector2{0.5f, 0.5f},
                             .position = {260, 0},
                             .size = {460, 124},
                             .role = SceneTheme::play,
                             .label = "BTN_CONFIRM_PURCHASE",
                             .icon = "icon_check",
                             .fontSize = 54});
    scene.uiBtnOKBuyAccessory = ok.button;
    // The button carries a tag as the equip button does, but no label is tied to it here.
    ok.obj->AddComponent<DataTag>();
    scene.submitPrompts.push_back(S::PromptSlot("uiBtnOKBuyAccessory", ok.obj));
    // Hidden as one group, so the cart can serve the arsenal without these buttons, and switching
    // on the layout brings back both.
    layout->sceneObject()->SetActive(false);
}

// Copies what is in the scenes at the time of the call, so references filled later do not reach
// the managers. The two prompt lists are not passed on here and remain in scene for the caller.
void StuffSceneBuilder::Wire(const StuffScene& scene, const MenuScene& menu, const ArsenalScene& arsenal,
                             StuffManager& stuff, UIManager& ui, Deroulement& flow) {
    stuff.characterSR = scene.characterSR;
    stuff.seatSR = scene.seatSR;
    stuff.glassesSR = scene.glassesSR;
    stuff.hatSR = scene.hatSR;
    stuff.tatooSR = scene.tatooSR;
    stuff.wingsSR = scene.wingsSR;
    stuff.glovesSR = scene.glovesSR;
    stuff.glovesMirrorSR = scene.glovesMirrorSR;
    stuff.pantsSR = scene.pantsSR;
    stuff.colorSlider = scene.colorSlider;
    stuff.uiBtnCustomize = menu.uiBtnCustomize;
    stuff.uiStuffCategoriesPanel = scene.uiStuffCategoriesPanel;
    stuff.uiStuffCategoriesPanelContent = scene.uiStuffCategoriesPanelContent;
    stuff.uiBtnCloseStuffCategoriesPanel = scene.uiBtnCloseStuffCategoriesPanel;
    stuff.uiStuffListPanel = scene.uiStuffListPanel;
    stuff.uiStuffListPanelContent = scene.uiStuffListPanelContent;
    stuff.uiTxtStuffChoosePiece = scene.uiTxtStuffChoosePiece;
    stuff.uiBtnCloseStuffListPanel = scene.uiBtnCloseStuffListPanel;
    stuff.uiConfirmEquipStuffPanel = scene.uiConfirmEquipStuffPanel;
    stuff.uiTxtConfirmEquipStuff = scene.uiTxtConfirmEquipStuff;
    stuff.uiImgStuffToEquipVisual = scene.uiImgStuffToEquipVisual;
    stuff.uiBtnOKConfirmEquipStuff = scene.uiBtnOKConfirmEquipStuff;
    stuff.uiBtnCancelConfirmEquipStuff = scene.uiBtnCancelConfirmEquipStuff;
    // The cart, its picture and its text are the arsenal's own objects, not copies: what
    // StuffManager writes there replaces what the arsenal wrote. Only the two accessory buttons
    // and their layout come from scene.
    stuff.uiShoppingCartPanel = arsenal.uiShoppingCartPanel;
    stuff.uiImgObjectToBuy = arsenal.uiImgObjectToBuy;
    stuff.uiTxtShoppingCart = arsenal.uiTxtShoppingCart;
    stuff.BuyAccessoryButtonsLayout = scene.BuyAccessoryButtonsLayout;
    stuff.uiBtnOKBuyAccessory = scene.uiBtnOKBuyAccessory;
    stuff.uiBtnCancelBuyAccessory = scene.uiBtnCancelBuyAccessory;
    // The input module sits on the current event system. Without one the field keeps its earlier
    // value, so the event system has to exist before this call.
    if (engine::EventSystem* events = engine::EventSystem::current())
        stuff.standaloneInputModule = events->GetComponent<engine::StandaloneInputModule>();
    // The unit and the ground colour used for the panels, so that tiles made by StuffManager can
    // match the grid's cells and the ground on the confirm panel.
    stuff.uiUnit = kUiUnit;
    stuff.tileColor = kTileColor;

    // ui gets the three panels, flow only the list; both refer to the objects StuffManager holds.
    ui.uiStuffCategoriesPanel = scene.uiStuffCategoriesPanel;
    ui.uiStuffListPanel = scene.uiStuffListPanel;
    ui.uiConfirmEquipStuffPanel = scene.uiConfirmEquipStuffPanel;
    flow.uiStuffListPanel = scene.uiStuffListPanel;
}

}  // namespace Korvane::Tessalon
