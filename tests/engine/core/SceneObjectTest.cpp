/*
 * Covers the life of scene objects and their components: hook order, activation through parents,
 * cloning, destruction, lookups and transforms. A recording component appends each hook call to
 * one shared journal, which the tests compare as a whole, so both order and absence of calls
 * count. Most tests clear it after their setup steps to leave only the calls under test.
 */
#include <string>
#include <vector>

#include "TestScene.h"

using namespace engine;

namespace {
// Shared by all recorders and outlives each test, so the fixture must empty it.
std::vector<std::string> journal;

class Recorder : public Cloneable<Recorder> {
public:
    std::string label = "r";
    Ref<SceneObject> target;
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    // Right after cloning, target still refers to the template's object; the map turns it into the
    // matching object of the copy.
    void OnCloned(const CloneMap& map) override { target = target.Remapped(map); }
};

class Counter : public Cloneable<Counter> {
public:
    int value = 0;
};
}  // namespace

class SceneObjectTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Done after the scene reset, so that anything recorded while the old scene goes away is
        // dropped too.
        journal.clear();
    }
};

TEST_F(SceneObjectTest, HooksRunInOrderAndStartOnceBeforeFirstUpdate) {
    auto* o = SceneObject::Create("a");
    o->AddComponent<Recorder>();
    // Both hooks run inside AddComponent, before any frame; Start waits for the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
}

TEST_F(SceneObjectTest, AwakeWaitsUntilTheObjectIsFirstActive) {
    auto* o = SceneObject::Create("a");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    // Shows that passing frames do not wake a component on an inactive object; only the activation
    // below does, and at once.
    Frame();
    EXPECT_TRUE(journal.empty());
    o->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(SceneObjectTest, ActiveInHierarchyFollowsParents) {
    auto* p = SceneObject::Create("p");
    auto* c = SceneObject::Create("c", p);
    // The label is set after Awake and OnEnable have already been recorded as "r", so the journal
    // is cleared next.
    c->AddComponent<Recorder>()->label = "c";
    journal.clear();
    p->SetActive(false);
    // A parent's state never changes the child's own flag, so the child comes back by itself when
    // the parent is active again.
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
    p->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(SceneObjectTest, InstantiateCopiesChildrenComponentsAndRemapsInnerReferences) {
    auto* t = SceneObject::Create("Template");
    auto* child = SceneObject::Create("Smoke", t);
    t->SetTag("fly");
    t->transform().SetLocalPosition({1, 2, 0});
    auto* r = t->AddComponent<Recorder>();
    r->label = "t";
    r->target = child;
    t->AddComponent<Counter>()->value = 7;
    t->SetActive(false);
    // Drops the hooks of the template itself, including the OnDisable from the line above.
    journal.clear();

    SceneObject* copy = Scene::Instantiate(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Template(Clone)");
    EXPECT_FALSE(copy->activeSelf());  // keeps the template's flag
    EXPECT_EQ(copy->tag(), "fly");
    EXPECT_EQ(copy->transform().localPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(copy->GetComponent<Counter>()->value, 7);
    ASSERT_EQ(copy->childCount(), 1);
    EXPECT_EQ(copy->GetComponent<Recorder>()->target.get(), copy->GetChild(0));  // not the template's child
    EXPECT_TRUE(journal.empty());                                                // inactive: no hooks yet
    copy->SetActive(true);
    // The template was awake before it was copied, but the copy has its own first activation and
    // gets Awake again, under the copied label "t".
    EXPECT_EQ(journal, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
}

TEST_F(SceneObjectTest, DestroyWaitsForTheEndOfTheFrameAndRefsThenTestFalse) {
    auto* o = SceneObject::Create("a");
    Ref<SceneObject> ref = o;
    Ref<Counter> cref = o->AddComponent<Counter>();
    Scene::Destroy(o);
    EXPECT_TRUE(ref);  // still there this frame
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    // The second argument includes inactive objects, so null here means gone and not merely
    // inactive.
    EXPECT_EQ(Scene::Active().Find("a", true), nullptr);
}

TEST_F(SceneObjectTest, DestroyImmediateRunsDisableAndDestroyHooksAtOnce) {
    auto* o = SceneObject::Create("a");
    o->AddComponent<Recorder>();
    Ref<SceneObject> ref = o;
    journal.clear();
    Scene::DestroyImmediate(o);
    // No frame is run: the reference tests false as soon as the call returns.
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(SceneObjectTest, LookupsByNameTagAndTypeHonourInactive) {
    auto* a = SceneObject::Create("bullet");
    a->SetTag("bulletDeMouche");
    a->AddComponent<Counter>();
    auto* b = SceneObject::Create("bullet");
    b->SetTag("bulletDeMouche");
    a->SetActive(false);
    Scene& s = Scene::Active();
    // The first "bullet" is inactive and is skipped by default; when inactive objects count, it is
    // found first.
    EXPECT_EQ(s.Find("bullet"), b);
    EXPECT_EQ(s.Find("bullet", true), a);
    EXPECT_EQ(s.FindAllWithTag("bulletDeMouche").size(), 1u);
    EXPECT_EQ(s.FindAllWithTag("bulletDeMouche", true).size(), 2u);
    EXPECT_EQ(s.FindObjectOfType<Counter>(), nullptr);
    EXPECT_NE(s.FindObjectOfType<Counter>(true), nullptr);
    b->SetTag("other");
    // Only the inactive object still has this tag, so the default lookup finds nothing.
    EXPECT_EQ(s.FindWithTag("bulletDeMouche"), nullptr);
    EXPECT_EQ(s.FindWithTag("other"), b);
}

TEST_F(SceneObjectTest, WorldTransformsComposeParentRotationAndScale) {
    auto* p = SceneObject::Create("p");
    auto* c = SceneObject::Create("c", p);
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalEulerAngles({0, 0, 90});
    p->transform().SetLocalScale({2, 2, 2});
    c->transform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved by
    // the parent to (10, 2, 0).
    Vector3 w = c->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // The inverse path: the world origin is (-10, 0, 0) from the parent, turned back to (0, 10,
    // 0), then halved by the scale to (0, 5, 0).
    c->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(c->transform().localPosition().x, 0, 1e-4);
    EXPECT_NEAR(c->transform().localPosition().y, 5, 1e-4);
    EXPECT_NEAR(c->transform().eulerAngles().z, 90, 1e-3);

    c->SetParent(nullptr);  // keeps its world place
    EXPECT_NEAR(c->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(c->transform().position().y, 0, 1e-4);
    // The parent's scale of 2 moves into the child's own scale, since no parent supplies it any
    // more.
    EXPECT_NEAR(c->transform().localScale().x, 2, 1e-4);
}

TEST_F(SceneObjectTest, EulerAnglesRoundTrip) {
    for (Vector3 e : {Vector3{0, 0, 45}, Vector3{30, 0, 0}, Vector3{10, 20, 30}, Vector3{0, 0, 270}}) {
        // Different angles can describe the same rotation, so the angles are not compared; both
        // rotations are applied to a vector that lies on no axis.
        Vector3 back = Quaternion::Euler(e).EulerAngles();
        Quaternion a = Quaternion::Euler(e), b = Quaternion::Euler(back);
        Vector3 v{0.3f, -0.7f, 0.2f};
        Vector3 va = a * v, vb = b * v;
        EXPECT_NEAR(va.x, vb.x, 1e-4);
        EXPECT_NEAR(va.y, vb.y, 1e-4);
        EXPECT_NEAR(va.z, vb.z, 1e-4);
    }
}
