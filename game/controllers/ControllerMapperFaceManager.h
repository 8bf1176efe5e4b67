#pragma once
// The buttons to press, drawn as they look on the controller in the player's hands. Watches which controller the
// player used last, tells its kind from its hardware-type identifier, loads that kind's pictures from the
// controller_prompts bundle and puts them on every prompt (the OK and cancel buttons of the panels, the category
// arrows, the in-level action hints) and on the controls diagram, which it rearranges and tints like the real
// pad. The keyboard and the mouse get their key and button pictures instead.
//
// A panel built later registers its prompt images with RegisterPrompt: they show the current pictures at once
// and follow every change of controller.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/remap/ControlMapper.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/controllers/ControllerMapperJoystickElementsIdentifiersEnum.h"
#include "game/controllers/ControllerMapperTypesAndJoysticksEnum.h"
#include "game/controllers/ControlsTemplateUI.h"
#include "game/core/base/Singleton.h"

namespace engine {
class Controller;
class Player;
class SceneObject;
}  // namespace engine

namespace Korvane::Tessalon {

class ControllerMapperFaceManager : public Singleton<ControllerMapperFaceManager> {
public:
    using Kind = ControllerMapperTypesAndJoysticksEnum;
    using Element = ControllerMapperJoystickElementsIdentifiersEnum;
    enum class PromptRole { Submit, Cancel, PreviousCategory, NextCategory };

    int playerId = 0;
    engine::Player* player = nullptr;
    engine::Controller* currentController = nullptr;
    Kind currentKind = Kind::Unknown_Controller;
    std::shared_ptr<engine::AssetBundle> controllerPromptsBundle;

    // The controls diagram.
    engine::Ref<engine::Image> bodyFront, bodyTop, leftShoulderFront, rightShoulderFront, leftShoulderTop,
        rightShoulderTop, leftTrigger, rightTrigger, actionBottomRow1, actionBottomRow2, actionTopRow1, actionTopRow2,
        leftStickButton, rightStickButton, dpad, dpadHelp, dpadUp, dpadRight, dpadDown, dpadLeft, center1, center2,
        center3;
    engine::Ref<engine::RectTransform> leftStickParentThatCanMove, dpadParentThatCanMove;
    // Diagram pictures that are the same for every pad (its top side, the shoulder housings, the glow of a lit
    // element), by picture name: loaded once at start-up.
    std::vector<std::pair<std::string, engine::Ref<engine::Image>>> diagramPictures;

    // The player, the bundle, then one per distinct diagram picture.
    int GetInitialLoadingEventsNumber() const { return 2 + int(DiagramPictureNames().size()); }

    // Prompt images by role: every panel's OK and cancel images, the category arrows (changeToLeftCategory and
    // changeToRightCategory are the arsenal's).
    std::vector<engine::Ref<engine::Image>> submitImages, cancelImages, previousCategoryImages, nextCategoryImages;
    // In-level hints: "Aim", "Dodge", "Fire", "Next Weapon", "Previous Weapon".
    engine::Ref<engine::Image> gamepadAimingBtn, gamepadDodgeBtn, gamepadSlashBtn, gamepadAimingNextBomb,
        gamepadAimingPreviousBomb;

    engine::Ref<engine::SceneObject> uiUnknownControllerPanel;
    engine::Ref<ControlsTemplateUI> controlsTemplateUI;
    engine::Ref<engine::ControlMapper> controlMapper;
    engine::Ref<engine::Button> controlMapperDoneBtn;

    // The current pad's pictures.
    std::shared_ptr<engine::Sprite> leftStickSprite, rightStickSprite, dpadSprite, dpadActiveSprite, leftShoulderSprite,
        rightShoulderSprite, leftTriggerSprite, rightTriggerSprite, actionBottomRow1Sprite, actionBottomRow2Sprite,
        actionTopRow1Sprite, actionTopRow2Sprite, center1Sprite, center2Sprite, center3Sprite, bodyFrontSprite;
    // Its four directions, for a prompt bound to one of them.
    std::array<std::shared_ptr<engine::Sprite>, 4> dpadDirectionSprites;  // up, down, left, right
    // Keyboard and mouse pictures, loaded once per run.
    std::shared_ptr<engine::Sprite> keyboardBackspaceSprite, keyboardEnterSprite, keyboardPreviousCategorySprite,
        keyboardNextCategorySprite, mouseBackspaceSprite, mouseEnterSprite, mousePreviousCategorySprite,
        mouseNextCategorySprite;

    bool isInitialized = false;
    bool isUpdatingGlyphs = false;

    // Set at construction.
    engine::Vector3 leftStickInitialPositionAtLeft{-175, 70, 0};
    engine::Vector3 dpadInitialPositionAtBottom{-80, 0, 0};
    engine::Color sn30gray{0.9f, 0.9f, 0.9f, 1};
    engine::Color sn30black{0.1f, 0.1f, 0.1f, 1};
    engine::Color switchProGrey{0.5f, 0.5f, 0.5f, 1};

    // Start it by name, "UpdateOnScreenGlyphs": one update runs at a time.
    engine::Routine UpdateOnScreenGlyphs(Kind controller);
    void UpdateOnScreenGlyphsWrapper();
    void UpdateGamepadBtnGlyphs(engine::Image* btn, Element identifier);
    void UpdatePartsColor(Kind controller);
    engine::Routine ChangeBodyParts(Kind controller);

    // Shows this controller from now on (a pad just plugged in); ForgetController: it is gone.
    void ShowController(engine::Controller* controller, Kind kind);
    void ForgetController(const engine::Controller* controller);
    // A prompt image of a panel: it shows the current picture of its role at once.
    void RegisterPrompt(PromptRole role, engine::Image* image);
    // The picture a role shows now (null before the first update).
    const std::shared_ptr<engine::Sprite>& PromptPicture(PromptRole role) const;

    // Keyboard, Mouse, or the kind of a pad from its hardware-type identifier.
    static Kind KindOf(const engine::Controller* controller);
    static const char* KindName(Kind kind);
    // What the automation's state reports: the controller and the pictures on screen.
    engine::OrderedJson StateJson() const;

    void Start() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    std::vector<std::string> DiagramPictureNames() const;
    engine::Routine StartUp();
    engine::Routine LoadSprite(std::string name, std::shared_ptr<engine::Sprite>* into);
    void ChooseController();
    void ShowOnRole(PromptRole role, const std::shared_ptr<engine::Sprite>& picture);
    // The cached picture a prompt of this element shows; null when such a prompt keeps its picture.
    const std::shared_ptr<engine::Sprite>* PictureFor(Element element) const;
    void ArrangeDiagram(Kind controller);
    // The hints with their actions.
    template <class Self>
    static auto Hints(Self& self) {
        using Image = decltype(&self.gamepadAimingBtn);
        return std::array<std::pair<const char*, Image>, 5>{{{"Aim", &self.gamepadAimingBtn},
                                                             {"Dodge", &self.gamepadDodgeBtn},
                                                             {"Fire", &self.gamepadSlashBtn},
                                                             {"Next Weapon", &self.gamepadAimingNextBomb},
                                                             {"Previous Weapon", &self.gamepadAimingPreviousBomb}}};
    }
    template <class Self>
    static auto& Images(Self& self, PromptRole role) {
        switch (role) {
            case PromptRole::Submit:
                return self.submitImages;
            case PromptRole::Cancel:
                return self.cancelImages;
            case PromptRole::PreviousCategory:
                return self.previousCategoryImages;
            case PromptRole::NextCategory:
                break;
        }
        return self.nextCategoryImages;
    }
    bool ControllerStillThere(const engine::Controller* controller) const;

    std::array<std::shared_ptr<engine::Sprite>, 4> rolePictures_;
    uint64_t mapsSeen_ = 0;
};

}  // namespace Korvane::Tessalon
