/*
 * Checks the coordinate, distance, component and screenshot helpers with a real camera in the
 * scene. The conversion helpers take no camera argument and have to find the one the fixture adds.
 * Expected positions come either from the screen centre, which maps to the camera's own x and y,
 * or from the camera's own conversion. The screenshot test starts and stops the renderer itself
 * and reads the result as a PNG header.
 */
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/base/Helpers.h"
#include "tests/support/GameCoreTest.h"

namespace Korvane::Tessalon::test {
namespace {

using engine::Vector2;
using engine::Vector3;

class HelpersTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        // This size puts the screen centre at (640, 360), the point the tests map onto the
        // camera's x and y.
        engine::Screen::SetSize(1280, 720);
        camera = AddCamera({2, 3, -10});
    }
    static engine::Camera* AddCamera(Vector3 position) {
        engine::SceneObject* o = engine::SceneObject::Create("Main Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition(position);
        auto* cam = o->AddComponent<engine::Camera>();
        cam->orthographicSize = 5;
        return cam;
    }
    engine::Camera* camera = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(HelpersTest, ScreenToWorldKeepsZAndThe2DFormConvertsAtDepthZero) {
    // z = 7 comes back as given, while x and y are those of the camera.
    ExpectNear(Helpers::ScreenToWorldPosition2D(Vector3{640, 360, 7}), {2, 3, 7});
    Vector3 corner = Helpers::ScreenToWorldPosition2D(Vector3{100, 50, 7});
    Vector3 reference = camera->ScreenToWorldPoint({100, 50, 7});
    ExpectNear(corner, {reference.x, reference.y, 7});

    // The 2D form has no z to pass on, so its reference is the camera's conversion at depth 0.
    Vector2 flat = Helpers::ScreenToWorldPosition2D(Vector2{100, 50});
    Vector3 atZero = camera->ScreenToWorldPoint({100, 50, 0});
    EXPECT_NEAR(flat.x, atZero.x, 1e-4f);
    EXPECT_NEAR(flat.y, atZero.y, 1e-4f);
}

TEST_F(HelpersTest, WorldToScreenKeepsZAndRoundTrips) {
    ExpectNear(Helpers::WorldToScreenPosition2D(Vector3{2, 3, -4}), {640, 360, -4});
    Vector2 s = Helpers::WorldToScreenPosition2D(Vector2{1.5f, -2});
    Vector2 back = Helpers::ScreenToWorldPosition2D(s);
    EXPECT_NEAR(back.x, 1.5f, 1e-4f);
    EXPECT_NEAR(back.y, -2, 1e-4f);
}

TEST_F(HelpersTest, CameraIsLookedUpAgainOnlyOnceTheKeptOneIsDestroyed) {
    ExpectNear(Helpers::ScreenToWorldPosition2D(Vector3{640, 360, 0}), {2, 3, 0});
    // The first camera is gone at once, so the next call has to find the new one, and the same
    // screen centre now gives (-6, 1).
    engine::Scene::DestroyImmediate(camera->sceneObject());
    AddCamera({-6, 1, -10});
    ExpectNear(Helpers::ScreenToWorldPosition2D(Vector3{640, 360, 0}), {-6, 1, 0});
}

TEST_F(HelpersTest, Distance2DIgnoresZInEveryOverload) {
    // The gaps of 3 and 4 in x and y give 5; counting the z gap of 12 as well would give 13.
    EXPECT_FLOAT_EQ(Helpers::Distance2D(Vector3{0, 0, 5}, Vector3{3, 4, -7}), 5);
    EXPECT_FLOAT_EQ(Helpers::Distance2D(Vector3{0, 0, 5}, Vector2{3, 4}), 5);
    EXPECT_FLOAT_EQ(Helpers::Distance2D(Vector2{0, 0}, Vector3{3, 4, -7}), 5);
    EXPECT_FLOAT_EQ(Helpers::Distance2D(Vector2{-1, 2}, Vector2{2, -2}), 5);
}

TEST_F(HelpersTest, GetOrAddComponentAddsOnlyWhenMissing) {
    engine::SceneObject* o = engine::SceneObject::Create("Holder");
    auto* added = Helpers::GetOrAddComponent<engine::Camera>(o);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Helpers::GetOrAddComponent<engine::Camera>(o), added);
    EXPECT_EQ(o->GetComponents<engine::Camera>().size(), 1u);
}

// Width, height and colour type from the PNG header.
struct PngHeader {
    uint32_t width = 0, height = 0;
    int colourType = -1;
};
// Returns width and height 0 and colour type -1 when the data is too short or lacks the PNG
// signature, so the caller's checks fail without a read past the end.
PngHeader ReadHeader(const std::vector<uint8_t>& png) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PngHeader h;
    if (png.size() < 26 || !std::equal(signature, signature + 8, png.begin())) return h;
    // PNG numbers are big-endian. The header data starts at byte 16, after the 8-byte signature
    // and the chunk's length and type, which puts the width at 16, the height at 20 and the colour
    // type at 25; hence the minimum of 26 bytes.
    auto be = [&](size_t at) {
        return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | png[at + 2] << 8 | png[at + 3];
    };
    h.width = be(16);
    h.height = be(20);
    h.colourType = png[25];
    return h;
}

TEST_F(HelpersTest, ScreenshotIsAnRgbPngInTheAskedOrientation) {
    // 200 x 100 matches neither expected picture, so the size must follow from the orientation and
    // not from the renderer.
    ASSERT_TRUE(engine::Renderer::Get().InitHeadless(200, 100));
    PngHeader portrait = ReadHeader(Helpers::TakeScreenshot(true));
    PngHeader landscape = ReadHeader(Helpers::TakeScreenshot(false));
    engine::Renderer::Get().Shutdown();

    EXPECT_EQ(portrait.width, 240u);
    EXPECT_EQ(portrait.height, 320u);
    EXPECT_EQ(landscape.width, 320u);
    EXPECT_EQ(landscape.height, 240u);
    EXPECT_EQ(portrait.colourType, 2) << "RGB without alpha";
}

}  // namespace
}  // namespace Korvane::Tessalon::test
