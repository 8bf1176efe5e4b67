#pragma once
// Orthographic 2D camera. Its transform's world (x, y) is the centre of the view (a shake moves it); its z and
// rotation do not change the picture.
//
// Screen points are pixels with the origin at the bottom left, y up. The z of a screen point is a distance
// in front of the camera: ScreenToWorldPoint gives z = camera z + screen z, WorldToScreenPoint gives
// z = world z - camera z, so the two round-trip. Viewport points are 0..1 over the screen, same z rule.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Cloneable<Camera> {
public:
    float orthographicSize = 10.0f;  // half the view's height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // The first enabled camera on an object tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();

    float aspect() const;  // screen width / height
    Vector2 center() const;
    // The world rectangle the camera sees on the screen, or on a target of the given pixel size.
    Rect worldRect() const;
    Rect WorldRectFor(int pixelWidth, int pixelHeight) const;
    float PixelsPerUnit(int pixelHeight) const { return float(pixelHeight) / (2.0f * orthographicSize); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
};

}  // namespace engine
