/*
 * Turns the controller in use into pictures on prompts, action hints and the pad diagram. StartUp
 * waits for the input, the asset loader and the screen, loads the fixed diagram pictures and then
 * sets isInitialized; until that is set, Update does nothing. After that Update runs
 * ChooseController on each frame, and a new controller, or an edited map while a joystick is
 * current, starts UpdateOnScreenGlyphs. That routine loads sprites into the member caches and then
 * hands them to the images. isUpdatingGlyphs keeps two of these runs from overlapping, and
 * rolePictures_ remembers what each role shows so that prompts registered later can catch up.
 */
#include "game/controllers/ControllerMapperFaceManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/Controller.h"
#include "engine/input/ControllerMap.h"
#include "engine/input/InputManager.h"
#include "engine/input/Player.h"
#include "engine/ui/EventSystem.h"
#include "game/controllers/ControllerMapperLookupTable.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LoadingProgress.h"

namespace Korvane::Tessalon {
namespace {
using Kind = ControllerMapperTypesAndJoysticksEnum;
using Element = ControllerMapperJoystickElementsIdentifiersEnum;
using KeyOrMouse = ControllerMapperKeyboardOrMouseElementsIdentifiersEnum;
using Table = ControllerMapperLookupTable;

// A diagram picture: drawn only once it has one (an image without a picture would be a blank rectangle).
void ShowPicture(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!image) return;
    image->sprite = sprite;
    // A null sprite is stored as well, so an image whose picture failed to load drops the old
    // pad's picture and is disabled.
    if (image->enabled() != (sprite != nullptr)) image->SetEnabled(sprite != nullptr);
}

// A prompt: shown, opaque, while it has a picture.
void ShowPrompt(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!image) return;
    image->sprite = sprite;
    image->color = sprite ? engine::Color::white() : engine::Color::clear();
    // Visibility is decided by the scene object below, so the component itself stays enabled.
    // Hiding the object also hides whatever hangs under it, which ShowPicture does not do.
    if (!image->enabled()) image->SetEnabled(true);
    image->sceneObject()->SetActive(sprite != nullptr);
}

// Recolours an image unless it already has the colour, which lets UpdatePartsColor be called on
// each frame without needless writes. With keepLit, an image that has exactly kLitColor is left
// alone until something else changes its colour.
void Tint(engine::Image* image, engine::Color colour, bool keepLit) {
    if (!image || image->color == colour) return;
    if (keepLit && image->color == engine::TemplateElementWidget::kLitColor) return;
    image->color = colour;
}

// True for the pads whose cross and left stick trade places in ArrangeDiagram.
bool SwapsPadAndStick(Kind k) {
    return k == Kind::Sony_DualShock_3 || k == Kind::Sony_DualShock_4 || k == Kind::_8BitDo_SF30Pro ||
           k == Kind::_8BitDo_SF30ProPlus;
}

// Clears the update flag however the routine ends, stopped ones included.
struct UpdatingFlag {
    // Held by reference, so the flag must outlive the routine frame this object sits in.
    bool& flag;
    explicit UpdatingFlag(bool& f) : flag(f) { flag = true; }
    ~UpdatingFlag() { flag = false; }
};

// The keys StateJson uses for the roles.
const char* RoleName(ControllerMapperFaceManager::PromptRole role) {
    switch (role) {
        case ControllerMapperFaceManager::PromptRole::Submit:
            return "submit";
        case ControllerMapperFaceManager::PromptRole::Cancel:
            return "cancel";
        case ControllerMapperFaceManager::PromptRole::PreviousCategory:
            return "previousCategory";
        case ControllerMapperFaceManager::PromptRole::NextCategory:
            return "nextCategory";
    }
    return "";
}
}  // namespace

// The keyboard and the mouse are known by their type alone; a joystick is looked up by its
// hardware identifier. Null and any other type, Custom included, give Unknown_Controller.
Kind ControllerMapperFaceManager::KindOf(const engine::Controller* controller) {
    if (!controller) return Kind::Unknown_Controller;
    switch (controller->type) {
        case engine::ControllerType::Keyboard:
            return Kind::Keyboard;
        case engine::ControllerType::Mouse:
            return Kind::Mouse;
        case engine::ControllerType::Joystick:
            return Table::GetJoystickFromGuid(controller->hardwareTypeGuid);
        default:
            return Kind::Unknown_Controller;
    }
}

const char* ControllerMapperFaceManager::KindName(Kind kind) {
    // Indexed by the enum's numeric value, so the order here must follow the enum: a kind whose
    // value is 3 gives "Xbox_360_Controller". A kind added in the middle of the enum needs its
    // name at the same place here.
    static const char* names[] = {"Unknown_Controller",
                                  "Mouse",
                                  "Keyboard",
                                  "Xbox_360_Controller",
                                  "Xbox_One_Controller",
                                  "Sony_DualShock_3",
                                  "Sony_DualShock_4",
                                  "_8BitDo_SF30Pro",
                                  "_8BitDo_SF30ProPlus",
                                  "Nintendo_Switch_Pro_Controller",
                                  "Steam_Controller",
                                  "iOS_MFi_Gamepad",
                                  "Standardized_Android_Gamepad"};
    const int i = int(kind);
    // A value outside the table, negative or past the last name, gives an empty string instead of
    // reading beyond the array.
    return i >= 0 && i < int(std::size(names)) ? names[i] : "";
}

// Distinct names in the order they first appear. GetInitialLoadingEventsNumber counts this list
// and StartUp reports once per entry, so both must go on using it or the loading progress will not
// add up. With pictures glow, top, glow the list is glow, top, and the total is 2 + 2 = 4 events.
std::vector<std::string> ControllerMapperFaceManager::DiagramPictureNames() const {
    std::vector<std::string> names;
    for (const auto& [name, image] : diagramPictures)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return names;
}

void ControllerMapperFaceManager::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine ControllerMapperFaceManager::StartUp() {
    // The instance and the screen are looked up again at each check, since either may appear or go
    // while this waits. A missing screen does not hold up the start; a missing loader does.
    co_await engine::WaitUntil([this] {
        AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance();
        const ControlsTemplateUI* screen = controlsTemplateUI.get();
        return engine::InputManager::Get().isReady() && loader && loader->isInitialized &&
               (!screen || screen->isInitialized);
    });
    // One loading event each: the player found, the bundle found, every picture of the diagram loaded.
    player = engine::InputManager::GetPlayer(playerId);
    LoadingProgress::Report(1);
    // If the loader has gone or has no such bundle, the bundle stays null and LoadSprite yields
    // empty pictures. The loading events are still reported, so the progress reaches its total.
    if (AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance())
        controllerPromptsBundle = loader->GetLoadedAssetBundle(AssetsBundlesEnum::controller_prompts);
    LoadingProgress::Report(1);
    for (const std::string& name : DiagramPictureNames()) {
        // Lives in this routine's frame, so the pointer given to LoadSprite stays valid across the
        // wait.
        std::shared_ptr<engine::Sprite> picture;
        co_await LoadSprite(name, &picture);
        // One picture may serve several images, so the whole list is searched for this name and
        // not just its first match.
        for (const auto& [wanted, image] : diagramPictures)
            if (wanted == name) ShowPicture(image.get(), picture);
        LoadingProgress::Report(1);
    }
    // Starts the first glyph update, which goes on by itself: isInitialized does not mean that the
    // prompts already have their pictures.
    ChooseController();
    isInitialized = true;
}

// Compares addresses and never reads through the pointer, so it can be asked about a controller
// that has already been destroyed.
bool ControllerMapperFaceManager::ControllerStillThere(const engine::Controller* controller) const {
    engine::InputManager& input = engine::InputManager::Get();
    if (controller == input.keyboard() || controller == input.mouse()) return true;
    for (const auto& j : input.joysticks())
        if (j.get() == controller) return true;
    return false;
}

void ControllerMapperFaceManager::Update() {
    if (!isInitialized) return;
    // Must come before anything below that reads currentController, because an unplugged pad would
    // leave the pointer dangling.
    if (currentController && !ControllerStillThere(currentController)) currentController = nullptr;
    if (controlMapper && controlMapper->isOpen()) {
        if (!controlMapperDoneBtn) controlMapperDoneBtn = controlMapper->doneButton();
        engine::EventSystem* events = engine::EventSystem::current();
        // With nothing selected, a pad or the keyboard has no place to navigate from, so the Done
        // button takes the selection while the mapper is open. An existing selection is left
        // alone.
        if (events && !events->currentSelectedGameObject() && controlMapperDoneBtn)
            events->SetSelectedGameObject(controlMapperDoneBtn->sceneObject());
    }
    ChooseController();
    if (currentController && currentController->type == engine::ControllerType::Joystick) {
        // Repeated on each frame so that a shoulder gets its pad's tint back once its lit colour
        // is replaced.
        UpdatePartsColor(currentKind);
        // A remap moves the prompts too: OK may now be another button.
        if (mapsSeen_ != engine::ControllerMap::EditCount()) UpdateOnScreenGlyphsWrapper();
    }
}

// Picks the controller to draw for. It is called once at the end of StartUp and then on each
// frame, so a change it puts off is picked up by a later call.
void ControllerMapperFaceManager::ChooseController() {
    if (!player) return;
    engine::Controller* last = player->GetLastActiveController();
    // Nothing has been used yet and nothing is shown: the first connected pad is taken, or the
    // keyboard if there is none. Once a controller is current, a null last controller changes
    // nothing.
    if (!last && !currentController && !isUpdatingGlyphs)
        last = player->joystickCount() > 0 ? player->joysticks().front() : player->keyboard();
    // A change that comes during an update is not queued. It is found again on a later frame,
    // because currentController still differs from the last active one.
    if (!last || last == currentController || isUpdatingGlyphs) return;
    // A custom controller becomes current without a glyph update: currentKind and the pictures
    // stay as they were.
    if (last->type == engine::ControllerType::Custom) {
        currentController = last;
        return;
    }
    const Kind kind = KindOf(last);
    // Only a joystick shows or hides this panel; moving to the keyboard or the mouse leaves it as
    // it was.
    if (last->type == engine::ControllerType::Joystick && uiUnknownControllerPanel)
        uiUnknownControllerPanel->SetActive(kind == Kind::Unknown_Controller);
    ShowController(last, kind);
}

// Both fields are set before the routine starts, so the next ChooseController sees this controller
// as current and does not start the same update again.
void ControllerMapperFaceManager::ShowController(engine::Controller* controller, Kind kind) {
    currentController = controller;
    currentKind = kind;
    StartRoutine("UpdateOnScreenGlyphs", UpdateOnScreenGlyphs(kind));
}

// Clears the pointer and nothing else. The kind and the pictures remain until a controller is
// chosen again; StateJson reports an empty kind meanwhile.
void ControllerMapperFaceManager::ForgetController(const engine::Controller* controller) {
    if (controller && controller == currentController) currentController = nullptr;
}

// Redraws for the current kind, for use after bindings change. Without a current controller the
// keyboard's pictures are drawn, whatever currentKind still holds.
void ControllerMapperFaceManager::UpdateOnScreenGlyphsWrapper() {
    StartRoutine("UpdateOnScreenGlyphs", UpdateOnScreenGlyphs(currentController ? currentKind : Kind::Keyboard));
}

// The name is taken by value because the routine outlives the call that created it; the target
// must stay alive until the load ends. An empty name leaves the target untouched, while a missing
// bundle or picture sets it to null.
engine::Routine ControllerMapperFaceManager::LoadSprite(std::string name, std::shared_ptr<engine::Sprite>* into) {
    if (name.empty()) co_return;
    if (!controllerPromptsBundle) {
        *into = nullptr;
        co_return;
    }
    // The request is kept in the frame until it is done, and the wait below refers to it there.
    std::shared_ptr<engine::AssetRequest> request = controllerPromptsBundle->LoadAssetAsync<engine::Sprite>(name);
    co_await engine::WaitUntil([&request] { return request->isDone(); });
    *into = request->asset<engine::Sprite>();  // a picture missing from the bundle leaves the image empty
}

engine::Routine ControllerMapperFaceManager::UpdateOnScreenGlyphs(Kind controller) {
    // A second update waits here until the first has cleared its flag, so they do not write the
    // same caches in turn.
    co_await engine::WaitUntil([this] {
        AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance();
        return !isUpdatingGlyphs && loader && loader->isInitialized;
    });
    // Must be made after the wait: set any earlier, the flag would make this routine wait for
    // itself forever.
    UpdatingFlag updating(isUpdatingGlyphs);
    // Recorded before the loads. A remap made while they run raises the edit count past this
    // value, and Update then asks for another redraw.
    mapsSeen_ = engine::ControllerMap::EditCount();

    if (controller == Kind::Keyboard || controller == Kind::Mouse) {
        const bool keys = controller == Kind::Keyboard;
        struct Picture {
            KeyOrMouse element;
            std::shared_ptr<engine::Sprite>* cache;
        };
        // The order is cancel, submit, next, previous, and the calls below pick by that index. For
        // the mouse, entry 0 is the right button and entry 1 the left one.
        const Picture pictures[] = {
            {keys ? KeyOrMouse::BACKSPACE : KeyOrMouse::MOUSE_RIGHT_BUTTON,
             keys ? &keyboardBackspaceSprite : &mouseBackspaceSprite},
            {keys ? KeyOrMouse::ENTER : KeyOrMouse::MOUSE_LEFT_BUTTON, keys ? &keyboardEnterSprite : &mouseEnterSprite},
            {keys ? KeyOrMouse::KEY_R : KeyOrMouse::MOUSE_WHEEL_UP,
             keys ? &keyboardNextCategorySprite : &mouseNextCategorySprite},
            {keys ? KeyOrMouse::KEY_G : KeyOrMouse::MOUSE_WHEEL_DOWN,
             keys ? &keyboardPreviousCategorySprite : &mousePreviousCategorySprite}};
        // Keyboard and mouse have separate caches that pads never overwrite, so a picture is
        // loaded once. A failed load leaves its cache null and is tried again at the next update.
        for (const Picture& p : pictures)
            if (!*p.cache)
                co_await LoadSprite(Table::GetAssetNameFromKeyboardOrMouseButtonIdentifier(p.element), p.cache);
        ShowOnRole(PromptRole::Cancel, *pictures[0].cache);
        ShowOnRole(PromptRole::Submit, *pictures[1].cache);
        ShowOnRole(PromptRole::NextCategory, *pictures[2].cache);
        ShowOnRole(PromptRole::PreviousCategory, *pictures[3].cache);
    } else {
        // Done before the first load, so the wells move at once and the new pictures follow one by
        // one.
        ArrangeDiagram(controller);
        using Images = std::vector<engine::Ref<engine::Image>*>;
        // One pad element: the cache its picture is loaded into and the diagram images that show
        // it. Unlike the keyboard's, these caches are shared by all pads and are loaded again on
        // each update.
        struct Row {
            Element element;
            std::shared_ptr<engine::Sprite>* cache;
            Images shownOn;  // read after the load: the scene may change while it waits
        };
        // The four dpad_active images share one picture. Rows without images just fill the cache
        // that PictureFor reads, so all rows must be loaded before the hints and roles below are
        // drawn.
        const Row rows[] = {{Element::left_stick, &leftStickSprite, {&leftStickButton}},
                            {Element::right_stick, &rightStickSprite, {&rightStickButton}},
                            {Element::dpad, &dpadSprite, {&dpad, &dpadHelp}},
                            {Element::dpad_active, &dpadActiveSprite, {&dpadUp, &dpadDown, &dpadLeft, &dpadRight}},
                            {Element::left_shoulder, &leftShoulderSprite, {&leftShoulderTop}},
                            {Element::right_shoulder, &rightShoulderSprite, {&rightShoulderTop}},
                            {Element::left_trigger, &leftTriggerSprite, {&leftTrigger}},
                            {Element::right_trigger, &rightTriggerSprite, {&rightTrigger}},
                            {Element::action_bottom_row_1, &actionBottomRow1Sprite, {&actionBottomRow1}},
                            {Element::action_bottom_row_2, &actionBottomRow2Sprite, {&actionBottomRow2}},
                            {Element::action_top_row_1, &actionTopRow1Sprite, {&actionTopRow1}},
                            {Element::action_top_row_2, &actionTopRow2Sprite, {&actionTopRow2}},
                            {Element::center1, &center1Sprite, {&center1}},
                            {Element::center2, &center2Sprite, {&center2}},
                            {Element::center3, &center3Sprite, {&center3}},
                            // A prompt bound to one direction of the pad shows that direction.
                            {Element::dpad_up, &dpadDirectionSprites[0], {}},
                            {Element::dpad_down, &dpadDirectionSprites[1], {}},
                            {Element::dpad_left, &dpadDirectionSprites[2], {}},
                            {Element::dpad_right, &dpadDirectionSprites[3], {}}};
        for (const Row& row : rows) {
            const std::string name = Table::GetAssetNameFromJoystickButtonIdentifier(controller, row.element);
            if (name.empty()) continue;  // keeps its previous picture
            co_await LoadSprite(name, row.cache);
            for (engine::Ref<engine::Image>* image : row.shownOn) ShowPicture(image->get(), *row.cache);
        }

        // Looked up after the loads for the same reason as the images: the screen may have gone
        // while they ran.
        ControlsTemplateUI* screen = controlsTemplateUI.get();
        for (const auto& [action, image] : Hints(*this))
            UpdateGamepadBtnGlyphs(image->get(),
                                   screen ? screen->GetGamepadButtonCustomIdentifierForAction(action) : Element::none);

        // The unknown pad has no bindings worth asking about: its prompts are the generic ones.
        const bool generic = controller == Kind::Unknown_Controller;
        // Finds the element a menu action is bound to. For the unknown pad, "UISubmit" gives
        // action_bottom_row_1 without asking the screen; for a known pad the screen answers, and
        // without a screen the result is none.
        auto bound = [screen, generic](const char* action, Element generic_) {
            if (generic) return generic_;
            return screen ? screen->GetGamepadButtonCustomIdentifierForUIAction(action) : Element::none;
        };
        const std::pair<PromptRole, Element> roles[] = {
            {PromptRole::Submit, bound("UISubmit", Element::action_bottom_row_1)},
            {PromptRole::Cancel, bound("UICancel", Element::action_bottom_row_2)},
            {PromptRole::PreviousCategory, bound("UIPreviousCategory", Element::left_shoulder)},
            {PromptRole::NextCategory, bound("UINextCategory", Element::right_shoulder)}};
        // A null result from PictureFor leaves the role as it was. A non-null result pointing at
        // an empty cache still goes through, and ShowOnRole then hides the role's images.
        for (const auto& [role, element] : roles)
            if (const std::shared_ptr<engine::Sprite>* picture = PictureFor(element)) ShowOnRole(role, *picture);
        // Runs as its own routine and is not awaited, so isUpdatingGlyphs may be cleared before
        // the new body picture arrives.
        StartRoutine("ChangeBodyParts", ChangeBodyParts(controller));
        UpdatePartsColor(controller);
    }

    // Runs for the keyboard and the mouse as well as for pads, once the prompts are up to date.
    if (ControlsTemplateUI* screen = controlsTemplateUI.get()) screen->DrawLabels();
}

// There are three outcomes: null means the prompt keeps its picture, a pointer to an empty cache
// means it is hidden, and a pointer to a sprite means it shows that sprite. The pointer is into
// this object's members, so it sees later loads. The range tests rely on the enum keeping a
// stick's axes and button together.
const std::shared_ptr<engine::Sprite>* ControllerMapperFaceManager::PictureFor(Element element) const {
    // A stick's axes and its button show the stick.
    if (element >= Element::left_stick && element <= Element::left_stick_button) return &leftStickSprite;
    if (element >= Element::right_stick && element <= Element::right_stick_button) return &rightStickSprite;
    const std::pair<Element, const std::shared_ptr<engine::Sprite>*> own[] = {
        {Element::dpad, &dpadSprite},
        {Element::dpad_active, &dpadActiveSprite},
        {Element::dpad_up, &dpadDirectionSprites[0]},
        {Element::dpad_down, &dpadDirectionSprites[1]},
        {Element::dpad_left, &dpadDirectionSprites[2]},
        {Element::dpad_right, &dpadDirectionSprites[3]},
        {Element::action_bottom_row_1, &actionBottomRow1Sprite},
        {Element::action_bottom_row_2, &actionBottomRow2Sprite},
        {Element::action_top_row_1, &actionTopRow1Sprite},
        {Element::action_top_row_2, &actionTopRow2Sprite},
        {Element::left_shoulder, &leftShoulderSprite},
        {Element::right_shoulder, &rightShoulderSprite},
        {Element::left_trigger, &leftTriggerSprite},
        {Element::right_trigger, &rightTriggerSprite},
        {Element::center1, &center1Sprite},
        {Element::center2, &center2Sprite},
        {Element::center3, &center3Sprite}};
    // Needs the four directions to be adjacent in the enum. If dpad_up has no picture the result
    // is null and the prompt stays as it is; if left_trigger has none, the result points to its
    // empty cache and the prompt is hidden.
    const bool direction = element >= Element::dpad_up && element <= Element::dpad_right;
    for (const auto& [e, picture] : own)
        if (e == element) return direction && !*picture ? nullptr : picture;  // no picture: the prompt keeps its own
    return nullptr;  // unbound, or a third face button no pad draws
}

// Used for the in-level hints, which are not remembered in rolePictures_ as the role prompts are.
void ControllerMapperFaceManager::UpdateGamepadBtnGlyphs(engine::Image* btn, Element identifier) {
    if (const std::shared_ptr<engine::Sprite>* picture = PictureFor(identifier)) ShowPrompt(btn, *picture);
}

void ControllerMapperFaceManager::ShowOnRole(PromptRole role, const std::shared_ptr<engine::Sprite>& picture) {
    // Stored even when null or when no image is registered yet, because RegisterPrompt and
    // PromptPicture read it later. The slot is the role's enum value, so the array needs one slot
    // per role.
    rolePictures_[size_t(role)] = picture;
    for (const engine::Ref<engine::Image>& image : Images(*this, role)) ShowPrompt(image.get(), picture);
}

void ControllerMapperFaceManager::RegisterPrompt(PromptRole role, engine::Image* image) {
    if (!image) return;
    // Duplicates are not filtered: an image registered twice is updated twice and counted twice in
    // StateJson.
    Images(*this, role).push_back(image);
    // Before the first update the stored picture is null, so the image is hidden until ShowOnRole
    // brings one.
    ShowPrompt(image, rolePictures_[size_t(role)]);
}

// Returns a reference to the role's slot, which changes with the controller; take a copy to keep a
// particular picture.
const std::shared_ptr<engine::Sprite>& ControllerMapperFaceManager::PromptPicture(PromptRole role) const {
    return rolePictures_[size_t(role)];
}

void ControllerMapperFaceManager::ArrangeDiagram(Kind controller) {
    // Pads that hold the cross above the left stick swap the two wells.
    const bool swapped = SwapsPadAndStick(controller);
    // Both places come from the stored starting positions and not from where the parts are now, so
    // calling this twice does not swap them back. With the default values a DualShock 4 puts the
    // cross at (-175, 70) and the stick at (-80, 0); an Xbox pad has them the other way round.
    const engine::Vector2 upper{leftStickInitialPositionAtLeft.x, leftStickInitialPositionAtLeft.y};
    const engine::Vector2 lower{dpadInitialPositionAtBottom.x, dpadInitialPositionAtBottom.y};
    if (engine::RectTransform* pad = dpadParentThatCanMove.get()) pad->SetAnchoredPosition(swapped ? upper : lower);
    if (engine::RectTransform* stick = leftStickParentThatCanMove.get())
        stick->SetAnchoredPosition(swapped ? lower : upper);
}

engine::Routine ControllerMapperFaceManager::ChangeBodyParts(Kind controller) {
    const std::string name =
        controller == Kind::_8BitDo_SF30Pro ? "controller-body-front-sn30" : "controller-body-front";
    // Relies on a loaded sprite carrying the name it was asked for by. Most changes of pad keep
    // the same body, and this spares them the load.
    if (bodyFrontSprite && bodyFrontSprite->name == name) co_return;
    // Loaded aside, so the old body stays on screen and in bodyFrontSprite during the wait. If the
    // load fails, the body is hidden and the next call tries again, since the null sprite fails
    // the name check.
    std::shared_ptr<engine::Sprite> loaded;
    co_await LoadSprite(name, &loaded);
    bodyFrontSprite = loaded;
    ShowPicture(bodyFront.get(), bodyFrontSprite);
}

// Tints the front of the body and the parts around it separately. Kinds not listed, such as the
// Xbox 360 pad, get white, which also removes the tint of the pad shown before.
void ControllerMapperFaceManager::UpdatePartsColor(Kind controller) {
    const engine::Color white = engine::Color::white();
    engine::Color front = white, rest = white;
    switch (controller) {
        case Kind::Xbox_One_Controller:
        case Kind::Sony_DualShock_3:
        case Kind::Sony_DualShock_4:
        case Kind::_8BitDo_SF30ProPlus:
        case Kind::Steam_Controller:
            front = rest = sn30black;
            break;
        case Kind::_8BitDo_SF30Pro:
            // The front stays white here, because this pad has a body picture of its own; just the
            // top and the shoulders take the grey.
            rest = sn30gray;
            break;
        case Kind::Nintendo_Switch_Pro_Controller:
            front = rest = switchProGrey;
            break;
        default:
            break;
    }
    Tint(bodyFront.get(), front, false);
    Tint(bodyTop.get(), rest, false);
    // A shoulder lit by the controls screen keeps its light.
    Tint(leftShoulderFront.get(), rest, true);
    Tint(rightShoulderFront.get(), rest, true);
}

// A snapshot of what is on screen that changes nothing. Missing objects give empty strings, empty
// arrays or false, so the keys are the same whatever the scene holds.
engine::OrderedJson ControllerMapperFaceManager::StateJson() const {
    engine::OrderedJson j;
    // currentKind keeps its last value after the controller is gone, so it is reported only
    // together with a controller.
    j["kind"] = currentController ? KindName(currentKind) : "";
    j["controller"] = currentController ? currentController->name : "";
    j["initialized"] = isInitialized;
    j["updating"] = isUpdatingGlyphs;
    j["unknownControllerPanel"] = uiUnknownControllerPanel && uiUnknownControllerPanel->activeSelf();
    const ControlsTemplateUI* screen = controlsTemplateUI.get();
    j["controllerDisconnectedPanel"] =
        screen && screen->uiControllerDisconnectedPanel && screen->uiControllerDisconnectedPanel->activeSelf();
    // Each role's picture, and how many of its images show it.
    engine::OrderedJson prompts, images;
    for (PromptRole role :
         {PromptRole::Submit, PromptRole::Cancel, PromptRole::PreviousCategory, PromptRole::NextCategory}) {
        const std::shared_ptr<engine::Sprite>& picture = rolePictures_[size_t(role)];
        prompts[RoleName(role)] = picture ? picture->name : "";
        int count = 0, showing = 0;
        for (const engine::Ref<engine::Image>& image : Images(*this, role)) {
            // References whose image is gone stay in the list and are left out of both numbers.
            if (!image) continue;
            ++count;
            // Compares the sprite object itself, not its name, and the image's own active flag,
            // not its parents'. With three images registered, one destroyed and one inactive, the
            // result is count 2, showing 1.
            showing += picture && image->sprite == picture && image->sceneObject()->activeSelf();
        }
        images[RoleName(role)] = {{"count", count}, {"showing", showing}};
    }
    j["prompts"] = prompts;
    j["promptImages"] = images;
    engine::OrderedJson hints;
    for (const auto& [action, image] : Hints(*this))
        hints[action] = *image && (*image)->sprite ? (*image)->sprite->name : "";
    j["hints"] = hints;
    const engine::Image* body = bodyFront.get();
    j["body"] = body && body->sprite ? body->sprite->name : "";
    // Red, green and blue without the alpha.
    j["bodyColor"] = body ? std::vector<float>{body->color.r, body->color.g, body->color.b} : std::vector<float>{};
    const engine::RectTransform* pad = dpadParentThatCanMove.get();
    j["dpadAt"] = pad ? std::vector<float>{pad->anchoredPosition().x, pad->anchoredPosition().y} : std::vector<float>{};
    return j;
}

// Points a copy's scene references at the objects that the clone map gives for them. A new
// reference member must be added here, or the copy keeps the one it was copied with. Sprites and
// the bundle are shared assets and need no remapping.
void ControllerMapperFaceManager::OnCloned(const engine::CloneMap& map) {
    for (engine::Ref<engine::Image>* r : {&bodyFront,
                                          &bodyTop,
                                          &leftShoulderFront,
                                          &rightShoulderFront,
                                          &leftShoulderTop,
                                          &rightShoulderTop,
                                          &leftTrigger,
                                          &rightTrigger,
                                          &actionBottomRow1,
                                          &actionBottomRow2,
                                          &actionTopRow1,
                                          &actionTopRow2,
                                          &leftStickButton,
                                          &rightStickButton,
                                          &dpad,
                                          &dpadHelp,
                                          &dpadUp,
                                          &dpadRight,
                                          &dpadDown,
                                          &dpadLeft,
                                          &center1,
                                          &center2,
                                          &center3,
                                          &gamepadAimingBtn,
                                          &gamepadDodgeBtn,
                                          &gamepadSlashBtn,
                                          &gamepadAimingNextBomb,
                                          &gamepadAimingPreviousBomb})
        *r = r->Remapped(map);
    // The prompt lists hold references too, so their entries are replaced one by one; the number
    // and order of the prompts stay the same.
    for (auto* list : {&submitImages, &cancelImages, &previousCategoryImages, &nextCategoryImages})
        for (engine::Ref<engine::Image>& r : *list) r = r.Remapped(map);
    leftStickParentThatCanMove = leftStickParentThatCanMove.Remapped(map);
    dpadParentThatCanMove = dpadParentThatCanMove.Remapped(map);
    // Only the image half of each pair changes. The names stay, so the number of loading events
    // does too.
    for (auto& [name, image] : diagramPictures) image = image.Remapped(map);
    uiUnknownControllerPanel = uiUnknownControllerPanel.Remapped(map);
    controlsTemplateUI = controlsTemplateUI.Remapped(map);
    controlMapper = controlMapper.Remapped(map);
    controlMapperDoneBtn = controlMapperDoneBtn.Remapped(map);
}

}  // namespace Korvane::Tessalon
