/*
 * Checks when trigger contacts begin, continue and end, by reading the journal's text and step
 * numbers. Two parameterised suites cover the body type pairings and the ways one side can vanish;
 * the single tests cover changes made during a callback or between steps. Step detects new
 * overlaps, while removing or disabling a side must report its Exit at once, without waiting for a
 * step. At the end of several tests the pair count has to be zero, so no contact outlives its
 * objects.
 */
#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;
using Body = std::optional<RigidbodyType2D>;

namespace {
constexpr auto Kin = RigidbodyType2D::Kinematic;
constexpr auto Dyn = RigidbodyType2D::Dynamic;
const Body None = std::nullopt;  // a collider without a rigidbody

// One pairing for the crossing test: a is the side that moves, b stays at the origin, and an empty
// body means a collider alone.
struct PairCase {
    const char* label;
    Body a;
    bool aTrigger;
    Body b;
    bool bTrigger;
    bool events;
};

class TriggerPairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// A crosses B at 0.2 per step: from step 11 to step 20 the two unit circles overlap.
TEST_P(TriggerPairs, EnterOnceStayEveryStepExitOnce) {
    const PairCase& c = GetParam();
    // Starting at -3.1 keeps the distances clear of the touching distance of 1: step 10 leaves
    // 1.1, step 11 leaves 0.9, step 20 again 0.9 and step 21 again 1.1.
    SceneObject* a = Make("a", {-3.1f, 0}, c.a, c.aTrigger);
    Make("b", {0, 0}, c.b, c.bTrigger);
    // A speed of 10 over 0.02 s is the same 0.2 per step that the loop below gives a collider
    // without a body.
    if (c.a) a->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
    for (int i = 0; i < 25; ++i) {
        if (!c.a) a->transform().Translate({0.2f, 0, 0});
        Step();
    }
    if (!c.events) {
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // journal.
        EXPECT_TRUE(journal.empty()) << journal.front();
        return;
    }
    for (auto [self, other] : {std::pair{"a", "b"}, std::pair{"b", "a"}}) {
        std::string s = std::string(self), o = std::string(other);
        // The count for the exact step and the count for the whole run are both needed: the first
        // fixes the time, the second rules out repeats.
        EXPECT_EQ(Count(s + ".Enter(" + o + ")@11"), 1) << s;
        EXPECT_EQ(Count(s + ".Enter("), 1) << s;
        // Steps 12 to 20; the step that enters gives no Stay, nor does the one that exits.
        EXPECT_EQ(Count(s + ".Stay(" + o + ")"), 9) << s;
        EXPECT_EQ(Count(s + ".Exit(" + o + ")@21"), 1) << s;
        EXPECT_EQ(Count(s + ".Exit("), 1) << s;
    }
    // Two sides with one Enter, nine Stays and one Exit each.
    EXPECT_EQ(journal.size(), 22u);
}

// The label becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(AllBodyTypes, TriggerPairs,
                         ::testing::Values(PairCase{"KinematicTriggerKinematicSolid", Kin, true, Kin, false, true},
                                           PairCase{"KinematicSolidKinematicTrigger", Kin, false, Kin, true, true},
                                           PairCase{"KinematicTriggerKinematicTrigger", Kin, true, Kin, true, true},
                                           PairCase{"KinematicTriggerDynamicSolid", Kin, true, Dyn, false, true},
                                           PairCase{"KinematicTriggerStatic", Kin, true, None, false, true},
                                           PairCase{"DynamicTriggerStatic", Dyn, true, None, false, true},
                                           PairCase{"DynamicTriggerKinematicSolid", Dyn, true, Kin, false, true},
                                           PairCase{"StaticTriggerMovedByCodeStatic", None, true, None, false, true},
                                           PairCase{"SolidPairsNeverTrigger", Kin, false, Kin, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

enum class Ending { Deactivate, Destroy, DestroyImmediate, DisableCollider, DestroyCollider };

// One way for the fly to leave, and whether its own Recorder can still answer.
struct EndCase {
    const char* label;
    Ending how;
    bool victimHearsExit;  // the ended side's own components are still active and enabled
};

class TriggerEnds : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

// The survivor gets one Exit when the other side leaves, and nothing touches the gone side afterwards.
TEST_P(TriggerEnds, SurvivorGetsOneExit) {
    const EndCase& c = GetParam();
    Make("frog", {0, 0}, Kin, false);
    SceneObject* fly = Make("fly", {0.5f, 0}, Kin, true);
    // The Enter comes in step 1; the further steps leave a settled contact and set the index to 3.
    Step(3);
    ASSERT_EQ(Count("frog.Enter(fly)"), 1);
    journal.clear();
    switch (c.how) {
        case Ending::Deactivate:
            fly->SetActive(false);
            break;
        case Ending::Destroy:
            Scene::Destroy(fly);
            EXPECT_TRUE(journal.empty());  // still there until the end of the frame
            // The deferred destruction happens here, and the Exit with it.
            Scene::Active().FlushDestroyed();
            break;
        case Ending::DestroyImmediate:
            Scene::DestroyImmediate(fly);
            break;
        case Ending::DisableCollider:
            // Only the collider stops; the fly's Recorder stays enabled and so hears the Exit too.
            fly->GetComponent<Collider2D>()->SetEnabled(false);
            break;
        case Ending::DestroyCollider:
            Scene::DestroyImmediate(fly->GetComponent<Collider2D>());
            break;
    }
    // The mark @3 shows that the ending itself raised the Exit, since no step has run after it.
    EXPECT_EQ(Count("frog.Exit(fly)@3"), 1);
    EXPECT_EQ(Count("fly.Exit(frog)@3"), c.victimHearsExit ? 1 : 0);
    size_t events = journal.size();
    // Further steps would show a second Exit or a Stay from a pair that was left behind.
    Step(3);
    EXPECT_EQ(journal.size(), events);
    EXPECT_EQ(physics().triggerPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Endings, TriggerEnds,
                         ::testing::Values(EndCase{"Deactivate", Ending::Deactivate, false},
                                           EndCase{"Destroy", Ending::Destroy, false},
                                           EndCase{"DestroyImmediate", Ending::DestroyImmediate, false},
                                           EndCase{"DisableCollider", Ending::DisableCollider, true},
                                           EndCase{"DestroyCollider", Ending::DestroyCollider, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// What the frog does with a pickup: destroys it from inside the Enter callback.
class Eater : public Cloneable<Eater> {
public:
    // Chooses between destruction inside the callback and destruction at the next flush.
    bool immediate = true;
    void OnTriggerEnter2D(Collider2D* other) override {
        if (immediate)
            Scene::DestroyImmediate(other->sceneObject());
        else
            Scene::Destroy(other->sceneObject());
    }
};

TEST_F(PhysicsTest, DestroyingTheOtherInsideEnterIsSafe) {
    for (bool immediate : {true, false}) {
        journal.clear();
        SceneObject* frog = Make("frog", {0, 0}, Kin, false);
        // Make has already added the Recorder, and the frog's Enter is expected in the journal
        // even when the Eater destroys the pickup at once.
        frog->AddComponent<Eater>()->immediate = immediate;
        Make("pickup1", {0.3f, 0}, Dyn, true);
        // With two pickups in contact, the step must go on to the second after the first was
        // destroyed in its callback.
        Make("pickup2", {-0.3f, 0}, Dyn, true);
        Step();
        // Carries out the deferred destructions before the next step, so neither mode gets as far
        // as a Stay.
        Scene::Active().FlushDestroyed();
        Step(2);
        EXPECT_EQ(Count("frog.Enter(pickup"), 2) << immediate;
        EXPECT_EQ(Count("frog.Exit(pickup"), 2) << immediate;
        EXPECT_EQ(Count("Stay"), 0) << immediate;
        // A deferred destruction lets the pickup hear its own Enter first.
        EXPECT_EQ(Count("pickup1.Enter(frog)"), immediate ? 0 : 1);
        EXPECT_EQ(physics().triggerPairCount(), 0u);
        // The next pass makes a new frog in the same place, and a leftover one would add its own
        // contacts.
        Scene::DestroyImmediate(frog);
    }
}

TEST_F(PhysicsTest, TogglingIsTriggerStartsAndEndsContacts) {
    SceneObject* frog = Make("frog", {0, 0}, Kin, false);
    // At 0.6 apart the two circles overlap throughout, so only the trigger flag can start or end
    // the contact.
    Make("fly", {0.6f, 0}, Kin, false);
    Step(2);
    EXPECT_TRUE(journal.empty());
    auto* c = frog->GetComponent<Collider2D>();
    // The change is noticed by the next step, which enters an overlap that was already there.
    c->SetIsTrigger(true);
    Step(2);
    EXPECT_EQ(Count("fly.Enter(frog)@3"), 1);
    EXPECT_EQ(Count("fly.Stay(frog)@4"), 1);
    c->SetIsTrigger(false);
    Step();
    EXPECT_EQ(Count("fly.Exit(frog)@5"), 1);
}

TEST_F(PhysicsTest, LosingTheRigidbodyKeepsThePairAsAStaticCollider) {
    SceneObject* shot = Make("shot", {0, 0}, Kin, true);
    Make("fly", {0.5f, 0}, Kin, false);
    Step(2);
    // The collider outlives its body and must go on in the same contact: one Enter in step 1, then
    // Stays in steps 2, 3 and 4.
    Scene::DestroyImmediate(shot->GetComponent<Rigidbody2D>());
    Step(2);
    EXPECT_EQ(shot->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(Count("Exit"), 0);
    EXPECT_EQ(Count("shot.Enter(fly)"), 1);
    EXPECT_EQ(Count("shot.Stay(fly)"), 3);

    // Gaining a body back and losing it again, then leaving at once, before any step re-syncs.
    shot->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Step();
    EXPECT_EQ(shot->GetComponent<Collider2D>()->attachedRigidbody(), shot->GetComponent<Rigidbody2D>());
    Scene::DestroyImmediate(shot->GetComponent<Rigidbody2D>());
    // No step has seen the body go, yet disabling the collider must still find the pair and end it
    // once for each side.
    shot->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(Count("fly.Exit(shot)"), 1);
    EXPECT_EQ(Count("shot.Exit(fly)"), 1);
}

TEST_F(PhysicsTest, IgnoredLayersNeitherTriggerNorCollide) {
    physics().IgnoreLayerCollision(8, 9);
    // The setting holds in both orders of the pair, and ignoring 8 with 9 leaves 8 with itself
    // alone.
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(physics().GetIgnoreLayerCollision(8, 8));

    SceneObject* shot = Make("shot", {0, 0}, Kin, true);
    SceneObject* fly = Make("fly", {0.5f, 0}, Kin, false);
    shot->SetLayer(8);
    fly->SetLayer(9);
    Step(2);
    EXPECT_TRUE(journal.empty());
    // Lifting the ignore lets the next step enter an overlap that existed all along.
    physics().IgnoreLayerCollision(8, 9, false);
    Step();
    EXPECT_EQ(Count("shot.Enter(fly)"), 1);

    // The solid bodies below reuse layers 8 and 9 near the same spot, so the trigger pair has to
    // go first.
    Scene::DestroyImmediate(shot);
    Scene::DestroyImmediate(fly);

    // Solid bodies: a ball falls onto the ground unless their layers ignore each other.
    for (bool ignore : {false, true}) {
        physics().IgnoreLayerCollision(8, 9, ignore);
        SceneObject* ground = SceneObject::Create("ground");
        ground->transform().SetPosition({0, -1});
        // Two high and centred at -1, its top is at y = 0, so a ball of radius 0.5 comes to rest
        // at 0.5.
        ground->AddComponent<BoxCollider2D>()->SetSize({10, 2});
        SceneObject* box = Make("ball", {0, 1}, Dyn, false);
        // Make switched gravity off, and this test needs the fall.
        box->GetComponent<Rigidbody2D>()->SetGravityScale(1);
        ground->SetLayer(8);
        box->SetLayer(9);
        Step(100);
        float y = box->transform().position().y;
        if (ignore)
            EXPECT_LT(y, -5) << "fell through";
        else
            EXPECT_NEAR(y, 0.5f, 0.05f) << "rests on the ground";
        // Removed so that the second pass does not land on the first pass's ground.
        Scene::DestroyImmediate(ground);
        Scene::DestroyImmediate(box);
    }
}

}  // namespace
