#include "game/player/Bombe.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/base/Helpers.h"
#include "game/player/RobotFrog.h"

namespace Korvane::Tessalon {

void Bombe::Start() {
    float x = wantedScreenXPosition;
    if (!fixedXPosition) {
        RobotFrog* frog = RobotFrog::Instance();
        x = frog ? frog->currentXScreenPosition : engine::Screen::safeArea().center().x;
    }
    const engine::Vector2 world =
        Helpers::ScreenToWorldPosition2D(engine::Vector2{x, engine::Screen::safeArea().yMax()});
    transform().SetPosition({world.x, world.y, 0});
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0, -kFallSpeed});
        usesBody_ = true;
    }
    placed_ = true;
}

void Bombe::Update() {
    if (!placed_) return;
    engine::Vector3 p = transform().position();
    if (!usesBody_) {
        // Without a body the bomb moves itself, in game time like the bodies do.
        p.y -= kFallSpeed * engine::Time::deltaTime;
        transform().SetPosition(p);
    }
    // Also without a renderer, which gets no visibility callback: leave once well below the screen.
    const float bottom = Helpers::ScreenToWorldPosition2D(engine::Vector2{0, engine::Screen::safeArea().yMin()}).y;
    if (p.y < bottom - 5) engine::Scene::Destroy(sceneObject());
}

void Bombe::OnBecameInvisible() {
    if (placed_) engine::Scene::Destroy(sceneObject());
}

}  // namespace Korvane::Tessalon
