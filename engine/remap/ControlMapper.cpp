/*
 * Builds and runs a screen for rebinding controls: a table with a row for each side of an action
 * and a cell for each device slot. A click on a cell starts listening, Update polls for a press,
 * OfferBinding looks for conflicts, and Apply writes to the player's controller map and saves.
 * Cells store no binding: Refresh reads their texts back from the map. listening_ carries an edit
 * across frames, and CancelListening ends it, after a success too. The panel is made in code and
 * rebuilt when the room or the language changes.
 */
#include "engine/remap/ControlMapper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/ElementIdentifiers.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"

namespace engine {
namespace {
const Color kShade{0.02f, 0.04f, 0.10f, 0.78f};
const Color kWindow{0.10f, 0.16f, 0.30f, 1};
const Color kRowA{0.14f, 0.21f, 0.38f, 1}, kRowB{0.12f, 0.19f, 0.34f, 1};
const Color kCell{0.24f, 0.36f, 0.62f, 1};
const Color kAccent{0.98f, 0.76f, 0.20f, 1};
const Color kTextColor{0.96f, 0.97f, 1, 1};
const Color kDim{0.70f, 0.76f, 0.88f, 1};

// Columns of the table: the keyboard has a second slot for an alternative key.
struct Column {
    ControllerType type;
    // Position in the list that Bindings returns for this type, not something stored with a
    // binding.
    int slot;
    // Used only in the object names of the cells; the headings have labels of their own.
    const char* key;
};
const Column kColumns[] = {{ControllerType::Keyboard, 0, "keyboard"},
                           {ControllerType::Keyboard, 1, "keyboard2"},
                           {ControllerType::Mouse, 0, "mouse"},
                           {ControllerType::Joystick, 0, "joystick"}};
constexpr float kActionWidth = 440, kGap = 12, kRowLeft = 20, kMargin = 20;
constexpr float kWideWidth = 1560, kWideHeight = 980, kTallestHeight = 1800, kScrollbarWidth = 34;

// The offsets count from the anchors: omin from the lower left one, omax from the upper right one.
// With both anchors at {0, 0}, offsets {40, 30} and {360, 110} give a rectangle of 320 by 80.
RectTransform* Place(SceneObject* o, Vector2 amin, Vector2 amax, Vector2 omin, Vector2 omax) {
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(amin, amax);
    rt->SetOffsetMin(omin);
    rt->SetOffsetMax(omax);
    return rt;
}

// A rectangle of the given size, its top-left at (x, -y) from the parent's top-left.
RectTransform* TopLeft(SceneObject* o, float x, float y, float w, float h) {
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition({x, -y});
    rt->SetSizeDelta({w, h});
    return rt;
}

// Adds an Image without looking for one, so it is for objects that have none yet.
Image* Fill(SceneObject* o, Color c, bool rounded) {
    auto* img = o->AddComponent<Image>();
    img->color = c;
    if (rounded) {
        img->sprite = UiSprites::Get("UISprite");
        img->type = Image::Type::Sliced;
    }
    return img;
}

// Puts args[0] in place of {0}, args[1] in place of {1} and so on. The search goes on after the
// inserted text, so an argument that contains its own tag cannot loop forever.
std::string Format(std::string s, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string tag = "{" + std::to_string(i) + "}";
        for (size_t p = s.find(tag); p != std::string::npos; p = s.find(tag, p + args[i].size()))
            s.replace(p, tag.size(), args[i]);
    }
    return s;
}
}  // namespace

// A copy takes the settings and the language only. The panel, its cells and a running edit belong
// to the original, so the copy builds its own panel in Start or Open.
ControlMapper::ControlMapper(const ControlMapper& o)
    : Cloneable(o),
      playerId(o.playerId),
      listenSeconds(o.listenSeconds),
      language_(o.language_),
      category_(o.category_) {}

void ControlMapper::SetLanguage(std::shared_ptr<InputLanguageData> language) {
    // language_ must not be null, because Label and the name lookups use it unchecked; a null
    // argument becomes empty data, and the fallback texts then serve.
    language_ = language ? std::move(language) : std::make_shared<InputLanguageData>();
    if (panel_) Rebuild();
}

// Labels and sizes are fixed when the panel is built, so a change of either means a new panel. An
// open screen stays open and fires neither onScreenClosed nor onScreenOpened, but a running edit
// or a shown popup is lost.
void ControlMapper::Rebuild() {
    // Read before the old panel goes; Build leaves the new one inactive.
    const bool open = isOpen();
    CancelListening();
    Scene::DestroyImmediate(panel_.get());
    panel_.reset();
    Build();
    if (!open) return;
    panel_->SetActive(true);
    BuildRows();
    Select(cells_.empty() ? doneButton_.get() : cells_.front().button.get());
}

// Zero when there is no RectTransform yet, which Build takes as an unknown size.
Vector2 ControlMapper::AvailableSize() const {
    const auto* rt = sceneObject()->GetComponent<RectTransform>();
    return rt ? Vector2{rt->rect().width, rt->rect().height} : Vector2{};
}

std::string ControlMapper::Label(const std::string& key, const std::string& fallback) const {
    return language_->Get(key, fallback);
}

// The panel's own active flag is the open state, so there is no second flag to keep in step.
bool ControlMapper::isOpen() const { return panel_ && panel_->activeSelf(); }
bool ControlMapper::isConflictShown() const { return conflictPopup_ && conflictPopup_->activeSelf(); }
bool ControlMapper::isRestoreDefaultsShown() const { return defaultsPopup_ && defaultsPopup_->activeSelf(); }

void ControlMapper::Open() {
    // Open can come before Start.
    if (!panel_) Build();
    if (isOpen()) return;
    panel_->SetActive(true);
    // Rows are made at each opening, so they follow the actions and maps of the moment.
    BuildRows();
    Select(cells_.empty() ? doneButton_.get() : cells_.front().button.get());
    onScreenOpened.Invoke();
}

void ControlMapper::Close() {
    if (!isOpen()) return;
    CancelListening();
    // A child keeps its own active flag: a popup left on would show again at the next Open.
    if (conflictPopup_) conflictPopup_->SetActive(false);
    if (defaultsPopup_) defaultsPopup_->SetActive(false);
    panel_->SetActive(false);
    // Has to follow CancelListening, which selects a button: nothing on the hidden panel may keep
    // the selection.
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(nullptr);
    onScreenClosed.Invoke();
}

// The panel is a child of this object, so only the reference is dropped here.
void ControlMapper::OnDestroy() { panel_.reset(); }

// Asks player 0, whichever player playerId names for the bindings.
bool ControlMapper::CancelPressed() const {
    Player* p = InputManager::GetPlayer(0);
    return p && p->GetButtonDown(cancelAction);
}

void ControlMapper::Start() {
    if (!panel_) Build();
}

// Null clears the selection. Without an EventSystem nothing happens.
void ControlMapper::Select(Button* b) {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(b ? b->sceneObject() : nullptr);
}

Text* ControlMapper::MakeText(const std::string& name, SceneObject* parent, const std::string& s, int size) {
    SceneObject* o = SceneObject::Create(name, parent);
    Place(o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* t = o->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = kTextColor;
    t->alignment = TextAnchor::MiddleCenter;
    // Lets the pointer through to the button under a label.
    t->raycastTarget = false;
    return t;
}

// The caller has to place the button; its label fills it. textOut hands out the label for a text
// that changes later, as in the table's cells.
Button* ControlMapper::MakeButton(const std::string& name, SceneObject* parent, const std::string& label,
                                  Ref<Text>* textOut) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->AddComponent<RectTransform>();
    Image* img = Fill(o, Color::white(), true);
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = img;
    b->colors.normalColor = kCell;
    b->colors.highlightedColor = Color{0.32f, 0.46f, 0.76f, 1};
    b->colors.selectedColor = kAccent;
    b->colors.pressedColor = Color{0.85f, 0.62f, 0.12f, 1};
    Text* t = MakeText(name + "Text", o, label, 30);
    if (textOut) *textOut = t;
    return b;
}

// Returns the box, for the caller to put its buttons in, while holder gets the shade around it:
// switching holder on or off takes the whole popup along.
SceneObject* ControlMapper::Popup(const std::string& name, Ref<SceneObject>& holder, Ref<Text>& title,
                                  Ref<Text>& body) {
    SceneObject* shade = SceneObject::Create(name, panel_.get());
    Place(shade, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Fill(shade, kShade, false);  // takes the pointer, so the table behind cannot be clicked
    SceneObject* box = SceneObject::Create(name + "Box", shade);
    auto* rt = box->AddComponent<RectTransform>();
    // Needs layout_ to be set already. A window 1040 wide gives the full 1000, one 720 wide gives
    // 680.
    rt->SetSizeDelta({std::min(1000.0f, layout_.width - 2 * kMargin), 420});
    Fill(box, kWindow, true);
    SceneObject* titleObj = SceneObject::Create(name + "Title", box);
    title = MakeText(name + "TitleText", titleObj, "", 44);
    title->color = kAccent;
    // A band from 20 to 110 below the top of the box.
    Place(titleObj, {0, 1}, {1, 1}, {30, -110}, {-30, -20});
    SceneObject* bodyObj = SceneObject::Create(name + "Body", box);
    body = MakeText(name + "BodyText", bodyObj, "", 32);
    // Leaves 130 free at the bottom for the buttons and 120 at the top for the title.
    Place(bodyObj, {0, 0}, {1, 1}, {50, 130}, {-50, -120});
    holder = shade;
    shade->SetActive(false);
    return box;
}

// Makes the whole panel and leaves it hidden. The order matters: the size decides layout_ and
// rowHeight_, which the later parts and the popups read. The table stays empty here; BuildRows
// fills content_.
void ControlMapper::Build() {
    // The category tabs below come from the manager, so it has to be ready.
    if (!InputManager::Get().isReady()) InputManager::Get().Init();
    SceneObject* self = sceneObject();
    if (!self->GetComponent<RectTransform>()) Place(self, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    SceneObject* panel = SceneObject::Create("controlMapperPanel", self);
    Place(panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Fill(panel, kShade, false);
    panel_ = panel;

    // The table's columns from the room there is; the texts keep their size, so they stay legible.
    builtFor_ = AvailableSize();
    layout_ = {};
    // Under 1600 the wide table and its margins do not fit, and each action name moves above its
    // cells. A width of 0 is an unknown size and gets the wide table.
    if (builtFor_.x > 0 && builtFor_.x < kWideWidth + 2 * kMargin) {
        Layout& l = layout_;
        l.stacked = true;
        l.width = builtFor_.x - 2 * kMargin;
        l.height = std::min(kTallestHeight, builtFor_.y - 2 * kMargin);
        l.rowWidth = l.width - 2 * kRowLeft - kScrollbarWidth;
        l.cellLeft = 16;
        // Four cells share what three gaps leave. With 1080 of room the window is 1040, a row 1040
        // - 40 - 34 = 966, and a cell (966 - 32 - 36) / 4 = 224.5.
        l.cellWidth = (l.rowWidth - 2 * l.cellLeft - 3 * kGap) / 4;
        // Of a row's 118 the name takes the top 52, and the cells get 118 - 10 - 52 = 56.
        l.cellTop = 52;
        l.listTop = 260;
        rowHeight_ = 118;
    } else {
        // In the wide layout only the height adapts: 900 of room gives a window of 860, and more
        // than 1020 stays at 980.
        layout_.height = builtFor_.y > 0 ? std::min(kWideHeight, builtFor_.y - 2 * kMargin) : kWideHeight;
        rowHeight_ = 58;
    }
    const float width = layout_.width, height = layout_.height;

    SceneObject* window = SceneObject::Create("controlMapperWindow", panel);
    window->AddComponent<RectTransform>()->SetSizeDelta({width, height});
    Fill(window, kWindow, true);

    SceneObject* title = SceneObject::Create("controlMapperTitle", window);
    TopLeft(title, 40, 24, layout_.stacked ? width - 80 : 700, 80);
    titleText_ = MakeText("controlMapperTitleText", title, Label("screen.title", "Controls"), 56);
    titleText_->alignment = TextAnchor::MiddleLeft;
    titleText_->color = kAccent;

    // Category tabs, top right; on a narrow screen, a line of their own under the title.
    tabs_.clear();
    auto& cats = InputManager::Get().mapCategories();
    // Stacked tabs share the line: a window of 1040 with 5 categories gives (960 - 40) / 5 = 184
    // each. The test for an empty list prevents a division by zero and an unsigned size() - 1 that
    // wraps.
    const float tabWidth = layout_.stacked && !cats.empty()
                               ? std::min(250.0f, (width - 80 - 10 * float(cats.size() - 1)) / float(cats.size()))
                               : 250;
    const float tabTop = layout_.stacked ? 120 : 34;
    // Starts at the right end, since the loop walks the categories backwards and takes a tab's
    // width off before placing it. Stacked with 5 tabs of 184, x starts at 1010, the last tab
    // lands at 816 and the first at 40.
    float x = layout_.stacked ? 40 + float(cats.size()) * (tabWidth + 10) : width - 40;
    for (auto it = cats.rbegin(); it != cats.rend(); ++it) {
        std::string name;
        // When the language lookup throws, the category's own name serves, so a gap in the
        // language data does not stop the build.
        try {
            name = language_->GetMapCategoryName(it->id);
        } catch (const std::exception&) {
            name = it->name;
        }
        x -= tabWidth + 10;
        Button* tab = MakeButton("controlMapperTab_" + it->name, window, name);
        TopLeft(tab->sceneObject(), x, tabTop, tabWidth, 64);
        std::string catName = it->name;
        tab->onClick.AddListener([this, catName] { ShowCategory(catName); });
        // Put in front to undo the backward walk: BuildRows matches tabs_ to the categories by
        // index.
        tabs_.insert(tabs_.begin(), tab);
    }

    // Column headings, over the cells; stacked, the action names need none.
    const Layout& l = layout_;
    SceneObject* head = SceneObject::Create("controlMapperHeadings", window);
    TopLeft(head, 0, l.listTop - 60, width, 50);
    auto heading = [&](const std::string& name, const std::string& s, float hx, float w) {
        SceneObject* o = SceneObject::Create(name, head);
        TopLeft(o, hx, 0, w, 50);
        Text* t = MakeText(name + "Text", o, s, 30);
        t->color = kDim;
        return t;
    };
    if (!l.stacked)
        heading("controlMapperActionColumn", Label("screen.actionColumn", "Action"), kRowLeft + 24, kActionWidth)
            ->alignment = TextAnchor::MiddleLeft;
    // The same steps as the cells in BuildRows, so headings stay above their columns; a change to
    // kColumns has to be repeated here. The keyboard heading spans its two slots and the gap
    // between them.
    float cx = kRowLeft + l.cellLeft;
    heading("controlMapperKeyboardColumn", Label("screen.keyboardColumn", "Keyboard"), cx, 2 * l.cellWidth + kGap);
    cx += 2 * (l.cellWidth + kGap);
    heading("controlMapperMouseColumn", Label("screen.mouseColumn", "Mouse"), cx, l.cellWidth);
    cx += l.cellWidth + kGap;
    heading("controlMapperControllerColumn", Label("screen.controllerColumn", "Controller"), cx, l.cellWidth);

    // The scrolling table.
    SceneObject* view = SceneObject::Create("controlMapperViewport", window);
    // The 130 under the list is room for the bottom buttons, which reach up to 110.
    viewHeight_ = height - l.listTop - 130;
    TopLeft(view, 0, l.listTop, width, viewHeight_);
    // The mask takes its shape from this image; showMaskGraphic keeps the white itself off the
    // screen.
    Fill(view, Color{1, 1, 1, 1}, false);
    view->AddComponent<Mask>()->showMaskGraphic = false;
    SceneObject* content = SceneObject::Create("controlMapperContent", view);
    // The height is provisional: BuildRows sets it from the number of rows.
    TopLeft(content, 0, 0, width, 100);
    content_ = content;
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    scroll->scrollSensitivity = rowHeight_;
    // A scrollbar beside the table: the rows below the window are in reach of the mouse too.
    SceneObject* track = SceneObject::Create("controlMapperScrollbar", window);
    TopLeft(track, width - kScrollbarWidth, l.listTop, 18, viewHeight_);
    Fill(track, kShade, true);
    SceneObject* handle = SceneObject::Create("controlMapperScrollHandle", track);
    Place(handle, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The pointer goes through the handle to the track, which carries the Scrollbar.
    Fill(handle, kAccent, true)->raycastTarget = false;
    auto* bar = track->AddComponent<Scrollbar>();
    bar->handleRect = handle->GetComponent<RectTransform>();
    bar->direction = Scrollbar::Direction::BottomToTop;
    bar->navigation.mode = Navigation::Mode::None;  // the keys move through the rows, the list follows
    scroll->verticalScrollbar = bar;

    // Bottom buttons.
    defaultsButton_ = MakeButton("controlMapperDefaultsBtn", window, Label("screen.restoreDefaults", "Defaults"));
    // Tied to the bottom left corner, as Done is to the bottom right, so both stay in place at any
    // window size.
    Place(defaultsButton_->sceneObject(), {0, 0}, {0, 0}, {40, 30}, {360, 110});
    defaultsButton_->onClick.AddListener([this] { AskRestoreDefaults(); });
    doneButton_ = MakeButton("controlMapperDoneBtn", window, Label("screen.done", "Done"));
    Place(doneButton_->sceneObject(), {1, 0}, {1, 0}, {-360, 30}, {-40, 110});
    doneButton_->onClick.AddListener([this] { Close(); });

    // Press-to-bind.
    SceneObject* box = Popup("controlMapperListen", listenPopup_, listenTitle_, listenBody_);
    SceneObject* cd = SceneObject::Create("controlMapperCountdown", box);
    // Empty here, because Update writes the remaining seconds on each frame of listening.
    countdownText_ = MakeText("controlMapperCountdownText", cd, "", 28);
    countdownText_->color = kDim;
    Place(cd, {0, 0}, {1, 0}, {40, 110}, {-40, 160});
    listenRemove_ = MakeButton("controlMapperListenRemoveBtn", box, Label("screen.remove", "Remove"));
    Place(listenRemove_->sceneObject(), {0.5f, 0}, {0.5f, 0}, {-330, 25}, {-20, 100});
    listenRemove_->onClick.AddListener([this] { RemoveListenedBinding(); });
    listenCancel_ = MakeButton("controlMapperListenCancelBtn", box, Label("screen.cancel", "Cancel"));
    Place(listenCancel_->sceneObject(), {0.5f, 0}, {0.5f, 0}, {20, 25}, {330, 100});
    listenCancel_->onClick.AddListener([this] { CancelListening(); });

    // Title and body stay empty until OfferBinding names the element and the actions in them.
    box = Popup("controlMapperConflict", conflictPopup_, conflictTitle_, conflictBody_);
    conflictReplace_ = MakeButton("controlMapperConflictReplaceBtn", box, Label("screen.replace", "Replace"));
    Place(conflictReplace_->sceneObject(), {0.5f, 0}, {0.5f, 0}, {-330, 25}, {-20, 100});
    conflictReplace_->onClick.AddListener([this] { ConfirmConflict(true); });
    conflictCancel_ = MakeButton("controlMapperConflictCancelBtn", box, Label("screen.cancel", "Cancel"));
    Place(conflictCancel_->sceneObject(), {0.5f, 0}, {0.5f, 0}, {20, 25}, {330, 100});
    conflictCancel_->onClick.AddListener([this] { ConfirmConflict(false); });

    box = Popup("controlMapperDefaults", defaultsPopup_, defaultsTitle_, defaultsBody_);
    // This question has no arguments, so its texts can be set once, here.
    defaultsTitle_->text = Label("screen.restoreDefaultsTitle", "Default controls");
    defaultsBody_->text = Label("screen.restoreDefaultsQuestion", "Reset all controls to their defaults?");
    defaultsYes_ = MakeButton("controlMapperDefaultsYesBtn", box, Label("screen.yes", "Yes"));
    Place(defaultsYes_->sceneObject(), {0.5f, 0}, {0.5f, 0}, {-330, 25}, {-20, 100});
    defaultsYes_->onClick.AddListener([this] { ConfirmRestoreDefaults(true); });
    defaultsNo_ = MakeButton("controlMapperDefaultsNoBtn", box, Label("screen.no", "No"));
    Place(defaultsNo_->sceneObject(), {0.5f, 0}, {0.5f, 0}, {20, 25}, {330, 100});
    defaultsNo_->onClick.AddListener([this] { ConfirmRestoreDefaults(false); });

    // Open and Rebuild switch the panel on; until then isOpen is false.
    panel->SetActive(false);
}

// An unknown name changes nothing. On a closed screen the choice is only stored, and the next Open
// builds its rows from it.
void ControlMapper::ShowCategory(const std::string& categoryName) {
    if (!InputManager::Get().GetMapCategory(categoryName)) return;
    // Has to come before category_ changes: a running edit looks its map up by category_ and would
    // write into the new category.
    CancelListening();
    category_ = categoryName;
    if (isOpen()) {
        BuildRows();
        Select(cells_.empty() ? doneButton_.get() : cells_.front().button.get());
    }
}

// Makes rows and cells anew for category_. A button action gives one row and an axis action two,
// the positive side first. The old buttons are destroyed, so a caller has to end listening before
// and select a button afterwards.
void ControlMapper::BuildRows() {
    SceneObject* content = content_.get();
    while (content->childCount() > 0) Scene::DestroyImmediate(content->GetChild(0));
    // Cells hold an index into rows_, so the two are cleared and filled together.
    rows_.clear();
    cells_.clear();
    const InputMapCategory* cat = InputManager::Get().GetMapCategory(category_);
    for (auto& a : InputManager::Get().actions()) {
        // A category that does not exist gives an empty table.
        if (!cat || a.categoryId != cat->id || !a.userAssignable) continue;
        rows_.push_back({a.id, Pole::Positive});
        if (a.type == InputActionType::Axis) rows_.push_back({a.id, Pole::Negative});
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        const std::string& an = InputManager::Get().GetAction(r.actionId)->name;
        // Keeps the object names of an axis action's two rows apart.
        std::string tag = an + (r.side == Pole::Positive ? "_+" : "_-");
        SceneObject* row = SceneObject::Create("controlMapperRow_" + tag, content);
        // A row is 6 lower than its step, which leaves a gap below it: at a height of 58, row 3
        // starts at 174 and is 52 high.
        TopLeft(row, kRowLeft, float(i) * rowHeight_, layout_.rowWidth, rowHeight_ - 6);
        Fill(row, i % 2 ? kRowB : kRowA, true)->raycastTarget = false;
        SceneObject* name = SceneObject::Create("controlMapperActionName", row);
        if (layout_.stacked)
            TopLeft(name, 24, 0, layout_.rowWidth - 48, layout_.cellTop);
        else
            TopLeft(name, 24, 0, kActionWidth - 10, rowHeight_ - 6);
        Text* t = MakeText("controlMapperActionNameText", name, ActionSideName(r.actionId, r.side), 30);
        t->alignment = TextAnchor::MiddleLeft;
        float cx = layout_.cellLeft;
        for (auto& col : kColumns) {
            Ref<Text> text;
            Button* b = MakeButton("controlMapperCell_" + tag + "_" + col.key, row, "", &text);
            TopLeft(b->sceneObject(), cx, layout_.cellTop, layout_.cellWidth, rowHeight_ - 10 - layout_.cellTop);
            text->fontSize = 26;
            Cell c{i, col.type, col.slot, b, text};
            // The listener gets copies, since rows_ is refilled while the screen lives and a
            // reference into it would dangle.
            int action = r.actionId;
            Pole side = r.side;
            ControllerType type = col.type;
            int slot = col.slot;
            b->onClick.AddListener([this, action, side, type, slot] { BeginListening(action, side, type, slot); });
            cells_.push_back(c);
            cx += layout_.cellWidth + kGap;
        }
    }
    auto* rt = content->GetComponent<RectTransform>();
    // This height sets how far the list scrolls: 20 rows of 58 make 1160. The position goes back
    // to the top for the new rows.
    rt->SetSizeDelta({layout_.width, float(rows_.size()) * rowHeight_});
    rt->SetAnchoredPosition({0, 0});
    // The bounds check covers a category list that has become shorter since Build.
    for (size_t i = 0; i < tabs_.size(); ++i) {
        bool current =
            i < InputManager::Get().mapCategories().size() && InputManager::Get().mapCategories()[i].name == category_;
        tabs_[i]->colors.normalColor = current ? Color{0.55f, 0.45f, 0.18f, 1} : kCell;
    }
    // The cells were made with empty texts.
    Refresh();
}

// A button action has one name, while an axis action has one for each direction. The action has to
// exist, as it is used unchecked.
std::string ControlMapper::ActionSideName(int actionId, Pole side) const {
    const InputAction* a = InputManager::Get().GetAction(actionId);
    AxisRange range = a->type == InputActionType::Button ? AxisRange::Full
                      : side == Pole::Positive           ? AxisRange::Positive
                                                         : AxisRange::Negative;
    return language_->GetActionName(actionId, range);
}

// Gives slots their meaning: slot n is entry n of this list, in the map's order, paired with the
// part of the element that the row shows. The pointers lead into the map, so they are good only
// until it changes; code that edits the map copies an entry first.
std::vector<std::pair<const ActionElementMap*, AxisRange>> ControlMapper::Bindings(int actionId, Pole side,
                                                                                   ControllerType type) const {
    std::vector<std::pair<const ActionElementMap*, AxisRange>> out;
    Player* p = InputManager::GetPlayer(playerId);
    const ControllerMap* map = p ? std::as_const(*p).GetMap(type, category_) : nullptr;
    // Without a player or a map the cells read as unassigned.
    if (!map) return out;
    const InputAction* a = InputManager::Get().GetAction(actionId);
    bool axisAction = a && a->type == InputActionType::Axis;
    for (auto& m : map->AllMaps()) {
        if (m.actionId != actionId) continue;
        // With a Positive contribution the positive row shows the positive half of the axis and
        // the negative row the negative half. With a Negative contribution, an inverted axis, the
        // halves swap rows.
        if (m.elementType == ElementType::Axis && m.axisRange == AxisRange::Full && axisAction) {
            // A whole axis drives both sides: each row shows its half.
            out.emplace_back(&m, (side == m.axisContribution) ? AxisRange::Positive : AxisRange::Negative);
        } else if (m.axisContribution == side || !axisAction) {
            // A button action has a single row, so its bindings are listed whatever their
            // contribution says. The range matters for axis elements only.
            out.emplace_back(&m, m.elementType == ElementType::Axis ? m.axisRange : AxisRange::Full);
        }
    }
    return out;
}

std::string ControlMapper::ElementName(const ActionElementMap& m, AxisRange range) const {
    try {
        // A key is named from its whole element map; other devices go by identifier and range, so
        // that half an axis can have its own name.
        if (m.controllerType == ControllerType::Keyboard) return language_->GetElementIdentifierName(&m);
        return language_->GetElementIdentifierName(m.controllerType, m.elementIdentifierId, range);
    } catch (const std::exception&) {
        // The name kept in the binding serves when the lookup throws.
        return m.elementIdentifierName;
    }
}

std::string ControlMapper::CellText(int actionId, Pole side, ControllerType type, int slot) const {
    auto b = Bindings(actionId, side, type);
    // A slot past the end is an empty cell: with one key bound, slot 1 shows the unassigned label.
    if (slot < 0 || slot >= int(b.size())) return Label("screen.unassigned", "-");
    return ElementName(*b[size_t(slot)].first, b[size_t(slot)].second);
}

// Goes through the whole table, because one change can move others: once the key in slot 0 is
// removed, the key of slot 1 becomes entry 0 and shows there.
void ControlMapper::Refresh() {
    for (auto& c : cells_) {
        const Row& r = rows_[c.row];
        if (c.text) c.text->text = CellText(r.actionId, r.side, c.type, c.slot);
    }
}

// Opens press-to-bind for one cell; from here until CancelListening, Update polls the device of
// that type. Does nothing on a closed screen or for an unknown action.
void ControlMapper::BeginListening(int actionId, Pole side, ControllerType type, int slot) {
    if (!isOpen() || !InputManager::Get().GetAction(actionId)) return;
    // Clears what an earlier edit left, such as its pending binding and conflicts.
    listening_ = {};
    listening_.active = true;
    listening_.actionId = actionId;
    listening_.side = side;
    listening_.type = type;
    listening_.slot = slot;
    listening_.startedAt = Time::realtimeSinceStartup;
    listening_.startedFrame = Time::frameCount;
    returnTo_.reset();
    // Finds the button that gets the selection back afterwards. Without a match returnTo_ stays
    // empty, and Done gets it.
    for (auto& c : cells_) {
        const Row& r = rows_[c.row];
        if (r.actionId == actionId && r.side == side && c.type == type && c.slot == slot) returnTo_ = c.button;
    }
    std::string action = ActionSideName(actionId, side);
    listenTitle_->text = Label("screen.pressButtonTitle", "New binding");
    const char* key = type == ControllerType::Keyboard ? "screen.pressKeyPrompt"
                      : type == ControllerType::Mouse  ? "screen.pressMousePrompt"
                                                       : "screen.pressButtonPrompt";
    listenBody_->text = Format(Label(key, "Press a key or button for \"{0}\""), {action});
    // Listening goes on without a pad; the extra line only says why no press arrives.
    if (type == ControllerType::Joystick && InputManager::GetPlayer(playerId) &&
        InputManager::GetPlayer(playerId)->joystickCount() == 0)
        listenBody_->text += "\n" + Label("screen.noController", "No controller connected");
    listenPopup_->SetActive(true);
    // Nothing selected, so a pad's confirm button is taken as the new binding rather than pressing a button.
    Select(nullptr);
}

// The common end of an edit, whether dropped, removed or applied. With no edit active it returns
// at once and leaves the selection alone, so callers need not check first.
void ControlMapper::CancelListening() {
    if (!listening_.active) return;
    listening_.active = false;
    if (listenPopup_) listenPopup_->SetActive(false);
    if (conflictPopup_) conflictPopup_->SetActive(false);
    Select(returnTo_ ? returnTo_.get() : doneButton_.get());
}

void ControlMapper::RemoveListenedBinding() {
    if (!listening_.active) return;
    Player* p = InputManager::GetPlayer(playerId);
    ControllerMap* map = p ? p->GetMap(listening_.type, category_) : nullptr;
    auto b = Bindings(listening_.actionId, listening_.side, listening_.type);
    // An empty slot has nothing to remove, and the popup just closes.
    if (map && listening_.slot < int(b.size())) {
        // A copy, because the pointer leads into the map that is about to change.
        ActionElementMap old = *b[size_t(listening_.slot)].first;
        // The half this row does not show. It is used below only when a whole axis was bound.
        AxisRange kept =
            b[size_t(listening_.slot)].second == AxisRange::Positive ? AxisRange::Negative : AxisRange::Positive;
        map->DeleteElementMap(old.id);
        // A whole axis loses only the half this row shows.
        if (old.elementType == ElementType::Axis && old.axisRange == AxisRange::Full &&
            InputManager::Get().GetAction(old.actionId)->type == InputActionType::Axis) {
            old.id = 0;
            old.axisRange = kept;
            // The kept half goes on driving the other side. For an inverted axis, the positive row
            // shows the negative half, so removing it keeps the positive half with a Negative
            // contribution, as it worked before.
            old.axisContribution = listening_.side == Pole::Positive ? Pole::Negative : Pole::Positive;
            map->ReplaceOrCreateElementMap(old);
        }
        InputManager::Get().SaveUserMaps();
    }
    CancelListening();
    Refresh();
}

// Fits a pressed element to the action and side being edited, looks for other uses of it in the
// same map, then applies it or asks. An element of another device type, or one without an
// identifier, is ignored and listening goes on.
void ControlMapper::OfferBinding(const ActionElementMap& element) {
    if (!listening_.active || element.controllerType != listening_.type) return;
    const InputAction* a = InputManager::Get().GetAction(listening_.actionId);
    const ElementIdentifier* e = ElementIdentifiers::Find(element.controllerType, element.elementIdentifierId);
    if (!a || !e) return;
    ActionElementMap m = element;
    m.id = 0;
    m.actionId = a->id;
    m.actionName = a->name;
    m.axisContribution = listening_.side;
    // An element without a negative name has one direction only, so it is bound as a whole.
    if (m.elementType == ElementType::Axis && e->negativeName.empty()) m.axisRange = AxisRange::Full;  // a trigger
    // Kept for Apply, which may run some frames later, once the conflict question is answered.
    listening_.pending = m;

    Player* p = InputManager::GetPlayer(playerId);
    ControllerMap* map = p ? p->GetMap(listening_.type, category_) : nullptr;
    if (!map) return CancelListening();
    auto current = Bindings(listening_.actionId, listening_.side, listening_.type);
    // The binding in this slot is about to be replaced, so it is no conflict. -1 stands for an
    // empty slot.
    int replacing = listening_.slot < int(current.size()) ? current[size_t(listening_.slot)].first->id : -1;
    listening_.conflicts.clear();
    std::string other;
    for (const ActionElementMap* c : map->ElementMapsWithElement(m)) {
        if (c->id == replacing) continue;
        // The same element already on this very side: nothing to do but close.
        if (c->actionId == m.actionId &&
            (c->axisContribution == m.axisContribution || c->axisRange == AxisRange::Full)) {
            // With A in slot 0, pressing A for slot 1 ends here and adds no second entry.
            if (c->elementType == ElementType::Button || c->axisRange == m.axisRange) return CancelListening();
        }
        listening_.conflicts.push_back(c->id);
        // The question names the first other use only, while Replace deletes all the conflicts
        // collected.
        if (other.empty()) other = ActionSideName(c->actionId, c->axisContribution);
    }
    if (listening_.conflicts.empty()) return Apply();
    // listening_.active stays true, because ConfirmConflict needs the pending binding and the
    // conflicts. Update does not poll while the question is up.
    listenPopup_->SetActive(false);
    conflictTitle_->text = Label("screen.conflictTitle", "Already in use");
    conflictBody_->text =
        Format(Label("screen.conflictQuestion", "{0} is already used for \"{1}\". Use it for \"{2}\" instead?"),
               {ElementName(m, m.axisRange), other, ActionSideName(m.actionId, m.axisContribution)});
    conflictPopup_->SetActive(true);
    // Cancel is preselected, so pressing confirm once too often changes nothing.
    Select(conflictCancel_.get());
}

// Ends the edit on a no. On a yes the other uses are deleted before Apply adds the new one, so
// they no longer hold the element.
void ControlMapper::ConfirmConflict(bool replace) {
    if (!listening_.active) return;
    if (!replace) return CancelListening();
    Player* p = InputManager::GetPlayer(playerId);
    if (ControllerMap* map = p ? p->GetMap(listening_.type, category_) : nullptr)
        for (int id : listening_.conflicts) map->DeleteElementMap(id);
    Apply();
}

// Writes the pending binding into the edited slot, saves and ends listening. It reads Bindings
// again instead of taking earlier results, since ConfirmConflict may have deleted entries in
// between.
void ControlMapper::Apply() {
    Player* p = InputManager::GetPlayer(playerId);
    ControllerMap* map = p ? p->GetMap(listening_.type, category_) : nullptr;
    if (!map) return CancelListening();
    auto current = Bindings(listening_.actionId, listening_.side, listening_.type);
    ActionElementMap m = listening_.pending;
    // A slot past the end has nothing to replace: the pending binding goes in with id 0, as a new
    // entry.
    if (listening_.slot < int(current.size())) {
        ActionElementMap old = *current[size_t(listening_.slot)].first;
        if (old.elementType == ElementType::Axis && old.axisRange == AxisRange::Full &&
            InputManager::Get().GetAction(old.actionId)->type == InputActionType::Axis) {
            // A whole axis drove both sides: keep the other side on its half.
            AxisRange shown = current[size_t(listening_.slot)].second;
            // Say a whole stick axis drove both sides and a button is now bound on the positive
            // row: the old entry keeps its id and becomes the negative half with a Negative
            // contribution, and the button is added beside it.
            old.axisRange = shown == AxisRange::Positive ? AxisRange::Negative : AxisRange::Positive;
            old.axisContribution = listening_.side == Pole::Positive ? Pole::Negative : Pole::Positive;
            map->ReplaceOrCreateElementMap(old);
        } else {
            m.id = old.id;  // takes the slot's place in the list
        }
    }
    map->ReplaceOrCreateElementMap(m);
    // Each change is saved as it is made, so nothing waits for Done.
    InputManager::Get().SaveUserMaps();
    CancelListening();
    Refresh();
}

// Ends a running edit first, so that its popup does not stay up with this one. No is preselected,
// as the harmless answer.
void ControlMapper::AskRestoreDefaults() {
    if (!isOpen()) return;
    CancelListening();
    defaultsPopup_->SetActive(true);
    Select(defaultsNo_.get());
}

void ControlMapper::ConfirmRestoreDefaults(bool yes) {
    // An answer counts only while the question is up.
    if (!isRestoreDefaultsShown()) return;
    defaultsPopup_->SetActive(false);
    if (yes)
        if (Player* p = InputManager::GetPlayer(playerId)) {
            InputManager::Get().RestoreDefaultMaps(*p);
            InputManager::Get().SaveUserMaps();
            // The rows stay the same; only the texts have to follow the restored maps.
            Refresh();
        }
    // Back to the button that opened the question, whatever the answer.
    Select(defaultsButton_.get());
}

// Scrolls the list by the least amount that brings the row of the selected cell into view. A
// selected tab or bottom button matches no cell and scrolls nothing.
void ControlMapper::KeepSelectionVisible() {
    EventSystem* es = EventSystem::current();
    SceneObject* sel = es ? es->currentSelectedGameObject() : nullptr;
    // Only when the selection moves: between moves, the wheel and the scrollbar scroll freely.
    if (!sel || sel == keptVisible_.get()) return;
    keptVisible_ = sel;
    for (auto& c : cells_) {
        if (c.button.get() != sel->GetComponent<Button>()) continue;
        auto* rt = content_->GetComponent<RectTransform>();
        // The content hangs from the top of the view, so its y is the distance scrolled down.
        float s = rt->anchoredPosition().y;
        float top = float(c.row) * rowHeight_, bottom = top + rowHeight_;
        // 0 when the rows all fit, which pins the list to the top.
        float maxS = std::max(0.0f, float(rows_.size()) * rowHeight_ - viewHeight_);
        // The row is in view when s lies between these bounds, which needs a view at least one row
        // high. In a view of 590, row 12 at a height of 58 spans 696 to 754, so s has to be 164 to
        // 696: an s of 300 stays, an s of 100 becomes 164.
        s = std::clamp(s, bottom - viewHeight_, top);
        rt->SetAnchoredPosition({0, std::clamp(s, 0.0f, maxS)});
        return;
    }
}

// Runs one frame of the screen. Without an edit it handles the cancel press and the selection;
// during one it counts down and polls the device. The size check comes first and also runs on a
// closed screen, so the next Open finds a panel that fits.
void ControlMapper::Update() {
    if (panel_ && AvailableSize() != builtFor_) Rebuild();  // a resized window or a turned phone
    if (!isOpen()) return;
    const bool cancel = Input::GetKeyDown(Keys::Escape) || CancelPressed();
    if (!listening_.active) {
        if (cancel && isConflictShown()) return ConfirmConflict(false);
        // The question takes the cancel press, and the return keeps that same press from closing
        // the screen as well.
        if (cancel && isRestoreDefaultsShown()) return ConfirmRestoreDefaults(false);
        if (isConflictShown() || isRestoreDefaultsShown()) return;
        // Escape, and the cancel action (Backspace, a pad's back button), leave the screen as Done does.
        if (cancel) return Close();
        // The screen keeps a selection so a gamepad always has somewhere to start.
        if (EventSystem* es = EventSystem::current(); es && !es->currentSelectedGameObject()) Select(doneButton_.get());
        KeepSelectionVisible();
        return;
    }
    if (isConflictShown()) return;
    double left = listenSeconds - (Time::realtimeSinceStartup - listening_.startedAt);
    // Rounded up: 4.2 s left shows as 5, and 0 appears only as the time runs out.
    countdownText_->text =
        Format(Label("screen.countdown", "Cancelling in {0} s"), {std::to_string(int(std::ceil(std::max(left, 0.0))))});
    // Escape ends listening here, before the poll, so it cannot be bound. The cancel action is not
    // looked at, which leaves its key and pad button free to be bound.
    if (left <= 0 || Input::GetKeyDown(Keys::Escape)) return CancelListening();
    if (Time::frameCount <= listening_.startedFrame) return;  // the press that opened this is not the answer
    ActionElementMap polled;
    // Nothing pressed yet: listening goes on into the next frame.
    if (!InputManager::Get().PollForFirstElementDown(listening_.type, polled)) return;
    if (listening_.type == ControllerType::Mouse) {
        // Movement is not offered (the pointer moves to click); clicks on the popup's own buttons are theirs.
        if (polled.elementIdentifierId <= 1) return;
        Vector2 p = Input::mousePosition();
        for (Button* b : {listenCancel_.get(), listenRemove_.get()})
            if (b && b->rectTransform()->ContainsScreenPoint(p)) return;
    }
    OfferBinding(polled);
}

}  // namespace engine
