#pragma once
// The player's robot frog: moved by the axes, the pointer or a finger inside the safe area, aims with a
// crosshair, dodges, slashes, loses life to the flies' bullets and smoke, and owns the weapon sounds.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/base/ArmeEnum.h"
#include "game/core/base/Singleton.h"

namespace engine {
class Camera;
class Collider2D;
class Player;
class RectTransform;
class Rigidbody2D;
}  // namespace engine

namespace Korvane::Tessalon {

class DetecteurBombe;
class Munition;

class RobotFrog : public Singleton<RobotFrog> {
public:
    static inline std::recursive_mutex syncLock;
    static std::mt19937& _randomizer();

    float robotSpeed = 1000;  // screen pixels per second at full deflection
    float aimSpeed = 1500;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SceneObject> bullet, laser, flame;
    engine::Vector2 munitionVelocity{0, 50};
    engine::Vector2 munitionLaserVelocity{0, 100};
    float munitionTimer = 0;  // real time since the last shot started
    engine::Ref<engine::SceneObject> bouche;
    engine::Ref<engine::SceneObject> dessusBouche;
    bool malade = false;  // sick after a toxic fly; the time scale runs fast meanwhile
    engine::Ref<DetecteurBombe> detecteurBombe;
    engine::Ref<engine::SceneObject> fingerTouch;

    static constexpr const char* MUNITION_BULLET_AUDIO_FILE = "sfb-gunshot2";
    static constexpr const char* MUNITION_BULLET_RICOCHET_AUDIO_FILE = "sf-ricochet-4";
    static constexpr const char* MUNITION_LASER_AUDIO_FILE = "sfb-bladerunner-gun";
    static constexpr const char* MUNITION_LASER2_AUDIO_FILE = "heat-vision";
    static constexpr const char* MUNITION_LASER3_AUDIO_FILE = "pistolet-laser-19sf";
    static constexpr const char* MUNITION_FLAME_AUDIO_FILE = "flame";
    static constexpr const char* MUNITION_DESINTEGRATION_AUDIO_FILE = "desintegration";
    static constexpr const char* TO_BERSERK_SOUND = "toberserk";
    static constexpr const char* FROM_BERSERK_SOUND = "fromberserk";

    engine::Ref<engine::AudioSource> munitionDingAudioSource, munitionBisDingAudioSource, munitionTerDingAudioSource;
    engine::Ref<engine::AudioSource> toOrFromBerserkAudioSource;
    std::shared_ptr<engine::AudioClip> bulletDing_clip, bulletRicochetDing_clip, laserDing_clip, laser2Ding_clip,
        laser3Ding_clip, flameDing_clip, desintegrationDing_clip, toberserkAudioClip, fromberserkAudioClip;

    bool isInitialized = false;

    // Last recorded place of the frog; bombs fall in its column.
    float currentXWorldPosition = 0;
    float currentXScreenPosition = 0;
    float currentYWorldPosition = 0;
    float currentYScreenPosition = 0;

    bool mustDemoAngerDestruction = false;
    bool hasDemoAngerDestruction = false;
    engine::Ref<engine::Image> BarreDeVie;     // life bar (fill 0 to 1)
    engine::Ref<engine::Image> BarreDeFureur;  // fury bar (fill 0 to 1)
    engine::Ref<engine::Button> uiBtnBarreFureur;
    float fureurArme2Counter = 0;
    float fureurArme3Counter = 0;
    float fureurArme4Counter = 0;
    float fureurbonusCounter = 0;
    float vieCounter = 1;  // life: 1 full, 0 or less dead
    bool isBerserk = false;
    engine::Ref<engine::SpriteRenderer> flyingfrogSR, boucheSR, bouche_dessusSR, ventre_maskSR;
    engine::Vector3 normalsize{1, 1, 1};
    bool isReversedColored = false;
    bool isKingSize = false;
    bool isRoueDenteeVisible = false;
    engine::Ref<engine::SceneObject> roueDentee;
    // The menu's place for the frog: it stands in its bottom left corner, inside the screen. Not at the far right:
    // the frog starts the next level from there.
    engine::Ref<engine::RectTransform> menuSpot;
    engine::Ref<engine::SpriteRenderer> roueDenteeSR;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;  // movement bounds, screen pixels
    engine::Ref<engine::SceneObject> impactDeBalleDoNotUse;
    engine::Ref<engine::SceneObject> impactDeBalle;

    static constexpr float VIBRATION_LEVEL_VERY_LOW = 0.1f;
    static constexpr float VIBRATION_LEVEL_LOW = 0.2f;
    static constexpr float VIBRATION_LEVEL_MEDIUM = 0.5f;
    static constexpr float VIBRATION_LEVEL_HARD = 1.0f;
    static constexpr float VIBRATION_DURATION_ARME002 = 0.2f;
    static constexpr float VIBRATION_DURATION_ARME003 = 0.2f;
    static constexpr float VIBRATION_DURATION_ARME004 = 0.2f;
    static constexpr float VIBRATION_DURATION_FURY = 2.0f;
    static constexpr float VIBRATION_DURATION_FROG_SHOT = 0.5f;

    bool dodge = false;
    static constexpr float DODGE_X_MOVE = 200;  // screen pixels
    engine::Ref<engine::SceneObject> crosshairs;
    bool isSlashing = false;
    engine::Ref<engine::SceneObject> slashTrail;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::Collider2D> collider;
    engine::Ref<Munition> slashSaber;
    bool mustSlash = false;
    bool hasReleasedSlash = true;
    int playerId = 0;
    engine::Player* player = nullptr;  // players live for the whole run

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnParticleCollision(engine::SceneObject* other) override;

    void ReinitFrog();
    // A game started while the frog still loads must not leave it half made: its start-up goes on.
    void StopRoutinesButStartUp();
    // On the menu's spot, sized as the fury's demonstration makes it, so it clears the menu's buttons.
    void StandOnMenu();
    void SetScreenBounds();
    // Back to its resting place beside the menu's buttons, where it waits at start-up.
    void ReturnToRest();
    // The body and cloud's box around the frog's screen point, in pixels.
    engine::Rect BodyScreenExtents() const;
    static constexpr const char* kCloudChild = "nuageGlidyFrog";
    // The pointer's press began on the interface: it does not move the frog until released.
    bool pressOnInterface = false;
    // The four tinted layers back to pure green.
    void SetFrogTrueColor();
    void SetFrogColor(engine::Color color);
    void SetWeaponSoundEffect(ArmeEnum arme);
    void PlayWeaponSound();
    // A shot's sound: the first layer always, each other one that has a clip with one chance in four.
    static void PlaySoundLayers(engine::AudioSource* first, engine::AudioSource* second, engine::AudioSource* third,
                                std::mt19937& generator);
    // Restarted on every hit: red for three frames, then back to green (white in berserk).
    void RestartRougir();
    engine::Routine Rougir();
    engine::Routine Slash(std::array<engine::Vector3, 2> startToEndWorldPositions);
    // One shot of the current gun; started by name at the gun's rate while "Fire" is held.
    engine::Routine Fire();

    // The saw wheel fades in (sound on) or out (sound off, wheel hidden) over a second of real time; started by
    // name by bonus 3 and by berserk. Pop and Hide start the one and stop the other, so the last asked wins.
    engine::Routine AnimateBonus6RoueDenteePoping();
    engine::Routine AnimateBonus6RoueDenteeHiding();
    void PopSawWheel();
    void HideSawWheel();

    // Fury: the full bar's button (and the "Fury" action) sends the frog berserk.
    void uiBtnBarreFureur_onClick();
    // The anger-destruction sequence: 26 seconds of free fire in eight phases, once in berserk, over and over
    // behind the first main menu.
    engine::Routine DemoAngerDestruction();
    // The phase of the running sequence, 1 to 8; 0 in its opening and closing and outside it.
    int AngerDestructionPhase() const;
    // Berserk's looks, each over a second of real time (the colour blinks, so about two).
    engine::Routine KingSizeProgressive();
    engine::Routine ResizeProgressive();
    engine::Routine ReverseColorProgressive(bool returnToTrueColor);
    // Back to normal size, green, no saw wheel.
    void EndBerserk();

    // Vibration requests: level 1.0, 0.5 or 0.2 for some seconds, unless a stronger one is under way.
    void VibrateHard(float duration);
    void VibrateMedium(float duration);
    void VibrateLow(float duration);
    void Vibrate(ArmeEnum arme);
    // Motor 0's level now (0 once its duration has run out).
    float CurrentVibrationLevel() const;

    void RecordPosition();

    // Ammunition a weapon load of that type brings.
    static int LoadQuantity(ArmeEnum type);

private:
    engine::Rect menuStandSafeArea_;  // the screen's safe area when the frog last stood on the menu
    engine::Routine StartUp();
    engine::Routine LoadSounds();
    engine::Routine LoadClip(std::shared_ptr<engine::AssetBundle> bundle, const char* name,
                             std::shared_ptr<engine::AudioClip>& into);
    void RequestVibration(float level, float duration);
    void MoveCrosshairBy(float dx, float dy);
    void JumpToCrosshair();
    void StartSlash();
    engine::Vector3 ClampedScreenToWorld(engine::Vector2 screen) const;
    static engine::Vector2 ScreenOf(engine::Vector3 world);
    // The frame handler's steps, in their order.
    void ReadButtons(bool aim, bool fireDown);
    void Steer(bool aim, float dt);
    void CloseMouth(bool fireDown, ArmeEnum weapon);
    void FollowPointer(bool aim);
    void HoldFire(bool aim, ArmeEnum weapon);
    void SetLife(float life);
    // Step 2 of the frame: the main menu's demonstration starts with the first menu and ends with it.
    void MenuDemonstration();
    // The sequence's own shots: free, at the muzzle, at full speed whatever the game's speed.
    void AngerShot(const engine::Ref<engine::SceneObject>& shot, engine::Vector2 velocity);
    void ShowMouth(bool shown);
    int angerPhase = 0;
    // The mini frogs that are not turrets back beside the frog; all of them turrets where the frog lands.
    void LeadMiniFrogs();
    void LeaveMiniFrogsAsTurrets();
};

}  // namespace Korvane::Tessalon
