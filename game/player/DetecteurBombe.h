#pragma once
// The frog's bomb detector and its jump. It sits on the frog's own object, so scaling itself scales the frog and its
// collider is the frog's: a double tap on the frog or "Jump" makes the frog leap towards the viewer, and a falling
// bomb that reaches a grounded frog hits it while one that reaches a jumping frog passes. It also plays the bomb
// warnings whose timing the level decides.
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Collider2D;
class Player;
}  // namespace engine

namespace Korvane::Tessalon {

class Explosion;

class DetecteurBombe : public engine::Cloneable<DetecteurBombe> {
public:
    static inline std::recursive_mutex syncLock;
    static std::mt19937& _randomizer();  // chooses the speech bubbles

    engine::Ref<engine::Collider2D> collider;  // the frog's collider
    engine::Ref<Explosion> expl;               // played on the frog when a bomb hits it
    bool frogTapped = false;                   // the pointer is pressed or held on the frog this frame
    int tapCount = 0;                          // taps on the frog not yet consumed
    float doubleTapTimer = 0;                  // real time since the first pending tap
    bool isJumping = false;
    float isJumpingTimer = 0;  // real time since the jump began
    engine::Ref<engine::SpriteRenderer> flyingfrogSR;
    std::shared_ptr<engine::Sprite> jumpingFrog, flyingFrog;
    engine::Ref<engine::SceneObject> ventremask, bouche, bouchedessus;  // go up with the torso in a jump
    engine::Ref<engine::AudioSource> audiosrcBomb;
    engine::Ref<engine::AudioSource> audiosrcDodge;
    static constexpr const char* BOMB_APPROACHING = "sf-alarmradar";
    static constexpr const char* BOMB_INCOMING = "vol";
    static constexpr const char* BOMB_AVOIDED = "sf-crowd8";
    std::shared_ptr<engine::AudioClip> bombApproaching, bombIncoming, bombAvoided;
    engine::Ref<engine::SceneObject> warningDeBombe;  // the flow shows its own sign; kept for the scene's sake
    static constexpr const char* bombStartsWith = "bomb";
    int playerId = 0;
    engine::Player* player = nullptr;  // players live for the whole run

    static constexpr float kDoubleTapWindow = 0.5f;  // seconds between the two taps of a jump
    static constexpr float kJumpTimeOut = 1.0f;      // seconds of unpaused real time a jump lasts at most
    static constexpr float kJumpRise = 0.5f;         // the frog grows, then holds its top size, this long
    static constexpr float kScaleStep = 0.1f;        // size change per frame
    static constexpr float kTorsoLift = 0.33f;       // the jumping body's torso is this much higher

    bool isInitialized = false;

    // How many of each warning have been played this run (the level tests count them).
    int approachingPlayed = 0;
    int incomingPlayed = 0;

    void PlaySoundApproaching();
    void PlaySoundIncoming();
    void PlaySoundAvoided();
    // Started and stopped by name ("Jump").
    engine::Routine Jump();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine StartUp();
    void PlayOn(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip);
    void ReadTaps(float dt);
    void Land();
    // The body's picture, and the belly, mouth and upper lip lifted by `lift` above the body.
    void Pose(const std::shared_ptr<engine::Sprite>& body, float lift);
    void SetScale(float s);
    static float BaseScale();
    void PauseSounds(bool paused);
};

}  // namespace Korvane::Tessalon
