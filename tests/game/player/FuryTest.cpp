// The fury bar's release, the berserk frog's 26-second sequence of free fire, its end with the sequence or the level,
// and the main menu's demonstration of it.
#include <algorithm>
#include <vector>

#include "WeaponsFixture.h"

namespace Korvane::Tessalon::weaponstest {
namespace {

using A = ArmeEnum;

constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr int kFps = 60;

// Fixture that gives the frog a fury bar, its button and a saw wheel. Tests release the fury, step
// frames and either wait for a phase or collect one Step per frame to compare times and shot
// counts.
class FuryTest : public WeaponsTest {
protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the lines below would go on with a frog or arsenal that may not have been set up.
        if (HasFatalFailure()) return;
        frog->hasDemoAngerDestruction = true;  // the menu's own test clears it
        bar = engine::SceneObject::Create("BarreDeFureur")->AddComponent<engine::Image>();
        button = engine::SceneObject::Create("uiBtnBarreFureur")->AddComponent<engine::Button>();
        frog->BarreDeFureur = bar;
        frog->uiBtnBarreFureur = button;
        // Press() reaches the frog through this listener, so a test's press takes the same path as
        // a click.
        button->onClick.AddListener([this] { frog->uiBtnBarreFureur_onClick(); });
        wheel = Layer(frog->sceneObject(), "rouedentee");
        // The tint is deliberately not white and the alpha is zero: a fade must raise the alpha to
        // 1 and leave the red at 0.8, which the berserk test checks.
        wheel->color = engine::Color{0.8f, 0.8f, 0.9f, 0};
        frog->roueDentee = wheel->sceneObject();
        frog->roueDenteeSR = wheel;
        wheel->sceneObject()->SetActive(false);
        // Five different counts, so that a round spent from any stock, or taken from the wrong
        // one, shows up when they are compared after a sequence.
        arsenal->nbMunitions002 = 7;
        arsenal->nbMunitions003 = 8;
        arsenal->nbMunitions004 = 9;
        arsenal->nbMunitions005 = 3;
        arsenal->nbBombPackantes = 4;
        PlaceFrogAtScreen({640, 100});
    }

    // Counters of 40 + 30 + 20 + 10: a full bar.
    void FillTheBar(float fill = 1) {
        // The counters and the image are set together because both are compared later. A fill of
        // 0.5 gives 20 + 15 + 10 + 5 = 50 points and an image half full.
        frog->fureurArme2Counter = 40 * fill;
        frog->fureurArme3Counter = 30 * fill;
        frog->fureurArme4Counter = 20 * fill;
        frog->fureurbonusCounter = 10 * fill;
        bar->fillAmount = fill;
    }
    float Fury() const {
        return frog->fureurArme2Counter + frog->fureurArme3Counter + frog->fureurArme4Counter +
               frog->fureurbonusCounter;
    }
    int Phase() const { return frog->AngerDestructionPhase(); }
    // Returns at once if the phase is already on, otherwise stops on its first frame. The default
    // limit of 2400 frames outlasts the two-second opening and the 26 seconds after it. The ASSERT
    // leaves only this helper; the calling test runs on after a failure.
    void FramesUntilPhase(int phase, int limit = 40 * kFps) {
        for (int i = 0; i < limit && Phase() != phase; ++i) Frames(1);
        ASSERT_EQ(Phase(), phase);
    }
    bool Running() const { return frog->IsRoutineRunning("DemoAngerDestruction"); }
    // Normal size, green and no wheel, once the way back has had its two seconds.
    void ExpectBackToNormal(const char* when) {
        // 150 frames are two and a half seconds, half a second more than the way back needs.
        Frames(150);
        EXPECT_FLOAT_EQ(frog->transform().localScale().x, 1.0f) << when;
        EXPECT_FALSE(frog->isKingSize) << when;
        EXPECT_EQ(frog->flyingfrogSR->color, kGreen) << when;
        EXPECT_EQ(frog->ventre_maskSR->color, kGreen) << when;
        EXPECT_FALSE(frog->isReversedColored) << when;
        EXPECT_FALSE(frog->roueDentee->activeSelf()) << when;
        EXPECT_FALSE(frog->isRoueDenteeVisible) << when;
        EXPECT_FALSE(frog->flame->activeSelf()) << when;
    }

    // What each frame of a running sequence shows: its phase and the shots it started.
    struct Step {
        int phase;
        bool flame;
        int bullets, lasers, bombs;
    };
    Step Watch() {
        Frames(1);
        Step s{Phase(), frog->flame->activeSelf(), 0, 0, 0};
        // True only the first time an object is met, and it records the object in the same call. A
        // bullet in flight for many frames therefore counts once, on the frame that first sees it.
        auto fresh = [this](engine::SceneObject* obj) {
            for (const engine::Ref<engine::SceneObject>& r : seen)
                if (r.get() == obj) return false;
            seen.emplace_back(obj);
            return true;
        };
        for (engine::SceneObject* obj : engine::Scene::Active().FindAllWithTag("munition")) {
            // The name is compared first so that fresh(), which records what it is given, runs for
            // matching shots and no other tagged object ends up in the list.
            if (obj->name() == "bullet(Clone)" && fresh(obj)) ++s.bullets;
            if (obj->name() == "laser(Clone)" && fresh(obj)) ++s.lasers;
        }
        // Bombs are found by name among the scene's roots, not by tag, so one hung under another
        // object would not be counted.
        for (const auto& root : engine::Scene::Active().roots())
            if (root->name() == "grenadeArme005(Clone)" && fresh(root.get())) ++s.bombs;
        return s;
    }
    // Every frame from the release to the end of the sequence.
    std::vector<Step> RunSequence() {
        // Entry 0 is the frame after the press, so an index divided by kFps is the time since the
        // release. The frame on which isBerserk drops is still recorded, and the cap keeps a
        // sequence that never ends from hanging the test.
        std::vector<Step> steps;
        FillTheBar();
        Frames(1);
        button->Press();
        while (frog->isBerserk && steps.size() < 40 * kFps) steps.push_back(Watch());
        return steps;
    }

    engine::Image* bar = nullptr;
    engine::Button* button = nullptr;
    engine::SpriteRenderer* wheel = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> seen;
};

TEST_F(FuryTest, OnlyAFullBarIsReleasedByTheButtonOrTheFuryActionAndReleasingEmptiesIt) {
    struct Case {
        float fill;
        bool byAction;
    };
    // 0.999 sits just under the limit, to show that a nearly full bar is not rounded up, whether
    // by button or by action. A refusal must also leave the points alone: 99.9 stay 99.9.
    for (const Case c : {Case{0.5f, false}, Case{0.999f, true}, Case{0.999f, false}, Case{1, true}, Case{1, false}}) {
        FillTheBar(c.fill);
        Frames(1);  // the button follows the bar
        if (c.byAction)
            Tap("Fury");
        else
            button->Press();
        const bool full = c.fill == 1;
        EXPECT_EQ(frog->isBerserk, full) << c.fill << (c.byAction ? " action" : " button");
        EXPECT_EQ(Running(), full);
        EXPECT_FLOAT_EQ(Fury(), full ? 0 : 100 * c.fill);
        EXPECT_FLOAT_EQ(bar->fillAmount, full ? 0 : c.fill);
        // While the frog is berserk, ReinitFrog lets the sequence go on, as the pause test shows.
        // The flag is therefore lowered by hand and the call repeated, so that the next case does
        // not start in the middle of a sequence.
        frog->ReinitFrog();
        frog->isBerserk = false;  // as a level start leaves the frog
        frog->ReinitFrog();
        // A release begins to enlarge the frog, so the size is put back for the next case.
        frog->transform().SetLocalScale({1, 1, 1});
    }
}

TEST_F(FuryTest, TrainingKeepsTheBarFullAndAnotherClickRestartsTheSequenceFromItsOpening) {
    flow->trainingMode = true;
    FillTheBar();
    Frames(1);
    button->Press();
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    EXPECT_FLOAT_EQ(Fury(), 100);
    // Phase 3 is well past the opening, so a later phase 0 can only come from a restart.
    FramesUntilPhase(3);
    Tap("Fury");  // refused: the frog is berserk already
    EXPECT_EQ(Phase(), 3);
    // The bar is still full in training, so the button stays usable where the action is refused.
    ASSERT_TRUE(button->interactable());
    button->Press();
    EXPECT_EQ(Phase(), 0) << "back to the opening";
    FramesUntilPhase(1);
    EXPECT_TRUE(frog->isBerserk);
}

TEST_F(FuryTest, TheEightPhasesFollowRealTimeAtEveryGameSpeed) {
    // Phase starts after the opening, in seconds of real time.
    const float starts[] = {0, 4, 6, 10, 12, 16, 20, 24};
    for (float scale : {0.5f, 1.0f, 2.0f}) {
        // Time is measured by counting frames, so a sequence that followed the game's speed would
        // give different counts at 0.5 and 2.
        engine::Time::timeScale = scale;
        const std::vector<Step> steps = RunSequence();
        ASSERT_FALSE(steps.empty());
        ASSERT_FALSE(frog->isBerserk) << "the sequence ends by itself, scale " << scale;
        const auto first = std::find_if(steps.begin(), steps.end(), [](const Step& s) { return s.phase == 1; });
        ASSERT_NE(first, steps.end());
        // The number of frames before phase 1, in seconds: about 120 frames for two seconds.
        const float opening = float(first - steps.begin()) / kFps;
        EXPECT_NEAR(opening, 2, 0.1f) << "the colour's blink is the longest effect, scale " << scale;
        // Phase 5, for example, is due 12 seconds after phase 1 plus four frames for the four
        // phases ended before it: 724 frames, give or take one and a half.
        for (int p = 1; p <= 8; ++p) {
            const auto at = std::find_if(steps.begin(), steps.end(), [p](const Step& s) { return s.phase == p; });
            ASSERT_NE(at, steps.end()) << p;
            // A phase ends on the step that carries it past its length: one frame more each.
            EXPECT_NEAR(float(at - first) / kFps, starts[p - 1] + float(p - 1) / kFps, 1.5f / kFps)
                << "phase " << p << ", scale " << scale;
            const bool flamePhase = p == 2 || p == 4 || p == 8;
            EXPECT_EQ(at->flame, flamePhase) << "phase " << p;
        }
        // The whole run from phase 1 is 26 seconds and eight extra frames, 1568 in all.
        EXPECT_NEAR(float(steps.end() - first) / kFps, 26 + 8.0f / kFps, 1.5f / kFps) << scale;
        // Runs before the time scale is put back, so the return to normal size and colour is held
        // to the same two seconds at each speed.
        ExpectBackToNormal("after the sequence");
        engine::Time::timeScale = 1;
        seen.clear();
    }
}

TEST_F(FuryTest, EachPhaseFiresItsOwnMixAndNothingCostsAmmunitionOrEarnsFury) {
    const std::vector<Step> steps = RunSequence();
    struct Count {
        int bullets = 0, lasers = 0, bombs = 0;
    };
    // Indexed by phase: 0 for the opening, 1 to 8 for the phases.
    Count per[9];
    for (const Step& s : steps) {
        per[s.phase].bullets += s.bullets;
        per[s.phase].lasers += s.lasers;
        per[s.phase].bombs += s.bombs;
    }
    // Bullets every 0.4 s, the machine gun every 0.1 s, a laser a second, a bomb every 1.5 s; an opening fires
    // one of its own. The flame phases pause everything else.
    struct Expected {
        int phase, bullets, lasers, bombs;
    };
    // Phase 1 lasts 4 seconds: 4 / 0.4 = 10 bullets and the opening one make 11, with 4 lasers and
    // 4 / 1.5, so 2 whole intervals, for the bombs. Phase 3 has the machine gun: 4 / 0.1 = 40 and
    // one more. The margin of one allows for a shot that falls on either side of a phase change.
    for (const Expected e : {Expected{1, 11, 4, 2}, Expected{2, 0, 0, 0}, Expected{3, 41, 4, 3}, Expected{5, 10, 5, 2},
                             Expected{7, 10, 4, 3}, Expected{8, 0, 0, 0}}) {
        EXPECT_NEAR(per[e.phase].bullets, e.bullets, 1) << "phase " << e.phase;
        EXPECT_NEAR(per[e.phase].lasers, e.lasers, 1) << "phase " << e.phase;
        EXPECT_NEAR(per[e.phase].bombs, e.bombs, 1) << "phase " << e.phase;
    }
    EXPECT_EQ(per[0].bullets + per[0].lasers + per[0].bombs, 0) << "the opening fires nothing";

    // These are the counts given in SetUp.
    EXPECT_EQ(arsenal->nbMunitions002, 7);
    EXPECT_EQ(arsenal->nbMunitions003, 8);
    EXPECT_EQ(arsenal->nbMunitions004, 9);
    EXPECT_EQ(arsenal->nbMunitions005, 3);
    EXPECT_EQ(arsenal->nbBombPackantes, 4);
    // The release emptied the bar, so any point here would have been earned by the sequence's own
    // shots.
    EXPECT_FLOAT_EQ(Fury(), 0);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    EXPECT_EQ(Current(), A::Arme_001);
}

TEST_F(FuryTest, BerserkLooksTheWeaponButtonsWaitAndTheBasicGunIsHeld) {
    // Starts from a gun other than the basic one, so that the change to it at phase 1 can be seen.
    arsenal->SetCurrentWeapon(A::Arme_004);
    FillTheBar();
    Frames(1);
    Tap("Fury");
    ASSERT_TRUE(frog->isBerserk);
    // This gun has seven rounds from SetUp, so the refusal comes from the berserk state and not
    // from an empty stock.
    Tap("Weapon2");
    EXPECT_EQ(Current(), A::Arme_004) << "refused from the release on";
    FramesUntilPhase(1);
    EXPECT_EQ(Current(), A::Arme_001);
    EXPECT_FLOAT_EQ(frog->transform().localScale().x, 1.5f);
    EXPECT_EQ(frog->flyingfrogSR->color, kWhite);
    EXPECT_TRUE(frog->roueDentee->activeSelf());
    EXPECT_FLOAT_EQ(wheel->color.a, 1);
    EXPECT_FLOAT_EQ(wheel->color.r, 0.8f) << "the wheel keeps its own colour";
    EXPECT_TRUE(frog->bouche->activeSelf());
    Hold("Fire", true);
    Frames(30);
    Hold("Fire", false);
    Frames(1);
    EXPECT_TRUE(frog->bouche->activeSelf()) << "releasing Fire leaves the berserk mouth open";
    EXPECT_TRUE(Shots("bullet(Clone)").size() < 5) << "the frog's own gun stays silent";
}

TEST_F(FuryTest, PausingFreezesTheSequenceAndResumingKeepsIt) {
    FillTheBar();
    Frames(1);
    button->Press();
    FramesUntilPhase(1);
    Frames(kFps);
    // The flag and the zero time scale are set together. One second of phase 1 has gone by, so a
    // clock that ran on through the 300 frames below would leave the phase long before they end.
    flow->jeuEnPause = true;
    engine::Time::timeScale = 0;
    seen.clear();
    // Empties the list and then registers what is already in the air, so the loop counts only
    // shots fired during the pause.
    Watch();  // the shots already flying
    int fired = 0;
    for (int i = 0; i < 5 * kFps; ++i) {
        const Step s = Watch();
        fired += s.bullets + s.lasers + s.bombs;
    }
    EXPECT_EQ(Phase(), 1) << "five paused seconds and phase 1 is still on";
    EXPECT_EQ(fired, 0);
    // Resuming re-initialises the frog; the fury it released goes on.
    frog->ReinitFrog();
    flow->jeuEnPause = false;
    engine::Time::timeScale = 1;
    EXPECT_TRUE(Running());
    // Three of the four seconds of phase 1 are left, with five frames to spare. A sequence
    // restarted by the re-initialisation would need about six and fail.
    FramesUntilPhase(2, 3 * kFps + 5);
    EXPECT_TRUE(frog->isBerserk);
}

TEST_F(FuryTest, TheLevelEndingInMidSequenceEndsBerserkAndTakesBackTheSawWheelBonus) {
    flow->nbBonus3 = 1;
    flow->uiBtnBonus3_onClick();
    // Just over a second, for the bonus to bring out its wheel before the fury takes over.
    Frames(kFps + 5);
    ASSERT_TRUE(flow->bonus3Activerouedentee);
    ASSERT_TRUE(frog->isRoueDenteeVisible);
    FillTheBar();
    Frames(1);
    button->Press();
    EXPECT_FALSE(flow->bonus3Activerouedentee) << "the bonus ends at once";
    // Phase 2 has the flame lit, so the level's end has to put it out as well as undo the size,
    // colour and wheel.
    FramesUntilPhase(2);
    ASSERT_TRUE(frog->flame->activeSelf());
    flow->niveauTermine = true;
    // One frame is enough: the frog must notice the end of the level on its next update.
    Frames(1);
    EXPECT_FALSE(frog->isBerserk);
    EXPECT_FALSE(Running());
    EXPECT_FALSE(frog->flame->activeSelf());
    ExpectBackToNormal("after the level's end");
}

TEST_F(FuryTest, TheMenuDemonstrationRepeatsBehindTheFirstMenuOnlyAndStopsWhenItCloses) {
    // SetUp marks the demonstration as already shown; clearing that lets the open menu start it.
    frog->hasDemoAngerDestruction = false;
    ui->isMenuOpen = true;
    Frames(1);
    EXPECT_TRUE(frog->mustDemoAngerDestruction);
    EXPECT_FALSE(frog->isBerserk) << "a demonstration, not a berserk frog";
    FramesUntilPhase(8);
    // From the first frame of phase 8, 180 frames cover its two seconds but not another two-second
    // opening as well, so the round must begin again at phase 1.
    FramesUntilPhase(1, 3 * kFps);  // round again
    EXPECT_TRUE(Running());
    EXPECT_EQ(arsenal->nbMunitions004, 9);
    EXPECT_EQ(arsenal->nbMunitions005, 3);

    ui->isMenuOpen = false;
    Frames(1);
    EXPECT_FALSE(frog->mustDemoAngerDestruction);
    // Closing the menu marks the demonstration as done, which is what keeps the second opening of
    // the menu below from starting it.
    EXPECT_TRUE(frog->hasDemoAngerDestruction);
    EXPECT_FALSE(Running());
    ExpectBackToNormal("after the menu closed");

    ui->isMenuOpen = true;
    Frames(5);
    EXPECT_FALSE(Running()) << "once a run";
    EXPECT_FALSE(frog->mustDemoAngerDestruction);
}

TEST_F(FuryTest, AMenuClosedBeforeTheOpeningEffectsEndedStillLeavesTheFrogNormal) {
    frog->hasDemoAngerDestruction = false;
    ui->isMenuOpen = true;
    // A third of a second into the two-second opening the frog has begun to grow but isKingSize is
    // not yet set, so the way back cannot depend on that flag alone.
    Frames(20);
    ASSERT_GT(frog->transform().localScale().x, 1.05f);
    ASSERT_FALSE(frog->isKingSize);
    ui->isMenuOpen = false;
    Frames(1);
    EXPECT_FALSE(Running());
    ExpectBackToNormal("after an opening cut short");
}

}  // namespace
}  // namespace Korvane::Tessalon::weaponstest
