// What touches the frog: weapon loads and bonuses it picks up, the flies' bullets and their toxic smoke.
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/core/base/FlowState.h"
#include "game/level/ArmeLoad.h"
#include "game/level/Bonus.h"
#include "game/player/CameraShake.h"
#include "game/player/DetecteurBombe.h"
#include "game/player/Munition.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"

namespace Korvane::Tessalon {

// Turns contacts into effects by the other object's name prefix or tag. The trigger handler tries
// weapon loads, then bonuses, and returns after either, so only what remains is tested as a
// bullet; smoke arrives through the particle handler. Both handlers lower vieCounter through
// SetLife and call RestartRougir, and neither hurts a frog whose detecteurBombe says it is
// jumping.
void RobotFrog::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::SceneObject* obj = other ? other->sceneObject() : nullptr;
    if (!obj || obj->destroyed()) return;
    const std::string_view name = obj->name();
    FlowState* flow = FlowState::Instance();
    if (name.starts_with("Arme_")) {
        auto* load = obj->GetComponent<ArmeLoad>();
        // The type is read before Destroy, and a load without its component counts as Arme_001.
        const ArmeEnum type = load ? load->Type : ArmeEnum::Arme_001;
        engine::Scene::Destroy(obj);
        if (MunitionsManager* m = MunitionsManager::Instance()) m->AddMunitions(type, LoadQuantity(type));
        return;
    }
    if (name.starts_with("Bonus_")) {
        auto* bonus = obj->GetComponent<Bonus>();
        const BonusEnum type = bonus ? bonus->TypeBonus : BonusEnum::Bonus_001;
        engine::Scene::Destroy(obj);
        if (flow) flow->AddBonus(type, 1);
        return;
    }
    const bool jumping = detecteurBombe && detecteurBombe->isJumping;
    if (obj->CompareTag("bulletDeMouche") && !jumping) {
        // The shield spares the frog the damage and the shaking, but the bullet still shows its
        // impact and is destroyed.
        const bool shield = flow && flow->bonus2Activebouclierantibombe;
        if (auto* hit = obj->GetComponent<Munition>(); hit && !shield) {
            // Force counts hundredths of life: a Force of 5 takes 0.05. Training skips this loss
            // but not what follows.
            if (!flow || !flow->trainingMode) SetLife(vieCounter - float(hit->Force) / 100.0f);
            RestartRougir();
            if (CameraShake* shake = CameraShake::Instance()) shake->ShakeHard();
            VibrateMedium(VIBRATION_LEVEL_MEDIUM);
        }
        if (engine::SceneObject* impact = impactDeBalle.get()) {
            // Off and on again, so an impact still showing from an earlier bullet is activated
            // afresh at the new place.
            impact->SetActive(false);
            impact->transform().SetPosition(obj->transform().position());
            impact->SetActive(true);
        }
        engine::Scene::Destroy(obj);
    }
}

void RobotFrog::OnParticleCollision(engine::SceneObject* other) {
    std::lock_guard lock(syncLock);
    if (!other || !other->CompareTag("fumeeToxique")) return;
    FlowState* flow = FlowState::Instance();
    // Unlike a bullet, smoke in training has no effect at all, not even RestartRougir.
    if (flow && (flow->trainingMode || flow->niveauTermine || flow->jeuEnPause || flow->bonus2Activebouclierantibombe))
        return;
    if (detecteurBombe && detecteurBombe->isJumping) return;
    SetLife(vieCounter - 0.01f);
    RestartRougir();
}

}  // namespace Korvane::Tessalon
