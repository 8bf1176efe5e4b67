/*
 * Checks the camera's conversions between screen, viewport and world space at three sizes and
 * positions, and which camera main() picks as cameras come and go. The expected values follow from
 * an orthographic half-height of 5 units.
 */
#include "RenderFixture.h"

namespace engine::test {
namespace {

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndConversionsRoundTrip) {
    struct Case {
        int w, h;
        Vector3 camPos;
    };
    const Case cases[] = {{200, 100, {0, 0, -10}}, {1280, 720, {3.5f, -2, -10}}, {720, 1280, {-1, 4, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        ASSERT_TRUE(Renderer::Get().Resize(c.w, c.h));
        camera->transform().SetPosition(c.camPos);
        // The height always spans 10 units. At 200x100, k is 10, so half the width is 200 / 20 =
        // 10 units and the bottom-left corner lies at (-10, -5) for a camera at the origin.
        float k = c.h / 10.0f;  // pixels per unit for orthographic size 5
        // The bottom-left pixel corner is the camera's bottom-left world corner.
        Vector3 bl = camera->ScreenToWorldPoint({0, 0, 0});
        EXPECT_NEAR(bl.x, c.camPos.x - c.w / (2 * k), 1e-3f);
        EXPECT_NEAR(bl.y, c.camPos.y - 5, 1e-3f);
        Vector3 top = camera->WorldToScreenPoint({c.camPos.x, c.camPos.y + 5, 0});
        EXPECT_NEAR(top.y, c.h, 1e-3f);  // y grows upwards
        EXPECT_NEAR(top.x, c.w / 2.0f, 1e-3f);
        // Round trip, z kept as a distance in front of the camera.
        Vector3 s{37, 81, 4};
        Vector3 w = camera->ScreenToWorldPoint(s);
        // Screen z counts from the camera: with the camera at z = -10, a distance of 4 gives world
        // z = -6.
        EXPECT_NEAR(w.z, c.camPos.z + 4, 1e-4f);
        Vector3 back = camera->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, s.x, 1e-3f);
        EXPECT_NEAR(back.y, s.y, 1e-3f);
        EXPECT_NEAR(back.z, s.z, 1e-4f);
        Vector3 vp = camera->ViewportToWorldPoint({1, 1, 0});
        EXPECT_NEAR(vp.x, c.camPos.x + c.w / (2 * k), 1e-3f);
        EXPECT_NEAR(vp.y, c.camPos.y + 5, 1e-3f);
        Rect r = camera->worldRect();
        EXPECT_NEAR(r.xMin(), bl.x, 1e-3f);
        EXPECT_NEAR(r.height, 10, 1e-4f);
        EXPECT_NEAR(camera->aspect(), float(c.w) / float(c.h), 1e-5f);
    }
}

TEST_F(CameraTest, MainPrefersTaggedCameraAndIsLookedUpAgainWhenDestroyed) {
    SceneObject* other = SceneObject::Create("Other");
    Camera* untagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);  // tagged wins though created first... and enabled earlier
    Scene::DestroyImmediate(camera->sceneObject());
    EXPECT_EQ(Camera::main(), untagged);
    SceneObject* tagged = SceneObject::Create("New Main");
    tagged->SetTag("MainCamera");
    Camera* next = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), next);
    // A disabled camera does not count even with the tag, so main() falls back to the untagged
    // one, and to null once that is destroyed too.
    next->SetEnabled(false);
    EXPECT_EQ(Camera::main(), untagged);
    Scene::DestroyImmediate(other);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine::test
