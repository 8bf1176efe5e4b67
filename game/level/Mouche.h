#pragma once
// A fly: descends (or follows its formation path) while wandering inside its bounds, may shoot at the frog,
// takes damage from the frog's shots, and falls when its resistance is gone.
//
// Flies are made by SpriteFactory from inactive templates; the level keeps them as engine::Ref<Mouche>.
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/base/MouchesEnum.h"
#include "game/level/ISpriteMoveLimited.h"

namespace Korvane::Tessalon {

class Mouche : public engine::Cloneable<Mouche>, public ISpriteMoveLimited {
public:
    static constexpr const char* TOUCHED_AUDIO_FILE = "prout";
    static constexpr const char* IDLE_AUDIO_FILE = "sf_mouche_01";
    static constexpr const char* BOSS_AUDIO_FILE = "sf_guepe";
    static constexpr int maxRndMvt = 6000;
    static constexpr int maxClampCounter = 12000;
    static constexpr int zero = 0;

    // What a kind of fly starts with.
    struct KindValues {
        float Vitesse = 0;
        float Resistance = 0;
        bool toxic = false;
        bool isBoss = false;
        int shootEveryFrames = 0;  // 0: never shoots
    };
    static KindValues ValuesOf(MouchesEnum kind);

    // Shared by every fly: the wander table's fill and the shooting draws. Seeded by --seed when given.
    static std::mt19937& _randomizer();
    // One lock for the class; on the main thread it never blocks.
    static std::recursive_mutex& syncObj();
    // The random-step table (maxRndMvt entries of -1, 0, +1), made by the first fly that starts.
    static inline std::vector<int> rndMvt;

    engine::Ref<engine::Camera> camera;
    MouchesEnum TypeMouche = MouchesEnum::Mouche_001;
    float ResistanceInitiale = 0;
    float ResistanceActuelle = 0;
    float Vitesse = 0;
    bool toxic = false;
    // minX, maxX, minY, maxY, isEaten: ISpriteMoveLimited
    float minYisDegagezLesMouchesStage = 0;
    float minYclassicStage = 0;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::Collider2D> collider;
    engine::Ref<engine::SpriteRenderer> sr;
    bool canBeEaten = false;
    bool isBoss = false;
    bool isActivated = false;  // released by the level timeline
    bool CanBeDestroyed = false;
    bool isFalling = false;
    bool isLost = false;
    engine::Ref<engine::AudioSource> touchedaudioSource;
    engine::Ref<engine::AudioSource> idleaudioSource;
    bool m_ShuttingDown = false;
    int moucheRndNumber = 0;   // offset into rndMvt, set by the level builder
    int moucheRndCounter = 0;  // position in rndMvt
    engine::Ref<engine::SpriteRenderer> maleficeSR;

    // The fly's own inactive copies of the effects, children of the fly.
    engine::Ref<engine::SceneObject> fumeeMoucheAbattue;
    engine::Ref<engine::SceneObject> fumeeToxique;
    engine::Ref<engine::SceneObject> bulletDeMouche;
    engine::Ref<engine::SceneObject> impactDeBalle;
    engine::Ref<engine::SceneObject> impactDeFlammes;
    engine::Ref<engine::SceneObject> impactDeLaser;
    engine::Ref<engine::SceneObject> impactDeSlash;
    engine::Ref<engine::SceneObject> mortDeBoss;

    // Formation flight.
    bool isFileMouche = false;
    bool isLeaderFileMouche = false;
    int destPoint = 0;
    float distanceACouvrir = 0;
    float distanceProgressCounter = 0;
    // The group's path, shared with the level builder (never copied per fly).
    std::shared_ptr<const std::vector<engine::Vector3>> fileIndiennePath;

    void SetScreenBounds(engine::SceneObject* uiBarPanel, engine::SceneObject* bonusBarPanel,
                         engine::SceneObject* glidyFrog, bool isDegagezLesMouchesStage) override;

    void TakeDamage(int damage);
    // Hit by an object carrying a Munition (shot, slash, flame system, saw wheel). Started as "FrappeMouche".
    engine::Routine FrappeMouche(engine::Ref<engine::SceneObject> other);
    // An explosive bomb went off there. Started as "ToucheeParUneBombe".
    engine::Routine ToucheeParUneBombe(engine::Vector3 bombWorldPosition);
    engine::Routine AnimateFallingFly();
    engine::Routine Rougir();
    engine::Routine PlayProut();

    // The steps of the frame, public so the level code and tests can reason about them one by one.
    void WanderStep();
    void DescentStep();
    void PackingBombStep();
    void FormationStep();
    void ShootingStep();
    // True while an object tagged "BombePackante" exists.
    static bool PackingBombExists();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnParticleCollision(engine::SceneObject* other) override;
    void OnBecameInvisible() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine KillSequence();
    engine::Routine StartBuzzAfter(float seconds);
    int NextRnd();
    static void Restart(engine::SceneObject* effect);
    void Shoot();
};

}  // namespace Korvane::Tessalon
