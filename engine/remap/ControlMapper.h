#pragma once
// The control-remapping screen: every action of a map category with its bindings on the keyboard (two slots),
// the mouse and the gamepad; press a cell, then the key or button to bind. A binding already used by another
// action of the category asks before it moves; Escape, the cancel button or a few seconds without input cancel.
// Changes are stored at once. Usable with the pointer and with a gamepad (automatic navigation, the selected row
// kept in view). Texts come from `language` (labels "screen.*", "action.*", "key.*", "mouse.*", "element.*").
// Put it on an object under a canvas.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/ActionElementMap.h"
#include "engine/input/InputLanguageData.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button;
class RectTransform;
class SceneObject;
class Text;

class ControlMapper : public Cloneable<ControlMapper> {
public:
    int playerId = 0;
    float listenSeconds = 5;                // a press-to-bind gives up after this long (real time)
    std::string cancelAction = "UICancel";  // with Escape, leaves the screen (or answers no to its question)
    UiEvent<> onScreenOpened, onScreenClosed;

    ControlMapper() = default;
    ControlMapper(const ControlMapper& o);

    void SetLanguage(std::shared_ptr<InputLanguageData> language);
    const InputLanguageData& language() const { return *language_; }

    void Open();
    void Close();
    bool isOpen() const;
    Button* doneButton() const { return doneButton_.get(); }
    const std::string& currentCategory() const { return category_; }
    void ShowCategory(const std::string& categoryName);

    // Press-to-bind for one cell: the action's side, a controller type and its slot.
    void BeginListening(int actionId, Pole side, ControllerType type, int slot);
    bool isListening() const { return listening_.active; }
    bool isConflictShown() const;
    bool isRestoreDefaultsShown() const;
    // Offered a binding while listening (what a press gives); may open the conflict question.
    void OfferBinding(const ActionElementMap& element);
    void CancelListening();
    void RemoveListenedBinding();
    void ConfirmConflict(bool replace);
    void AskRestoreDefaults();
    void ConfirmRestoreDefaults(bool yes);

    // Display text of a cell (what the screen shows), for the bindings of an action's side.
    std::string CellText(int actionId, Pole side, ControllerType type, int slot) const;

    void Start() override;  // builds the hidden screen, so doneButton() exists before the first Open
    void Update() override;
    void OnDestroy() override;

private:
    struct Row {
        int actionId;
        Pole side;
    };
    struct Cell {
        size_t row;
        ControllerType type;
        int slot;
        Ref<Button> button;
        Ref<Text> text;
    };
    struct Listening {
        bool active = false;
        int actionId = -1;
        Pole side = Pole::Positive;
        ControllerType type = ControllerType::Keyboard;
        int slot = 0;
        double startedAt = 0;
        int64_t startedFrame = 0;
        ActionElementMap pending;
        std::vector<int> conflicts;  // element-map ids in the same map
    };

    void Build();
    void Rebuild();  // the screen changed size: laid out again, open or not as it was
    Vector2 AvailableSize() const;
    void BuildRows();
    void Refresh();
    void KeepSelectionVisible();
    void Apply();
    void Select(Button* b);
    SceneObject* Popup(const std::string& name, Ref<SceneObject>& holder, Ref<Text>& title, Ref<Text>& body);
    Button* MakeButton(const std::string& name, SceneObject* parent, const std::string& label,
                       Ref<Text>* textOut = nullptr);
    Text* MakeText(const std::string& name, SceneObject* parent, const std::string& s, int size);
    // The bindings that drive an action's side, in map order, with the half of the element that does.
    std::vector<std::pair<const ActionElementMap*, AxisRange>> Bindings(int actionId, Pole side,
                                                                        ControllerType type) const;
    std::string Label(const std::string& key, const std::string& fallback) const;
    std::string ElementName(const ActionElementMap& m, AxisRange range) const;
    std::string ActionSideName(int actionId, Pole side) const;

    std::shared_ptr<InputLanguageData> language_ = std::make_shared<InputLanguageData>();
    std::string category_ = "Default";
    Ref<SceneObject> panel_, content_, listenPopup_, conflictPopup_, defaultsPopup_;
    Ref<Text> titleText_, listenTitle_, listenBody_, countdownText_, conflictTitle_, conflictBody_, defaultsTitle_,
        defaultsBody_;
    Ref<Button> doneButton_, defaultsButton_, listenCancel_, listenRemove_, conflictReplace_, conflictCancel_,
        defaultsYes_, defaultsNo_;
    std::vector<Ref<Button>> tabs_;
    std::vector<Row> rows_;
    std::vector<Cell> cells_;
    Listening listening_;
    Ref<Button> returnTo_;
    // Laid out from the room the parent gives: a narrow one (a portrait screen) puts each action's name above its
    // cells instead of beside them.
    struct Layout {
        float width = 1560, height = 980;
        bool stacked = false;
        float rowWidth = 1520, cellLeft = 452, cellWidth = 250, cellTop = 4, listTop = 180;
    };
    Layout layout_;
    Vector2 builtFor_{-1, -1};
    float rowHeight_ = 58, viewHeight_ = 600;
    Ref<SceneObject> keptVisible_;  // the selection the list last scrolled to
    bool CancelPressed() const;
};

}  // namespace engine
