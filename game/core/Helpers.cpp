/*
 * Converts points between screen and world through one cached main camera, measures distances in
 * the plane and renders small screenshots. Both conversions and screenshots obtain the camera from
 * MainCamera, which keeps it in a static shared by all callers and searches again once it is gone.
 * The distance functions need no camera.
 */
#include "game/core/Helpers.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Korvane::Tessalon {

engine::Camera* Helpers::MainCamera() {
    engine::Camera* cam = mainCamera_.get();
    // A reference can still resolve while its scene object is already destroyed, so both cases
    // lead to a new search. When none is found, null is stored and the next call searches again.
    if (!cam || cam->sceneObject()->destroyed()) {
        cam = engine::Camera::main();
        mainCamera_ = cam;
        if (!cam && !warnedNoCamera_) {
            // Without a camera the conversions pass points through, rather than crash every caller.
            engine::Log::Error("Korvane.Tessalon.Helpers: no main camera in the scene");
            warnedNoCamera_ = true;
        }
        // Finding a camera rearms the warning, so a long absence logs one error rather than one
        // per call, and a later loss is reported anew.
        if (cam) warnedNoCamera_ = false;
    }
    return cam;
}

engine::Vector3 Helpers::ScreenToWorldPosition2D(engine::Vector3 screenposition) {
    engine::Camera* cam = MainCamera();
    if (!cam) return screenposition;
    engine::Vector3 w = cam->ScreenToWorldPoint(screenposition);
    // The input z goes into the camera's conversion and also replaces the z it returns: a point
    // given with z 3 comes back with z 3.
    return {w.x, w.y, screenposition.z};
}

engine::Vector2 Helpers::ScreenToWorldPosition2D(engine::Vector2 screenposition) {
    engine::Camera* cam = MainCamera();
    if (!cam) return screenposition;
    engine::Vector3 w = cam->ScreenToWorldPoint({screenposition.x, screenposition.y, 0});
    return {w.x, w.y};
}

engine::Vector3 Helpers::WorldToScreenPosition2D(engine::Vector3 worldposition) {
    engine::Camera* cam = MainCamera();
    if (!cam) return worldposition;
    engine::Vector3 s = cam->WorldToScreenPoint(worldposition);
    return {s.x, s.y, worldposition.z};
}

engine::Vector2 Helpers::WorldToScreenPosition2D(engine::Vector2 worldposition) {
    engine::Camera* cam = MainCamera();
    if (!cam) return worldposition;
    engine::Vector3 s = cam->WorldToScreenPoint({worldposition.x, worldposition.y, 0});
    return {s.x, s.y};
}

namespace {
// Shared by the four Distance2D overloads; offsets of 3 and 4 give 5, and their signs do not
// matter because both are squared.
float Planar(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }
}  // namespace

float Helpers::Distance2D(engine::Vector3 position, engine::Vector3 target) {
    return Planar(position.x - target.x, position.y - target.y);
}
float Helpers::Distance2D(engine::Vector3 position, engine::Vector2 target) {
    return Planar(position.x - target.x, position.y - target.y);
}
float Helpers::Distance2D(engine::Vector2 position, engine::Vector3 target) {
    return Planar(position.x - target.x, position.y - target.y);
}
float Helpers::Distance2D(engine::Vector2 position, engine::Vector2 target) {
    return Planar(position.x - target.x, position.y - target.y);
}

std::vector<uint8_t> Helpers::TakeScreenshot(bool portrait) {
    const int width = portrait ? 240 : 320;
    const int height = portrait ? 320 : 240;
    return engine::Renderer::Get().RenderCameraToPNG(MainCamera(), width, height, true);
}

}  // namespace Korvane::Tessalon
