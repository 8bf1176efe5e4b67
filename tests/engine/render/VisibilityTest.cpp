/*
 * Moves a sprite or the camera, runs frames, and compares the sprite's visible flag with the
 * callbacks counted by a component on the same object. Visibility is worked out during a frame, so
 * a change shows only after the next one.
 */
#include "RenderFixture.h"

namespace engine::test {
namespace {

class Watcher : public Cloneable<Watcher> {
public:
    int invisible = 0, visible = 0;
    bool destroyWhenInvisible = false;
    void OnBecameInvisible() override {
        ++invisible;
        // Destroys the object from inside its own callback, while the frame that called it is
        // still running.
        if (destroyWhenInvisible) Scene::Destroy(sceneObject());
    }
    void OnBecameVisible() override { ++visible; }
};

class VisibilityTest : public RenderFixture {};

TEST_F(VisibilityTest, InvisibleFiresOnceWhenTheSpriteLeavesTheViewAndVisibleOnReturn) {
    SpriteRenderer* sr = AddSprite("S", SolidSprite(Color::white()));
    auto* w = sr->sceneObject()->AddComponent<Watcher>();
    Frame();
    EXPECT_TRUE(sr->isVisible());
    EXPECT_EQ(w->visible, 1);
    // Still overlapping the right edge (x 10): visible.
    sr->transform().SetPosition({10.4f, 0, 0});
    Frame();
    EXPECT_EQ(w->invisible, 0);
    // The checks place the sprite's half width between 0.4 and 0.6: at 10.4 it still reaches over
    // the edge, at 10.6 it does not.
    sr->transform().SetPosition({10.6f, 0, 0});
    Frame();
    // A second frame outside the view must not call again.
    Frame();
    EXPECT_FALSE(sr->isVisible());
    EXPECT_EQ(w->invisible, 1);
    // The view follows the camera.
    camera->transform().SetPosition({10, 0, -10});
    Frame();
    EXPECT_TRUE(sr->isVisible());
    EXPECT_EQ(w->visible, 2);
    EXPECT_EQ(w->invisible, 1);
}

TEST_F(VisibilityTest, ObjectMayDestroyItselfWhenItLeavesTheView) {
    SpriteRenderer* sr = AddSprite("Bomb", SolidSprite(Color::white()));
    auto* w = sr->sceneObject()->AddComponent<Watcher>();
    w->destroyWhenInvisible = true;
    Frame();
    sr->transform().SetPosition({0, -20, 0});
    Frame();
    EXPECT_EQ(Scene::Active().Find("Bomb"), nullptr);
    Frame();  // the registry no longer holds it
}

TEST_F(VisibilityTest, DisabledRendererIsNotVisibleWithoutACallback) {
    SpriteRenderer* sr = AddSprite("S", SolidSprite(Color::white()));
    auto* w = sr->sceneObject()->AddComponent<Watcher>();
    Frame();
    sr->SetEnabled(false);
    Frame();
    EXPECT_FALSE(sr->isVisible());
    EXPECT_EQ(w->invisible, 0);
    EXPECT_TRUE(Near(At(0, 0), Color::black()));
    sr->SetEnabled(true);
    Frame();
    // One call from the first frame and one from enabling again.
    EXPECT_EQ(w->visible, 2);
}

}  // namespace
}  // namespace engine::test
