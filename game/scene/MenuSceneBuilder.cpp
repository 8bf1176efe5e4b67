#include "game/scene/MenuSceneBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/scene/SceneStyle.h"
#include "game/ui/FitInParent.h"

namespace Korvane::Tessalon {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using S = SceneStyle;

namespace {

constexpr int kLeft = int(engine::TextAnchor::MiddleLeft);
constexpr int kCentre = int(engine::TextAnchor::MiddleCenter);

void BuildTitle(MenuScene& scene, SceneObject* safe) {
    engine::RectTransform* title = S::Place("titleLayout", safe, {0.5f, 1}, {0, -196}, {1040, 305});
    scene.titleLayout = title->sceneObject();
    // Tall phones: the banner, the frog and the fly standing out of it shrink to fit across.
    auto* fit = title->sceneObject()->AddComponent<FitInParent>();
    fit->size = {1160, 305};
    fit->margin = 8;
    S::AddImage(title->sceneObject(), "scene_title_banner")->raycastTarget = false;
    engine::RectTransform* name =
        S::Rect("uiTitleName", title->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 30}, {-300, -130});
    // The game's name is the same in every language.
    S::ShadowedLabel("uiTitleText", name->sceneObject(), "", 168, S::gold, "Shadow", {0, -9}, "TESSALON");
    engine::Image* frog = S::Icon("uiTitleFrog", title->sceneObject(), "jumpingfrog", {0, 0.5f}, {70, 20}, 270);
    frog->sceneObject()->transform().SetLocalEulerAngles({0, 0, 8});
    engine::Image* fly = S::Icon("uiTitleFly", title->sceneObject(), "mouche_001", {1, 0.5f}, {-40, 70}, 170);
    fly->sceneObject()->transform().SetLocalEulerAngles({0, 0, -16});
}

engine::HorizontalLayoutGroup* Row(const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 position,
                                   Vector2 size, engine::TextAnchor alignment, float spacing) {
    engine::RectTransform* rt = S::Rect(name, parent, anchor, anchor, anchor, position, size);
    auto* row = rt->sceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childAlignment = alignment;
    return row;
}

void BuildMainPanel(MenuScene& scene, SceneObject* safe) {
    engine::RectTransform* panel = S::Fill("uiMenuPanel", safe);
    scene.uiMenuPanel = panel->sceneObject();
    SceneObject* menu = panel->sceneObject();
    engine::RectTransform* column =
        S::Rect("uiMenuButtons", menu, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -370}, {660, 460});
    auto* layout = column->sceneObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 26;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    auto resume = S::PillButton("uiBtnReprendre", column->sceneObject(), {0.5f, 0.5f}, {}, {660, 144}, S::play,
                                "BTN_RESUME", "globe", 68);
    scene.uiBtnReprendre = resume.button;
    resume.icon->sceneObject()->SetName("uiBtnReprendreIcone");
    scene.uiBtnReprendreIcone = resume.icon;
    scene.uiBtnCurrentWorldTour = S::PillButton("uiBtnCurrentWorldTour", column->sceneObject(), {0.5f, 0.5f}, {},
                                                {600, 122}, S::play, "BTN_WORLD_TOUR", "globe", 56)
                                      .button;
    scene.uiBtnNouvellePartie = S::PillButton("uiBtnNouvellePartie", column->sceneObject(), {0.5f, 0.5f}, {},
                                              {600, 122}, S::play, "BTN_GAME_MODES", "training-icon", 56)
                                    .button;

    auto* left = Row("uiMenuRoundButtonsLeft", menu, {0, 0}, {40, 36}, {600, 132}, engine::TextAnchor::LowerLeft, 26);
    scene.uiBtnOptions = S::RoundButton("uiBtnOptions", left->sceneObject(), {}, {}, 132, S::info, "icon_cog").button;
    scene.uiBtnInfo = S::RoundButton("uiBtnInfo", left->sceneObject(), {}, {}, 132, S::info, "icon_info").button;
    // On the left: the frog floats on the right of the menu.
    scene.uiBtnCustomize =
        S::RoundButton("uiBtnCustomize", left->sceneObject(), {}, {}, 132, S::style, "icon_hat").button;

    auto* right =
        Row("uiMenuRoundButtonsRight", menu, {1, 0}, {-40, 36}, {600, 132}, engine::TextAnchor::LowerRight, 26);
    scene.uiBtnArsenalPanel =
        S::RoundButton("uiBtnArsenalPanel", right->sceneObject(), {}, {}, 132, S::shop, "icon_cart").button;
    scene.uiBtnQuitter =
        S::RoundButton("uiBtnQuitter", right->sceneObject(), {}, {}, 132, S::danger, "icon_power").button;

    auto maker = S::RoundButton("uiBtnKorvane", menu, {0, 1}, {40 + 60, -36 - 60}, 120, Color(1, 0.97f, 0.9f, 1),
                                "icon_korvane");
    maker.icon->sceneObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({92, 92});
    scene.uiBtnKorvane = maker.button;
}

void BuildGameModes(MenuScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiGameModesPanel", root, {1200, 660}, "LBL_GAME_MODES", S::play);
    scene.uiGameModesPanel = m.root;
    scene.uiBtnTraining = S::Tile("uiBtnTraining", m.body, {-280, -6}, {520, 430}, S::play, "training-icon",
                                  "BTN_TRAINING", "LBL_TRAINING_DETAILS")
                              .button;
    scene.uiBtnTutorial = S::Tile("uiBtnTutorial", m.body, {280, -6}, {520, 430}, S::info, "tutorial-icon",
                                  "BTN_TUTORIALS", "LBL_TUTORIALS_DETAILS")
                              .button;
    scene.uiBtnCloseGameModesPanel = S::CloseButton("uiBtnCloseGameModesPanel", m).button;
}

void BuildTutorialSelection(MenuScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiTutorialSelectionPanel", root, {1200, 660}, "LBL_TUTORIAL_SELECTION", S::info);
    scene.uiTutorialSelectionPanel = m.root;
    scene.uiBtnCommonBasicsTutorial = S::Tile("uiBtnCommonBasicsTutorial", m.body, {-280, -6}, {520, 430}, S::info,
                                              "flyingfrog", "BTN_TUTORIAL_BASICS", "LBL_TUTORIAL_BASICS_DETAILS")
                                          .button;
    scene.uiBtnBonusesTutorial = S::Tile("uiBtnBonusesTutorial", m.body, {280, -6}, {520, 430}, S::shop, "bonus_004",
                                         "BTN_TUTORIAL_BONUSES", "LBL_TUTORIAL_BONUSES_DETAILS")
                                     .button;
    scene.uiBtnCloseTutorialSelectionPanel = S::CloseButton("uiBtnCloseTutorialSelectionPanel", m).button;
}

// A row of the options card: a recessed strip with a label on the left; the
// control goes on its right.
SceneObject* OptionRow(const std::string& name, SceneObject* body, int index, const std::string& labelKey,
                       const std::string& iconPicture) {
    engine::RectTransform* row = S::Rect(name, body, {0, 1}, {1, 1}, {0.5f, 1}, {0, -8 - index * 150.0f}, {-20, 132});
    S::AddImage(row->sceneObject(), "scene_panel_inset", Color::white(), true)->raycastTarget = false;
    S::Icon(name + "Icon", row->sceneObject(), iconPicture, {0, 0.5f}, {70, 0}, 84);
    engine::RectTransform* label =
        S::Rect(name + "Label", row->sceneObject(), {0, 0}, {1, 1}, {0, 0.5f}, {132, 0}, {-500, 0});
    S::AddText(label->sceneObject(), labelKey, S::titleFont, 60, S::ink, kLeft);
    return row->sceneObject();
}

void BuildOptions(MenuScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiOptionsPanel", root, {1180, 840}, "LBL_OPTIONS", S::info);
    scene.uiOptionsPanel = m.root;

    SceneObject* sound = OptionRow("uiOptionsSoundRow", m.body, 0, "LBL_SOUND", "soundon");
    auto soundButton = S::RoundButton("uiBtnSound", sound, {1, 0.5f}, {-96, 4}, 118, S::info, "soundon");
    soundButton.icon->sceneObject()->SetName("soundIcon");
    scene.uiBtnSound = soundButton.button;
    scene.soundIcon = soundButton.icon;
    scene.uiBtnOKOptionsPanelImg = S::PromptSlot("uiBtnOKOptionsPanelImg", soundButton.obj);

    SceneObject* vibration = OptionRow("uiOptionsVibrationRow", m.body, 1, "LBL_VIBRATION", "icon_vibrate");
    engine::RectTransform* toggleRt = S::Place("uiBtnToggleVibration", vibration, {1, 0.5f}, {-126, 0}, {196, 110});
    engine::Image* off = S::AddImage(toggleRt->sceneObject(), "scene_switch_off");
    engine::Image* on =
        S::Icon("uiBtnToggleVibrationOn", toggleRt->sceneObject(), "scene_switch_on", {0.5f, 0.5f}, {0, 0}, 196);
    on->preserveAspect = false;
    on->sceneObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({196, 110});
    auto* toggle = toggleRt->sceneObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic = off;
    toggle->graphic = on;
    toggle->SetIsOnWithoutNotify(true);  // vibration is allowed until the saved game says otherwise
    scene.uiBtnToggleVibration = toggle;

    SceneObject* controls = OptionRow("uiOptionsControlsRow", m.body, 2, "LBL_CONTROLS", "icon_gamepad");
    scene.uiBtnKeymapRemapper = S::PillButton("uiBtnKeymapRemapper", controls, {1, 0.5f}, {-206, 2}, {380, 108},
                                              S::info, "BTN_REMAP_CONTROLS", "icon_gamepad", 46)
                                    .button;

    SceneObject* data = OptionRow("uiOptionsDataRow", m.body, 3, "LBL_SAVED_DATA", "icon_trash");
    scene.uiBtnCleanData = S::PillButton("uiBtnCleanData", data, {1, 0.5f}, {-206, 2}, {380, 108}, S::danger,
                                         "BTN_WIPE_DATA", "icon_trash", 46)
                               .button;

    engine::RectTransform* version = S::Rect("uiTxtVersion", m.card, {0, 0}, {0, 0}, {0, 0}, {48, 20}, {400, 40});
    scene.uiTxtVersion =
        S::AddText(version->sceneObject(), "", S::bodyFont, 26, Color(S::ink.r, S::ink.g, S::ink.b, 0.55f), kLeft,
                   "v" + engine::Application::version());

    auto close = S::CloseButton("uiBtnCloseOptionsPanel", m);
    scene.uiBtnCloseOptionsPanel = close.button;
    scene.uiBtnCloseOptionsPanelImg = S::PromptSlot("uiBtnCloseOptionsPanelImg", close.obj);
}

void BuildInfo(MenuScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiInfoPanel", root, {1420, 900}, "LBL_INFO", S::info);
    scene.uiInfoPanel = m.root;

    engine::RectTransform* view = S::Rect("Scroll View", m.body, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 64}, {0, -128});
    S::AddImage(view->sceneObject(), "scene_panel_inset", Color::white(), true);
    engine::RectTransform* viewport =
        S::Rect("Viewport", view->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-22, 0}, {-104, -40});
    viewport->sceneObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    engine::RectTransform* content =
        S::Rect("Content", viewport->sceneObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200});
    engine::Text* text =
        S::AddText(content->sceneObject(), "TXT_INFO", S::bodyFont, 32, S::ink, int(engine::TextAnchor::UpperLeft));
    text->lineSpacing = 1.15f;
    text->raycastTarget = true;  // its links take clicks
    auto* fitter = content->sceneObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scene.uiTxtInfo = text;

    engine::RectTransform* barRt =
        S::Rect("Scrollbar Vertical", view->sceneObject(), {1, 0}, {1, 1}, {1, 0.5f}, {-20, 0}, {40, -40});
    S::ScrollParts parts = S::ScrollView(view->sceneObject(), viewport, content, barRt, false, "scene_scroll_track",
                                         "scene_scroll_handle", S::info, 5);
    parts.bar->SetValueWithoutNotify(1);
    scene.uiInfoScrollbar = parts.bar;
    parts.scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    parts.scroll->scrollSensitivity = 60;

    scene.uiBtnReadManual = S::PillButton("uiBtnReadManual", m.body, {0.5f, 0}, {0, 44}, {580, 110}, S::info,
                                          "BTN_READ_MANUAL", "icon_book", 50)
                                .button;
    scene.uiBtnCloseInfoPanel = S::CloseButton("uiBtnCloseInfoPanel", m).button;
}

void BuildWipeData(MenuScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiWipeDataPanel", root, {1200, 660}, "LBL_WIPE_DATA", S::danger);
    scene.uiWipeDataPanel = m.root;
    engine::RectTransform* layoutRt = S::Place("uiWipeDataPanelLayout", m.body, {0.5f, 0.5f}, {0, -6}, {1100, 430});
    auto* layout = layoutRt->sceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 40;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    scene.uiWipeDataPanelLayout = layoutRt->sceneObject();
    auto settings = S::Tile("uiBtnWipeSettings", layoutRt->sceneObject(), {}, {520, 400}, S::danger, "icon_cog_big",
                            "BTN_WIPE_SETTINGS", "");
    scene.uiBtnWipeSettings = settings.button;
    scene.uiBtnOKWipeDataPanelImg = S::PromptSlot("uiBtnOKWipeDataPanelImg", settings.obj);
    scene.uiBtnWipeSavedGame = S::Tile("uiBtnWipeSavedGame", layoutRt->sceneObject(), {}, {520, 400}, S::danger,
                                       "globe", "BTN_WIPE_SAVED_GAME", "")
                                   .button;
    auto close = S::CloseButton("uiBtnCloseWipeDataPanel", m);
    scene.uiBtnCloseWipeDataPanel = close.button;
    scene.uiBtnCloseWipeDataPanelImg = S::PromptSlot("uiBtnCloseWipeDataPanelImg", close.obj);
}

void BuildConfirmWipe(MenuScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiConfirmWipeDataPanel", root, {1200, 660}, "LBL_CONFIRM_WIPE", S::danger);
    scene.uiConfirmWipeDataPanel = m.root;
    scene.whatToWipeImg = S::Icon("whatToWipeImg", m.body, "globe", {0, 1}, {150, -140}, 210);
    engine::RectTransform* text =
        S::Rect("uiTxtConfirmWipeDataPanel", m.body, {0, 1}, {1, 1}, {0, 1}, {300, -30}, {-330, 230});
    scene.uiTxtConfirmWipeDataPanel =
        S::AddText(text->sceneObject(), "LBL_CONFIRM_WIPE_SAVED_GAME", S::bodyFont, 40, S::ink, kLeft);
    auto cancel = S::PillButton("uiBtnCancelConfirmWipeData", m.body, {0.5f, 0}, {-250, 80}, {440, 124}, S::info,
                                "BTN_CANCEL", "icon_back", 54);
    scene.uiBtnCancelConfirmWipeData = cancel.button;
    scene.uiBtnCancelConfirmWipeDataImg = S::PromptSlot("uiBtnCancelConfirmWipeDataImg", cancel.obj);
    auto ok = S::PillButton("uiBtnOKConfirmWipeData", m.body, {0.5f, 0}, {250, 80}, {440, 124}, S::danger,
                            "BTN_WIPE_DATA", "icon_trash", 54);
    scene.uiBtnOKConfirmWipeData = ok.button;
    scene.uiBtnOKConfirmWipeDataImg = S::PromptSlot("uiBtnOKConfirmWipeDataImg", ok.obj);
    scene.globeIcon = S::PictureOrNull("globe");
    scene.cogIcon = S::PictureOrNull("icon_cog_big");
}

}  // namespace

MenuScene MenuSceneBuilder::Build() {
    S::RegisterTextFinder();
    if (S::PictureOrNull("scene_button") == nullptr) S::LoadPictures();
    if (!engine::EventSystem::current()) {
        SceneObject* events = SceneObject::Create("EventSystem");
        events->DontDestroyOnLoad();
        events->AddComponent<engine::EventSystem>();
    }
    S::ApplyFocusStyle(engine::EventSystem::current());

    MenuScene scene;
    SceneObject* root = nullptr;
    SceneObject* safe = S::MakeCanvas("uiCanvasMenu", kSortingOrder, &root);
    scene.canvas = root;
    scene.canvasMenu = root->AddComponent<engine::CanvasGroup>();

    // First on the canvas, so the title and the menu stay bright above it; it
    // reaches past the safe area to the screen's edges.
    engine::RectTransform* dim = S::Rect("uiPauseDim", safe, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {4000, 4000});
    S::AddImage(dim->sceneObject(), "", S::dim);  // also keeps stray touches off the frozen level
    dim->sceneObject()->SetActive(false);
    scene.uiPauseDim = dim->sceneObject();

    BuildTitle(scene, safe);
    BuildMainPanel(scene, safe);
    // Panels cover the whole screen (their dim does), above the menu.
    BuildGameModes(scene, root);
    BuildTutorialSelection(scene, root);
    BuildOptions(scene, root);
    BuildInfo(scene, root);
    BuildWipeData(scene, root);
    BuildConfirmWipe(scene, root);

    for (SceneObject* panel :
         {scene.uiGameModesPanel.get(), scene.uiTutorialSelectionPanel.get(), scene.uiOptionsPanel.get(),
          scene.uiInfoPanel.get(), scene.uiWipeDataPanel.get(), scene.uiConfirmWipeDataPanel.get()})
        panel->SetActive(false);
    return scene;
}

}  // namespace Korvane::Tessalon
