#pragma once
// The frog's arsenal during play: the current weapon and its rate, the ammunition of each gun and bomb type, the
// five buttons of the weapons bar with their icons and counters, the bomb type, and the flight of a launched bomb.
// Also owns the ding of added ammunition and the looping saw-wheel sound.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/base/ArmeEnum.h"
#include "game/core/base/BombesEnum.h"
#include "game/core/base/Singleton.h"
#include "game/player/Arme.h"

namespace engine {
class Player;
}

namespace Korvane::Tessalon {

class MunitionsManager : public Singleton<MunitionsManager> {
public:
    static inline std::recursive_mutex syncLock;

    std::optional<Arme> CurrentWeapon;  // made at start-up when absent
    engine::Ref<engine::Button> uiBtnArme001, uiBtnArme002, uiBtnArme003, uiBtnArme004, uiBtnArme005;
    engine::Ref<engine::Image> uiIconBtnArme001, uiIconBtnArme002, uiIconBtnArme003, uiIconBtnArme004, uiIconBtnArme005;
    engine::Ref<engine::Text> uiTxtBtnArme001, uiTxtBtnArme002, uiTxtBtnArme003, uiTxtBtnArme004, uiTxtBtnArme005;
    // The weapons bar slot by slot, 001 (the gun) to 005 (the bombs).
    struct WeaponSlot {
        engine::Ref<engine::Button> MunitionsManager::*button;
        engine::Ref<engine::Image> MunitionsManager::*icon;
        engine::Ref<engine::Text> MunitionsManager::*count;
    };
    static const std::array<WeaponSlot, 5>& WeaponSlots();

    // Stocks, 0 to 999. Arme_001 has no count; 005 is the explosive bombs.
    int32_t nbMunitions001 = 0;
    int32_t nbMunitions002 = 0;
    int32_t nbMunitions003 = 0;
    int32_t nbMunitions004 = 0;
    int32_t nbMunitions005 = 0;
    int32_t nbBombPackantes = 0;

    static constexpr const char* NB999 = "999";
    engine::Ref<engine::SceneObject> bombArme005;    // template: its children hold an Explosion
    engine::Ref<engine::SceneObject> bombePackante;  // template
    BombesEnum chosenBombType = BombesEnum::EXPLOSIVE;
    std::shared_ptr<engine::Sprite> bombExplosivSprite, bombPackanteSprite;
    engine::Ref<engine::AudioSource> armeDingAudioSource;
    std::shared_ptr<engine::AudioClip> armeDing_clip;
    engine::Ref<engine::AudioSource> rouedenteeAudioSource;
    std::shared_ptr<engine::AudioClip> rouedentee_clip;
    static constexpr const char* MUNITION_TOUCHED_AUDIO_FILE = "sfb-arme";
    static constexpr const char* ROUEDENTEE_AUDIO_FILE = "rouedentee";
    bool isInitialized = false;
    int playerId = 0;
    engine::Player* player = nullptr;  // players live for the whole run

    // Where the last bomb landed (tests and automation read it).
    engine::Vector3 lastBombTarget{};

    void Awake() override;
    void Start() override;
    void Update() override;

    void uiBtnArme001_onClick();
    void uiBtnArme002_onClick();
    void uiBtnArme003_onClick();
    void uiBtnArme004_onClick();
    void uiBtnArme005_onClick();
    void NextWeapon();
    void PreviousWeapon();
    void NextBomb();
    void PreviousBomb();
    void SetChosenTypeBomb(BombesEnum bomb);
    void SetCurrentWeapon(ArmeEnum type);
    // Counts stay within 0 to 999; Arme_001 and unknown types have no count.
    void AddMunitions(ArmeEnum arme, int qte);
    void RemoveMunitions(ArmeEnum arme, int qte);
    int32_t* Stock(ArmeEnum arme);
    engine::Routine MajMunitionsButtons(bool dingSound);
    engine::Routine AnimateArmeButton(engine::Ref<engine::Button> button);
    engine::Routine AnimateBombe005Launch();
    engine::Routine AnimateBombePackanteLaunch();
    void SetAllIconsScaleToNormal();
    void SetBtnArmeInteractables(bool btn1, bool btn2, bool btn3, bool btn4, bool btn5);
    void PlayStopRoueDenteeSound(bool play);
    void StopFlammes();

    // The type of the current weapon (Arme_001 before start-up).
    ArmeEnum CurrentType() const { return CurrentWeapon ? CurrentWeapon->TypeArme : ArmeEnum::Arme_001; }
    // The rate that goes with each weapon.
    static float CadenceOf(ArmeEnum type);

private:
    engine::Routine StartUp();
    engine::Routine Initialize();
    // Selects gun 001 to 004 (n = 1..4); false when the selection is refused.
    bool SelectGun(int n);
    bool HasAmmo(ArmeEnum gun) const;
    bool FreeWeapons() const;  // tutorial or training: guns need no ammunition
    bool SelectionBlocked() const;
    void Pulse(const engine::Ref<engine::Button>& button);
    void SetCounters();
    engine::Vector3 BombTarget() const;
    // A shown copy of a bomb template at the frog, and where it is to land; null without frog or template.
    engine::SceneObject* LaunchCopy(const engine::Ref<engine::SceneObject>& bombTemplate, engine::Vector3& start,
                                    engine::Vector3& target);
    // Lerps a bomb copy from its start to the target with its growing-then-shrinking scale; paused time stops it.
    engine::Routine FlyBomb(engine::Ref<engine::SceneObject> bomb, engine::Vector3 from, engine::Vector3 to);
};

}  // namespace Korvane::Tessalon
