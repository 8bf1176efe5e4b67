#pragma once
// A built-in player for demonstrations, tests and benchmarks. It reads the level as a player sees it (flies,
// their bullets, falling bombs, pickups, the fury bar) and answers through the input layer only: the movement axes,
// "Fire", "Weapon2" to "Weapon4", "Bomb", "Jump", "Bonus1" to "Bonus4", "Fury" and "UISubmit" on the end-of-level
// button. It never touches a fly or a manager.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Options;
class SceneObject;
}  // namespace engine

namespace Korvane::Tessalon {

class Mouche;

class AutoPlayer : public engine::Cloneable<AutoPlayer> {
public:
    static constexpr const char* FLAG = "--autoplay";
    static void AddFlags(engine::Options& options);
    // Puts a player in the scene when the flag asks for one; null otherwise.
    static AutoPlayer* StartIfRequested(const engine::Options& options);

    // Tuning, in screen pixels and seconds of real time.
    float cruiseHeight = 0.05f;  // where the frog waits, as a share of its movement band: low, under every fly
    float dangerWidth = 110;     // a bullet passing closer than this to the frog's centre is dodged
    float dodgeMargin = 50;      // and once dodging, the frog keeps going this much further
    float dangerTime = 0.9f;     // how far ahead bullets are watched
    float pickupReach = 0.45f;   // pickups below this share of the screen height are fetched
    float urgentHeight = 0.45f;  // a fly lower than this share of the screen comes before any pickup
    float weaponCheckPeriod = 0.5f;
    int bombWorthFlies = 3;       // flies in the blast that make a bomb worth its cost
    float jumpLeadFrames = 4;     // the frog leaps this many frames before a falling bomb would touch it
    float nextLevelDelay = 2.0f;  // the end-of-level message stays this long before the player presses on
    int crowdedFlies = 7;         // flies in sight that call for slowed time
    int denseFlies = 5;           // flies in sight that call for the mini frogs and the saw wheel
    float sawReach = 0.0f;        // with the saw wheel the frog rises this share of its band to meet the flies
    int threateningBullets = 1;   // bullets coming down on the frog's side of the screen that call for the shield
    float shieldLife = 0.5f;      // below this life the last shield goes to bullets too

    void Update() override;
    void OnDisable() override { Release(); }
    void OnDestroy() override { Release(); }

private:
    struct Plan {
        engine::Vector2 to{};
        bool move = false;
        bool fire = false;
        float dodge = 0;  // -1 or 1: run sideways at full speed
    };
    Plan PlanMoves(engine::Vector2 frog, float dt);
    Mouche* ChooseTarget(engine::Vector2 frog);
    float BulletThreat(engine::Vector2 frog);  // side to run to, 0 when nothing is coming
    // Whether the grounded frog should leap now over a falling bomb above it. As late as it can: the press takes a
    // frame or two to lift the frog, and a late leap also clears a bomb that follows within its second half.
    bool TimeToJump() const;
    bool NearestPickup(engine::Vector2 frog, engine::Vector2& at) const;
    void ChooseGun();
    // Launches an explosive bomb when enough flies are bunched where it would land.
    void MaybeBomb(engine::Vector2 frog);
    void PressOnAfterTheLevel();
    // Spends a bonus in stock when the level calls for it: slowed time on a crowded screen, the shield when
    // bullets or a bomb come down, the mini frogs and the saw wheel on a dense wave.
    void MaybeUseBonus(engine::Vector2 frog);
    int FliesInSight() const;

    // The input this player holds; only changes reach the input layer, so a script can still press keys.
    void SetAxes(float x, float y);
    void SetFire(bool held);
    void Tap(const std::string& action);
    void ReleaseTaps();
    void Release();

    float axisX_ = 0, axisY_ = 0;
    bool fire_ = false;
    std::string tapped_;  // pressed last frame, released this one
    engine::Ref<Mouche> target_;
    engine::Vector2 targetLast_{};
    bool targetSeen_ = false;
    bool dodging_ = false;
    float weaponClock_ = 0;
    float endClock_ = 0;
};

}  // namespace Korvane::Tessalon
