/*
 * Keeps the list of enabled cameras, picks the main one from it and converts points between world,
 * screen and viewport space. OnEnable and OnDisable maintain the list and drop the cached main
 * camera, so the next main() searches again. The conversions share one scale, PixelsPerUnit of the
 * screen height, and one origin, center(); the viewport versions go through the screen versions.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> list;
    return list;
}
Ref<Camera>& cachedMain() {
    static Ref<Camera> ref;
    return ref;
}
// At least 1, so that aspect() and the viewport division never divide by zero before the screen
// has a size.
int ScreenW() { return Screen::width > 0 ? Screen::width : 1; }
int ScreenH() { return Screen::height > 0 ? Screen::height : 1; }
}  // namespace

const std::vector<Camera*>& Camera::allCameras() { return enabledCameras(); }

Camera* Camera::main() {
    Ref<Camera>& cache = cachedMain();
    // The cached camera is returned without looking at its tag again; a changed tag counts only
    // once the cache is reset or its camera is disabled.
    if (Camera* c = cache.get(); c && c->isActiveAndEnabled()) return c;
    Camera* found = nullptr;
    for (Camera* c : enabledCameras())
        if (c->CompareTag("MainCamera")) {
            found = c;
            break;
        }
    if (!found && !enabledCameras().empty()) found = enabledCameras().front();
    cache = found;
    return found;
}

void Camera::OnEnable() {
    enabledCameras().push_back(this);
    cachedMain().reset();  // a tagged camera may now take over
}

void Camera::OnDisable() {
    // The list holds bare pointers, so a camera has to leave it when it is disabled.
    std::erase(enabledCameras(), this);
    cachedMain().reset();
}

float Camera::aspect() const { return float(ScreenW()) / float(ScreenH()); }

Vector2 Camera::center() const {
    Vector3 p = sceneObject() ? transform().position() : Vector3{};
    return {p.x, p.y};
}

Rect Camera::WorldRectFor(int w, int h) const {
    float halfH = orthographicSize;
    // The height is fixed and the width follows the target's shape: size 10 on 1920 x 1080 gives
    // halfW = 17.78.
    float halfW = halfH * float(w) / float(h > 0 ? h : 1);
    Vector2 c = center();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Rect Camera::worldRect() const { return WorldRectFor(ScreenW(), ScreenH()); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    float k = PixelsPerUnit(ScreenH());
    Vector2 c = center();
    float camZ = sceneObject() ? transform().position().z : 0.0f;
    // At size 10 and 1080 rows k is 54, so a point one unit right of the centre lands 54 pixels
    // right of mid-screen.
    return {(world.x - c.x) * k + ScreenW() * 0.5f, (world.y - c.y) * k + ScreenH() * 0.5f, world.z - camZ};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float k = PixelsPerUnit(ScreenH());
    Vector2 c = center();
    float camZ = sceneObject() ? transform().position().z : 0.0f;
    return {(screen.x - ScreenW() * 0.5f) / k + c.x, (screen.y - ScreenH() * 0.5f) / k + c.y, camZ + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    return {s.x / float(ScreenW()), s.y / float(ScreenH()), s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    return ScreenToWorldPoint({v.x * float(ScreenW()), v.y * float(ScreenH()), v.z});
}

}  // namespace engine
