/*
 * Builds the whole menu canvas from code and returns a MenuScene whose fields point at the parts
 * that menu code needs. Build prepares the pictures and the event system, creates the canvas, then
 * passes the same MenuScene through one helper per area, each of which creates its objects and
 * stores them in it. The title and the main panel go under the safe area, while the seven modal
 * panels go under the canvas root and are switched off at the end. The small helpers for rows,
 * switches, sliders, tiles and confirmation cards keep the panels alike, and several depend on the
 * order of their calls, because a RowLayout hands out places one after another.
 */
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
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/scene/MenuTuning.h"
#include "game/scene/RowLayout.h"
#include "game/scene/ScenePictures.h"
#include "game/scene/SceneStyle.h"
#include "game/scene/SceneTheme.h"
#include "game/ui/FitInParent.h"
#include "game/ui/StepDownWhenNarrow.h"

namespace Korvane::Tessalon {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using S = SceneStyle;

namespace {

using T = MenuTuning;
using A = S::Anchor;
constexpr engine::TextAnchor kLeft = engine::TextAnchor::MiddleLeft;

// Covers the parent, with size as growth: {0, 0} matches it, and {-100, 0} is 100 narrower. The
// pivot decides which side stays put: with a left pivot, position.x is the gap on the left and the
// width is taken off the right end.
S::Box Stretch(engine::Vector2 pivot = A::centre, engine::Vector2 position = {}, engine::Vector2 size = {}) {
    return {.anchorMin = A::bottomLeft, .anchorMax = A::topRight, .pivot = pivot, .position = position, .size = size};
}

// The title and the column of main buttons both go through here, so they share one threshold and
// one shift and move down together on a narrow screen. Giving one of them other values would
// change the gap between them.
void StepDown(SceneObject* obj) {
    auto* step = obj->AddComponent<StepDownWhenNarrow>();
    step->narrowerThan = T::cornersClearWidth;
    step->shift = {0, -T::titleStepDown};
}

// The name, the frog and the fly are children of the banner object, so they shrink and step down
// with it. They are created after the banner image and are drawn over it.
void BuildTitle(MenuScene& scene, SceneObject* safe) {
    engine::RectTransform* title =
        S::Rect("titleLayout", safe, {.anchor = A::top, .position = {0, -T::titleCentreDrop}, .size = T::title});
    scene.titleLayout = title->sceneObject();
    // Tall phones: the banner, the frog and the fly standing out of it shrink to fit across.
    auto* fit = title->sceneObject()->AddComponent<FitInParent>();
    // The fitted size is a value apart from T::title, because the frog and the fly reach beyond
    // the banner's own rectangle.
    fit->size = T::titleFit;
    fit->margin = T::titleFitMargin;
    StepDown(title->sceneObject());
    // The banner is decoration, so it is left out of pointer hits and takes no press meant for
    // something else.
    S::AddImage(title->sceneObject(), "scene_title_banner")->raycastTarget = false;
    engine::RectTransform* name =
        S::Rect("uiTitleName", title->sceneObject(), Stretch(A::centre, T::titleNameOffset, T::titleNameGrowth));
    // The game's name is the same in every language.
    S::ShadowedLabel(
        "uiTitleText", name->sceneObject(),
        {.size = T::titleFontSize, .color = SceneTheme::gold, .shadowOffset = {0, -9}, .initial = "TESSALON"});
    // The frog hangs from the middle of the banner's left edge and the fly from its right edge, so
    // changing the banner's width moves them apart or together without touching their offsets.
    engine::Image* frog = S::Icon(
        "uiTitleFrog", title->sceneObject(),
        {.picture = "frog_portrait_jump", .anchor = A::left, .position = T::titleFrogCentre, .side = T::titleFrogSide});
    frog->sceneObject()->transform().SetLocalEulerAngles({0, 0, T::titleFrogTilt});
    engine::Image* fly =
        S::Icon("uiTitleFly", title->sceneObject(),
                {.picture = "mouche_001", .anchor = A::right, .position = T::titleFlyCentre, .side = T::titleFlySide});
    fly->sceneObject()->transform().SetLocalEulerAngles({0, 0, T::titleFlyTilt});
}

// A row of round buttons in a bottom corner of the menu.
engine::HorizontalLayoutGroup* CornerRow(const std::string& name, SceneObject* parent, engine::Vector2 corner,
                                         engine::Vector2 position, engine::TextAnchor alignment) {
    // The corner serves as anchor and pivot alike, so position is the gap between the row's own
    // corner and the same corner of the parent. For a right-hand corner the x must therefore be
    // negative to bring the row inwards.
    engine::RectTransform* rt =
        S::Rect(name, parent, {.anchor = corner, .pivot = corner, .position = position, .size = T::cornerRow});
    auto* row = rt->sceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = T::roundSpacing;
    row->childAlignment = alignment;
    return row;
}

// A round button of a corner row; the row places it.
engine::Button* CornerButton(const std::string& name, SceneObject* row, Color role, const std::string& icon) {
    return S::RoundButton(name, row, {.anchor = A::bottomLeft, .side = T::roundSide, .role = role, .icon = icon})
        .button;
}

// The panel fills the safe area and holds the column of large buttons, the two corner rows, the
// maker's button and the frog's spot. All of them are children of uiMenuPanel, so hiding that one
// object hides them together while the title stays.
void BuildMainPanel(MenuScene& scene, SceneObject* safe) {
    engine::RectTransform* panel = S::Fill("uiMenuPanel", safe);
    scene.uiMenuPanel = panel->sceneObject();
    SceneObject* menu = panel->sceneObject();
    // The pivot is at the top, so the column's upper edge stays at mainColumnTop below the top of
    // the panel whatever height the column has.
    engine::RectTransform* column =
        S::Rect("uiMenuButtons", menu,
                {.anchor = A::top, .pivot = A::top, .position = {0, -T::mainColumnTop}, .size = T::mainColumn});
    StepDown(column->sceneObject());
    auto* layout = column->sceneObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = T::mainSpacing;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // The column's layout group places its children in the order they are created: resume, current
    // world tour, game modes, stop practice. Moving one of these blocks moves its button on the
    // screen.
    auto resume = S::PillButton("uiBtnReprendre", column->sceneObject(),
                                {.size = T::resumeButton,
                                 .role = SceneTheme::play,
                                 .label = "BTN_RESUME",
                                 .icon = "globe",
                                 .fontSize = T::resumeFontSize});
    scene.uiBtnReprendre = resume.button;
    // The icon is renamed once the button exists and is kept in the scene next to the button, so
    // that code can reach the picture without searching for it.
    resume.icon->sceneObject()->SetName("uiBtnReprendreIcone");
    scene.uiBtnReprendreIcone = resume.icon;
    scene.uiBtnCurrentWorldTour = S::PillButton("uiBtnCurrentWorldTour", column->sceneObject(),
                                                {.size = T::mainButton,
                                                 .role = SceneTheme::play,
                                                 .label = "BTN_WORLD_TOUR",
                                                 .icon = "globe",
                                                 .fontSize = T::mainFontSize})
                                      .button;
    scene.uiBtnNouvellePartie = S::PillButton("uiBtnNouvellePartie", column->sceneObject(),
                                              {.size = T::mainButton,
                                               .role = SceneTheme::play,
                                               .label = "BTN_GAME_MODES",
                                               .icon = "training-icon",
                                               .fontSize = T::mainFontSize})
                                    .button;
    scene.uiBtnStopPractice = S::PillButton("uiBtnStopPractice", column->sceneObject(),
                                            {.size = T::mainButton,
                                             .role = SceneTheme::danger,
                                             .label = "BTN_STOP_PRACTICE",
                                             .icon = "icon_close",
                                             .fontSize = T::mainFontSize})
                                  .button;
    // Starts hidden, as no practice is running when the menu is built; the reference stays valid
    // for showing it later.
    scene.uiBtnStopPractice->sceneObject()->SetActive(false);

    auto* left =
        CornerRow("uiMenuRoundButtonsLeft", menu, A::bottomLeft, T::cornerInset, engine::TextAnchor::LowerLeft);
    scene.uiBtnOptions = CornerButton("uiBtnOptions", left->sceneObject(), SceneTheme::info, "icon_cog");
    scene.uiBtnInfo = CornerButton("uiBtnInfo", left->sceneObject(), SceneTheme::info, "icon_info");
    // On the left: the frog floats on the right of the menu.
    scene.uiBtnCustomize = CornerButton("uiBtnCustomize", left->sceneObject(), SceneTheme::style, "icon_hat");

    // The same inset as the left row with x mirrored, so both rows stand equally far from their
    // side of the screen.
    auto* right = CornerRow("uiMenuRoundButtonsRight", menu, A::bottomRight, {-T::cornerInset.x, T::cornerInset.y},
                            engine::TextAnchor::LowerRight);
    scene.uiBtnArsenalPanel = CornerButton("uiBtnArsenalPanel", right->sceneObject(), SceneTheme::shop, "icon_cart");
    scene.uiBtnQuitter = CornerButton("uiBtnQuitter", right->sceneObject(), SceneTheme::danger, "icon_power");

    // The position is that of the button's centre, so half the side is added to the inset to keep
    // the edge, not the centre, at the inset. With an inset of 30 and a side of 100, for example,
    // the centre would be at 80, -80 from the top left corner.
    auto maker =
        S::RoundButton("uiBtnKorvane", menu,
                       {.anchor = A::topLeft,
                        .position = {T::cornerInset.x + T::makerSide / 2, -T::cornerInset.y - T::makerSide / 2},
                        .side = T::makerSide,
                        .role = T::makerSkin,
                        .icon = "icon_korvane"});
    // Replaces the icon size that the button helper chose, so this must come after the button is
    // made.
    maker.icon->sceneObject()->GetComponent<engine::RectTransform>()->SetSizeDelta(
        {T::makerIconSide, T::makerIconSide});
    scene.uiBtnKorvane = maker.button;

    // The frog's place, drawn by nothing: it stands in its bottom left corner (kept on the screen).
    const Vector2 spotCorner{T::resumeButton.x / 2 + T::frogSpotGap, T::cornerInset.y + T::roundSide + T::frogSpotGap};
    // The negative size takes the corner offset off again, so the right and top edges stay on
    // those of the panel. In a panel 1920 wide with a corner x of 400, the left edge is at 960 +
    // 400 = 1360 and the width is 960 - 400 = 560, which ends at 1920.
    scene.uiMenuFrogSpot = S::Rect("uiMenuFrogSpot", menu,
                                   {.anchorMin = {0.5f, 0},
                                    .anchorMax = A::topRight,
                                    .pivot = A::bottomLeft,
                                    .position = spotCorner,
                                    .size = {-spotCorner.x, -spotCorner.y}});
}

// Two tiles side by side on a choice card.
struct TileChoice {
    // In the order in which TwoTiles places them, so callers can match each button to its scene
    // field.
    S::ButtonParts first, second;
};
// The specs are taken by value because the position and size are filled in here, over anything the
// caller put there; callers choose only colour, icon and texts. Each Next call moves the row on,
// so the first tile must ask before the second, and with the same widths that were given to
// Centred.
TileChoice TwoTiles(const S::Modal& m, const std::string& firstName, S::TileSpec first, const std::string& secondName,
                    S::TileSpec second) {
    RowLayout row = RowLayout::Centred({T::choiceTile.x, T::choiceTile.x}, T::choiceTileSpacing);
    first.position = {row.Next(T::choiceTile.x).centre, -T::choiceTileDrop};
    first.size = T::choiceTile;
    second.position = {row.Next(T::choiceTile.x).centre, -T::choiceTileDrop};
    second.size = T::choiceTile;
    // A braced list is evaluated from left to right, so the first tile is also created first and
    // comes before the second among the children of the body.
    return {S::Tile(firstName, m.body, first), S::Tile(secondName, m.body, second)};
}

// Like the other modal helpers, it stores the modal's root, which Build uses to hide the panel,
// and then the buttons. The card and tile sizes are shared with the tutorial selection, so a
// change to them in the tuning alters both panels.
void BuildGameModes(MenuScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiGameModesPanel", root,
                               {.cardSize = T::choiceCard, .title = "LBL_GAME_MODES", .titleColor = SceneTheme::play});
    scene.uiGameModesPanel = m.root;
    TileChoice tiles = TwoTiles(
        m, "uiBtnTraining",
        {.role = SceneTheme::play, .icon = "training-icon", .title = "BTN_TRAINING", .details = "LBL_TRAINING_DETAILS"},
        "uiBtnTutorial",
        {.role = SceneTheme::info,
         .icon = "tutorial-icon",
         .title = "BTN_TUTORIALS",
         .details = "LBL_TUTORIALS_DETAILS"});
    scene.uiBtnTraining = tiles.first.button;
    scene.uiBtnTutorial = tiles.second.button;
    scene.uiBtnCloseGameModesPanel = S::CloseButton("uiBtnCloseGameModesPanel", m).button;
}

// Same layout as the game modes card, built through TwoTiles; what differs is the texts, icons,
// colours and the fields filled.
void BuildTutorialSelection(MenuScene& scene, SceneObject* root) {
    S::Modal m =
        S::ModalPanel("uiTutorialSelectionPanel", root,
                      {.cardSize = T::choiceCard, .title = "LBL_TUTORIAL_SELECTION", .titleColor = SceneTheme::info});
    scene.uiTutorialSelectionPanel = m.root;
    TileChoice tiles = TwoTiles(m, "uiBtnCommonBasicsTutorial",
                                {.role = SceneTheme::info,
                                 .icon = "frog_portrait",
                                 .title = "BTN_TUTORIAL_BASICS",
                                 .details = "LBL_TUTORIAL_BASICS_DETAILS"},
                                "uiBtnBonusesTutorial",
                                {.role = SceneTheme::shop,
                                 .icon = "bonus_004",
                                 .title = "BTN_TUTORIAL_BONUSES",
                                 .details = "LBL_TUTORIAL_BONUSES_DETAILS"});
    scene.uiBtnCommonBasicsTutorial = tiles.first.button;
    scene.uiBtnBonusesTutorial = tiles.second.button;
    scene.uiBtnCloseTutorialSelectionPanel = S::CloseButton("uiBtnCloseTutorialSelectionPanel", m).button;
}

// The next row of the options card: a recessed strip with a label on the left; the control goes on its right.
SceneObject* OptionRow(const std::string& name, SceneObject* body, RowLayout& rows, const std::string& labelKey,
                       const std::string& iconPicture, float labelRightMargin = T::optionLabelRightMargin) {
    // Takes the next place from the caller's RowLayout, which is passed by reference, so the order
    // of the calls is the order of the rows on the card. The width is that of the body less the
    // inset on both sides: a body of 1000 with an inset of 20 gives a row of 960.
    engine::RectTransform* row = S::Rect(name, body,
                                         {.anchorMin = A::topLeft,
                                          .anchorMax = A::topRight,
                                          .pivot = A::top,
                                          .position = {0, rows.Next(T::optionRowHeight).start},
                                          .size = {-2 * T::optionRowInset, T::optionRowHeight}});
    S::AddImage(row->sceneObject(), "scene_panel_inset", Color::white(), true)->raycastTarget = false;
    S::Icon(
        name + "Icon", row->sceneObject(),
        {.picture = iconPicture, .anchor = A::left, .position = {T::optionIconCentre, 0}, .side = T::optionIconSide});
    // The label starts at optionLabelLeft and ends labelRightMargin before the row's right end,
    // which leaves room for the control. In a row of 1000 with a left of 100 and a margin of 300,
    // the label is 600 wide and runs from 100 to 700.
    engine::RectTransform* label =
        S::Rect(name + "Label", row->sceneObject(),
                Stretch(A::left, {T::optionLabelLeft, 0}, {-(T::optionLabelLeft + labelRightMargin), 0}));
    S::AddText(label->sceneObject(), {.key = labelKey,
                                      .font = SceneTheme::titleFont,
                                      .size = T::optionFontSize,
                                      .color = SceneTheme::ink,
                                      .alignment = kLeft});
    return row->sceneObject();
}

// An on/off switch centred `centre` from its row's right end.
engine::Toggle* OptionToggle(const std::string& name, SceneObject* row, float centre) {
    // The anchor is the right end of the row, so centre must be negative to lie inside it. The
    // state is left to the caller, which sets it without a notification.
    engine::RectTransform* rt = S::Rect(name, row, {.anchor = A::right, .position = {centre, 0}, .size = T::toggle});
    engine::Image* off = S::AddImage(rt->sceneObject(), "scene_switch_off");
    // The "on" picture is a child lying over the "off" picture; the toggle shows or hides it as
    // its graphic, and the "off" picture is seen when it is hidden. S::Icon takes a single side
    // length, so the aspect lock is removed and the real size set afterwards to cover the switch
    // exactly.
    engine::Image* on = S::Icon(name + "On", rt->sceneObject(), {.picture = "scene_switch_on", .side = T::toggle.x});
    on->preserveAspect = false;
    on->sceneObject()->GetComponent<engine::RectTransform>()->SetSizeDelta(T::toggle);
    auto* toggle = rt->sceneObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic = off;
    toggle->graphic = on;
    return toggle;
}

// A volume from 0 to 10 tenths on the right of its row: a track, its fill and a knob; the arrows step it.
engine::Slider* VolumeSlider(const std::string& name, SceneObject* row) {
    // The right edge is fixed at volumeSliderRight inside the row. BuildOptions adds the same
    // width and gap into the label's margin, so the two have to use the same constants.
    engine::RectTransform* rt = S::Rect(name, row,
                                        {.anchor = A::right,
                                         .pivot = A::right,
                                         .position = {-T::volumeSliderRight, 0},
                                         .size = {T::volumeSliderWidth, T::volumeSliderHeight}});
    engine::Image* track =
        S::AddImage(S::Fill(name + "Track", rt->sceneObject())->sceneObject(), "scene_bar_track", Color::white(), true);
    track->raycastTarget = true;  // a press anywhere on the track sets the volume there
    engine::RectTransform* fillArea = S::Fill(name + "FillArea", rt->sceneObject(), T::volumeFillInset);
    engine::RectTransform* fill = S::Rect(name + "Fill", fillArea->sceneObject(),
                                          {.anchorMin = A::bottomLeft, .anchorMax = A::topLeft, .pivot = A::left});
    // The fill and the knob ignore the pointer, so that a press on them reaches the track beneath,
    // which is the slider's target graphic.
    S::AddImage(fill->sceneObject(), "scene_bar_fill", SceneTheme::info, true)->raycastTarget = false;
    engine::RectTransform* area = S::Fill(name + "HandleArea", rt->sceneObject());
    // Both anchors are at half height, so the knob keeps its fixed square size and does not
    // stretch with the bar.
    engine::RectTransform* handle = S::Rect(name + "Handle", area->sceneObject(),
                                            {.anchorMin = {0, 0.5f},
                                             .anchorMax = {0, 0.5f},
                                             .pivot = {0.5f, 0.5f},
                                             .size = {T::volumeKnobSide, T::volumeKnobSide}});
    S::AddImage(handle->sceneObject(), "scene_button_round", SceneTheme::info)->raycastTarget = false;
    auto* slider = rt->sceneObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->targetGraphic = track;
    // The range is set before the value. Whole numbers from 0 to 10 give eleven steps, so 7 stands
    // for seven tenths. It starts at 10, full volume, without a notification, so no listener takes
    // this for a change by the player.
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(10);
    return slider;
}

// Builds seven rows from top to bottom: sound, music, effects, vibration with screen shake,
// language, controls and saved data. Each row is made first and its control is then added as a
// child, so a control moves with its row.
void BuildOptions(MenuScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiOptionsPanel", root,
                               {.cardSize = T::optionsCard, .title = "LBL_OPTIONS", .titleColor = SceneTheme::info});
    scene.uiOptionsPanel = m.root;
    // One cursor shared by all rows of the card; inserting an OptionRow call pushes the rows after
    // it along, and the card must be tall enough for them.
    RowLayout rows = RowLayout::FromEnd(T::optionRowsTop, T::optionRowSpacing);

    SceneObject* sound = OptionRow("uiOptionsSoundRow", m.body, rows, "LBL_SOUND", "soundon");
    auto soundButton = S::RoundButton("uiBtnSound", sound,
                                      {.anchor = A::right,
                                       .position = T::soundCentre,
                                       .side = T::soundSide,
                                       .role = SceneTheme::info,
                                       .icon = "soundon"});
    // The button's icon gets its own name and field because it is handled apart from the button,
    // for instance to show another picture.
    soundButton.icon->sceneObject()->SetName("soundIcon");
    scene.uiBtnSound = soundButton.button;
    scene.soundIcon = soundButton.icon;
    scene.uiBtnOKOptionsPanelImg = S::PromptSlot("uiBtnOKOptionsPanelImg", soundButton.obj);

    // The margin adds up what the slider takes from the right end: its width, its distance from
    // the end and a gap. With 500, 30 and 20, say, the label would stop 550 before the end and so
    // could not run under the slider.
    SceneObject* music = OptionRow("uiOptionsMusicRow", m.body, rows, "LBL_MUSIC_VOLUME", "icon_music",
                                   T::volumeSliderWidth + T::volumeSliderRight + T::optionLabelGap);
    scene.uiSliderMusicVolume = VolumeSlider("uiSliderMusicVolume", music);
    SceneObject* effects = OptionRow("uiOptionsEffectsRow", m.body, rows, "LBL_EFFECTS_VOLUME", "soundon",
                                     T::volumeSliderWidth + T::volumeSliderRight + T::optionLabelGap);
    scene.uiSliderEffectsVolume = VolumeSlider("uiSliderEffectsVolume", effects);

    // Vibration on the left half, screen shake on the right half of one row.
    SceneObject* vibration =
        OptionRow("uiOptionsVibrationRow", m.body, rows, "LBL_VIBRATION", "icon_vibrate", T::halfRowLabelRightMargin);
    engine::Toggle* toggle = OptionToggle("uiBtnToggleVibration", vibration, T::vibrationToggleCentre);
    toggle->SetIsOnWithoutNotify(true);  // vibration is allowed until the saved game says otherwise
    scene.uiBtnToggleVibration = toggle;
    // OptionRow makes one label only, so the second one of this row is placed by hand: both
    // anchors are on the left edge, which gives it a fixed width from shakeLabelLeft instead of
    // stretching. Its font, size and colour repeat those of OptionRow so the two halves look the
    // same.
    engine::RectTransform* shakeLabel = S::Rect("uiOptionsScreenShakeLabel", vibration,
                                                {.anchorMin = A::left,
                                                 .anchorMax = A::left,
                                                 .pivot = A::left,
                                                 .position = {T::shakeLabelLeft, 0},
                                                 .size = {T::shakeLabelWidth, T::optionRowHeight}});
    S::AddText(shakeLabel->sceneObject(), {.key = "LBL_SCREEN_SHAKE",
                                           .font = SceneTheme::titleFont,
                                           .size = T::optionFontSize,
                                           .color = SceneTheme::ink,
                                           .alignment = kLeft});
    // The shake switch takes the usual place near the right end, while the vibration switch has a
    // centre of its own further in.
    scene.uiBtnToggleScreenShake = OptionToggle("uiBtnToggleScreenShake", vibration, T::toggleCentre);
    scene.uiBtnToggleScreenShake->SetIsOnWithoutNotify(true);

    // A pill button on the right of an option row.
    auto optionPill = [](const std::string& name, SceneObject* row, Color role, const std::string& label,
                         const std::string& icon) {
        // The lambda captures nothing, as it uses only its arguments and static constants. It
        // returns just the button, without the icon and the other parts that PillButton makes.
        return S::PillButton(name, row,
                             {.anchor = A::right,
                              .position = T::optionPillCentre,
                              .size = T::optionPill,
                              .role = role,
                              .label = label,
                              .icon = icon,
                              .fontSize = T::optionPillFontSize})
            .button;
    };
    SceneObject* language = OptionRow("uiOptionsLanguageRow", m.body, rows, "LBL_LANGUAGE", "globe");
    scene.uiBtnLanguage = optionPill("uiBtnLanguage", language, SceneTheme::info, "BTN_LANGUAGE_DEVICE", "globe");
    // The helper gave back only the button, so its text is looked up among the children; the field
    // lets code replace the caption with the chosen language.
    scene.uiTxtLanguage = scene.uiBtnLanguage->sceneObject()->GetComponentInChildren<engine::Text>(true);
    SceneObject* controls = OptionRow("uiOptionsControlsRow", m.body, rows, "LBL_CONTROLS", "icon_gamepad");
    scene.uiBtnKeymapRemapper =
        optionPill("uiBtnKeymapRemapper", controls, SceneTheme::info, "BTN_REMAP_CONTROLS", "icon_gamepad");
    SceneObject* data = OptionRow("uiOptionsDataRow", m.body, rows, "LBL_SAVED_DATA", "icon_trash");
    scene.uiBtnCleanData = optionPill("uiBtnCleanData", data, SceneTheme::danger, "BTN_WIPE_DATA", "icon_trash");

    // Placed on the card and not on the body, so its corner offset counts from the edge of the
    // card itself.
    engine::RectTransform* version =
        S::Rect("uiTxtVersion", m.card,
                {.anchor = A::bottomLeft, .pivot = A::bottomLeft, .position = T::versionCorner, .size = T::version});
    // The ink colour at 55% opacity keeps the number discreet. It has no table key: the text is
    // put together once here, a "v" before the application's version.
    scene.uiTxtVersion = S::AddText(version->sceneObject(),
                                    {.font = SceneTheme::bodyFont,
                                     .size = T::versionFontSize,
                                     .color = Color(SceneTheme::ink.r, SceneTheme::ink.g, SceneTheme::ink.b, 0.55f),
                                     .alignment = kLeft,
                                     .initial = "v" + engine::Application::version()});

    auto close = S::CloseButton("uiBtnCloseOptionsPanel", m);
    scene.uiBtnCloseOptionsPanel = close.button;
    scene.uiBtnCloseOptionsPanelImg = S::PromptSlot("uiBtnCloseOptionsPanelImg", close.obj);
}

// The text is nested as scroll view, masked viewport and content, with the scrollbar beside the
// viewport inside the view. The manual button lies outside the view, in the strip left free below
// it, and so does not scroll.
void BuildInfo(MenuScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiInfoPanel", root,
                               {.cardSize = T::infoCard, .title = "LBL_INFO", .titleColor = SceneTheme::info});
    scene.uiInfoPanel = m.root;

    // Taking infoTextBottom off the height and raising the centre by half of it moves the bottom
    // edge only. With a body 800 high and a value of 120, the view is 680 high and its centre is
    // 60 higher, so it spans 120 to 800.
    engine::RectTransform* view =
        S::Rect("Scroll View", m.body, Stretch(A::centre, {0, T::infoTextBottom / 2}, {0, -T::infoTextBottom}));
    S::AddImage(view->sceneObject(), "scene_panel_inset", Color::white(), true);
    engine::RectTransform* viewport =
        S::Rect("Viewport", view->sceneObject(), Stretch(A::centre, T::infoViewportOffset, T::infoViewportGrowth));
    viewport->sceneObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    // Anchored along the top with its pivot there, so the text grows downwards and its first line
    // stays in place. infoContentHeight is just a starting height: the fitter below sets the
    // height that the text needs, which changes with the language.
    engine::RectTransform* content = S::Rect(
        "uiTxtInfo", viewport->sceneObject(),
        {.anchorMin = A::topLeft, .anchorMax = A::topRight, .pivot = A::top, .size = {0, T::infoContentHeight}});
    engine::Text* text = S::AddText(content->sceneObject(), {.key = "TXT_INFO",
                                                             .font = SceneTheme::bodyFont,
                                                             .size = T::infoFontSize,
                                                             .color = SceneTheme::ink,
                                                             .alignment = engine::TextAnchor::UpperLeft});
    text->lineSpacing = T::infoLineSpacing;
    text->raycastTarget = true;  // its links take clicks
    auto* fitter = content->sceneObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scene.uiTxtInfo = text;

    // The bar stands infoScrollbarInset inside the right edge, and twice that is taken off its
    // height to leave the same gap at the top and at the bottom.
    engine::RectTransform* barRt = S::Rect("Scrollbar Vertical", view->sceneObject(),
                                           {.anchorMin = A::bottomRight,
                                            .anchorMax = A::topRight,
                                            .pivot = A::right,
                                            .position = {-T::infoScrollbarInset, 0},
                                            .size = {T::infoScrollbarWidth, -2 * T::infoScrollbarInset}});
    S::ScrollParts parts = S::ScrollView(view->sceneObject(), {.viewport = viewport,
                                                               .content = content,
                                                               .barRect = barRt,
                                                               .trackPicture = "scene_scroll_track",
                                                               .handlePicture = "scene_scroll_handle",
                                                               .handleColor = SceneTheme::info,
                                                               .handleInset = 5});
    parts.bar->SetValueWithoutNotify(1);
    scene.uiInfoScrollbar = parts.bar;
    // Clamped stops the text at its first and last line, with no springing past the ends.
    parts.scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    parts.scroll->scrollSensitivity = T::infoScrollSensitivity;

    scene.uiBtnReadManual = S::PillButton("uiBtnReadManual", m.body,
                                          {.anchor = A::bottom,
                                           .position = {0, T::manualButtonBottom},
                                           .size = T::manualButton,
                                           .role = SceneTheme::info,
                                           .label = "BTN_READ_MANUAL",
                                           .icon = "icon_book",
                                           .fontSize = 50})
                                .button;
    scene.uiBtnCloseInfoPanel = S::CloseButton("uiBtnCloseInfoPanel", m).button;
}

// Here a layout group places the tiles, so they are given a size but no position, unlike those of
// TwoTiles. The group's object is kept in the scene as well as the tiles.
void BuildWipeData(MenuScene& scene, SceneObject* root) {
    S::Modal m = S::ModalPanel("uiWipeDataPanel", root,
                               {.cardSize = T::choiceCard, .title = "LBL_WIPE_DATA", .titleColor = SceneTheme::danger});
    scene.uiWipeDataPanel = m.root;
    // Lowered from the centre by choiceTileDrop, the same drop as for the tiles of the two choice
    // cards.
    engine::RectTransform* layoutRt =
        S::Rect("uiWipeDataPanelLayout", m.body,
                {.anchor = A::centre, .position = {0, -T::choiceTileDrop}, .size = T::wipeLayout});
    auto* layout = layoutRt->sceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = T::wipeTileSpacing;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    scene.uiWipeDataPanelLayout = layoutRt->sceneObject();
    auto settings = S::Tile(
        "uiBtnWipeSettings", layoutRt->sceneObject(),
        {.size = T::wipeTile, .role = SceneTheme::danger, .icon = "icon_cog_big", .title = "BTN_WIPE_SETTINGS"});
    scene.uiBtnWipeSettings = settings.button;
    // The slot is a child of the tile, so a prompt shown in it follows the tile wherever the
    // layout group puts it.
    scene.uiBtnOKWipeDataPanelImg = S::PromptSlot("uiBtnOKWipeDataPanelImg", settings.obj);
    scene.uiBtnWipeSavedGame =
        S::Tile("uiBtnWipeSavedGame", layoutRt->sceneObject(),
                {.size = T::wipeTile, .role = SceneTheme::danger, .icon = "globe", .title = "BTN_WIPE_SAVED_GAME"})
            .button;
    auto close = S::CloseButton("uiBtnCloseWipeDataPanel", m);
    scene.uiBtnCloseWipeDataPanel = close.button;
    scene.uiBtnCloseWipeDataPanelImg = S::PromptSlot("uiBtnCloseWipeDataPanelImg", close.obj);
}

// A confirmation card: a picture, a text on its right, a cancel button and a button that does it.
struct ConfirmParts {
    // What ConfirmCard made, handed back so that each caller can store the parts under its own
    // scene fields. The picture and text pointers are null until it fills them.
    S::Modal modal;
    engine::Image* picture = nullptr;
    engine::Text* text = nullptr;
    S::ButtonParts cancel, ok;
};
// Object names and text keys travel together here; the objects need distinct names because the
// wipe and quit cards both come from the same helper.
struct ConfirmSpec {
    std::string name, title, picture;
    std::string textName, textKey;  // no key: the code writes the text
    std::string cancelName, okName, okLabel, okIcon;
};
// Makes the parts common to both cards and does not touch the MenuScene: BuildConfirmWipe and
// BuildConfirmQuit store the results and add what is particular to them.
ConfirmParts ConfirmCard(SceneObject* root, const ConfirmSpec& spec) {
    ConfirmParts parts;
    parts.modal = S::ModalPanel(spec.name, root,
                                {.cardSize = T::choiceCard, .title = spec.title, .titleColor = SceneTheme::danger});
    SceneObject* body = parts.modal.body;
    parts.picture = S::Icon(
        spec.name + "Img", body,
        {.picture = spec.picture, .anchor = A::topLeft, .position = T::wipePictureCentre, .side = T::wipePictureSide});
    // The anchors stretch only across, so in confirmTextGrowth the x is added to the width of the
    // body while the y is the full height of the text. The pivot in the top left corner makes
    // confirmTextCorner the place of that corner.
    engine::RectTransform* text = S::Rect(spec.textName, body,
                                          {.anchorMin = A::topLeft,
                                           .anchorMax = A::topRight,
                                           .pivot = A::topLeft,
                                           .position = T::confirmTextCorner,
                                           .size = T::confirmTextGrowth});
    parts.text = S::AddText(text->sceneObject(), {.key = spec.textKey,
                                                  .font = SceneTheme::bodyFont,
                                                  .size = T::confirmFontSize,
                                                  .color = SceneTheme::ink,
                                                  .alignment = kLeft});
    // The two Next calls must stay in this order: cancel takes the first place and the confirming
    // button the second. The widths listed here have to equal those passed to Next, or the pair
    // would not be centred.
    RowLayout buttons = RowLayout::Centred({T::confirmButton.x, T::confirmButton.x}, T::confirmButtonSpacing);
    parts.cancel = S::PillButton(spec.cancelName, body,
                                 {.anchor = A::bottom,
                                  .position = {buttons.Next(T::confirmButton.x).centre, T::confirmButtonsBottom},
                                  .size = T::confirmButton,
                                  .role = SceneTheme::info,
                                  .label = "BTN_CANCEL",
                                  .icon = "icon_back",
                                  .fontSize = T::confirmButtonFontSize});
    parts.ok = S::PillButton(spec.okName, body,
                             {.anchor = A::bottom,
                              .position = {buttons.Next(T::confirmButton.x).centre, T::confirmButtonsBottom},
                              .size = T::confirmButton,
                              .role = SceneTheme::danger,
                              .label = spec.okLabel,
                              .icon = spec.okIcon,
                              .fontSize = T::confirmButtonFontSize});
    return parts;
}

void BuildConfirmWipe(MenuScene& scene, SceneObject* root) {
    // The text is set by the code for what is being wiped: a table key would overwrite it when the panel first
    // shows.
    ConfirmParts c = ConfirmCard(root, {.name = "uiConfirmWipeDataPanel",
                                        .title = "LBL_CONFIRM_WIPE",
                                        .picture = "globe",
                                        .textName = "uiTxtConfirmWipeDataPanel",
                                        .cancelName = "uiBtnCancelConfirmWipeData",
                                        .okName = "uiBtnOKConfirmWipeData",
                                        .okLabel = "BTN_WIPE_DATA",
                                        .okIcon = "icon_trash"});
    scene.uiConfirmWipeDataPanel = c.modal.root;
    // ConfirmCard named the picture "uiConfirmWipeDataPanelImg"; the new name replaces that.
    c.picture->sceneObject()->SetName("whatToWipeImg");
    scene.whatToWipeImg = c.picture;
    scene.uiTxtConfirmWipeDataPanel = c.text;
    scene.uiBtnCancelConfirmWipeData = c.cancel.button;
    scene.uiBtnCancelConfirmWipeDataImg = S::PromptSlot("uiBtnCancelConfirmWipeDataImg", c.cancel.obj);
    scene.uiBtnOKConfirmWipeData = c.ok.button;
    scene.uiBtnOKConfirmWipeDataImg = S::PromptSlot("uiBtnOKConfirmWipeDataImg", c.ok.obj);
    // The same two pictures as on the wipe tiles, the globe for the saved game and the cog for the
    // settings, kept so the card can show what is about to be wiped. The card starts with the
    // globe. As the lookup's name and its use in Build show, either may be null.
    scene.globeIcon = ScenePictures::PictureOrNull("globe");
    scene.cogIcon = ScenePictures::PictureOrNull("icon_cog_big");
}

// Unlike the wipe card, the text has a fixed key, so nothing has to write it before the panel is
// shown. The picture stays as built and is not stored in the scene.
void BuildConfirmQuit(MenuScene& scene, SceneObject* root) {
    ConfirmParts c = ConfirmCard(root, {.name = "uiConfirmQuitPanel",
                                        .title = "LBL_CONFIRM_WIPE",
                                        .picture = "icon_power",
                                        .textName = "uiTxtConfirmQuitPanel",
                                        .textKey = "LBL_CONFIRM_QUIT_LEVEL",
                                        .cancelName = "uiBtnCancelConfirmQuit",
                                        .okName = "uiBtnOKConfirmQuit",
                                        .okLabel = "BTN_QUIT_LEVEL",
                                        .okIcon = "icon_power"});
    scene.uiConfirmQuitPanel = c.modal.root;
    scene.uiBtnCancelConfirmQuit = c.cancel.button;
    scene.uiBtnOKConfirmQuit = c.ok.button;
}

}  // namespace

// Creates a new canvas on each call and returns the references by value, keeping none itself. The
// setup steps come first, because the helpers below need the pictures when they create images.
MenuScene MenuSceneBuilder::Build() {
    S::RegisterTextFinder();
    // One known picture serves as the test for whether the pictures are open, so they are not
    // opened again when that was done earlier.
    if (ScenePictures::PictureOrNull("scene_button") == nullptr) ScenePictures::Open();
    // An event system that is already there is reused; otherwise one is made and kept across scene
    // loads. The focus style is applied in both cases, through current(), so it has to come after
    // this block.
    if (!engine::EventSystem::current()) {
        SceneObject* events = SceneObject::Create("EventSystem");
        events->DontDestroyOnLoad();
        events->AddComponent<engine::EventSystem>();
    }
    SceneTheme::ApplyFocusStyle(engine::EventSystem::current());

    MenuScene scene;
    SceneObject* root = nullptr;
    // Returns the safe area and gives the canvas object through root. Both are needed: what must
    // avoid notches and rounded corners goes under safe, what covers the whole screen under root.
    SceneObject* safe = S::MakeCanvas("uiCanvasMenu", T::sortingOrder, &root);
    scene.canvas = root;
    // On the root, so the group acts on the title, the main panel and the modal panels at once.
    scene.canvasMenu = root->AddComponent<engine::CanvasGroup>();

    // First on the canvas, so the title and the menu stay bright above it; it
    // reaches past the safe area to the screen's edges.
    engine::RectTransform* dim =
        S::Rect("uiPauseDim", safe, Stretch(A::centre, {}, {T::pauseDimReach, T::pauseDimReach}));
    S::AddImage(dim->sceneObject(), "", SceneTheme::dim);  // also keeps stray touches off the frozen level
    // Off until the menu is opened over a paused level; left on, it would darken the menu from the
    // start.
    dim->sceneObject()->SetActive(false);
    scene.uiPauseDim = dim->sceneObject();

    BuildTitle(scene, safe);
    BuildMainPanel(scene, safe);
    // Panels cover the whole screen (their dim does), above the menu.
    BuildGameModes(scene, root);
    // Among these siblings the later ones are drawn on top, so the wipe confirmation, built after
    // the wipe panel, can appear above it while that is still open.
    BuildTutorialSelection(scene, root);
    BuildOptions(scene, root);
    BuildInfo(scene, root);
    BuildWipeData(scene, root);
    BuildConfirmWipe(scene, root);
    BuildConfirmQuit(scene, root);

    // The panels are built active and hidden together here. A new modal panel has to join this
    // list, or it would cover the menu as soon as the canvas appears.
    for (SceneObject* panel : {scene.uiGameModesPanel.get(), scene.uiTutorialSelectionPanel.get(),
                               scene.uiOptionsPanel.get(), scene.uiInfoPanel.get(), scene.uiWipeDataPanel.get(),
                               scene.uiConfirmWipeDataPanel.get(), scene.uiConfirmQuitPanel.get()})
        panel->SetActive(false);
    return scene;
}

}  // namespace Korvane::Tessalon
