// The level's score, its stars and the counting display at the end of a level.
#include "DeroulementFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/level/TwinklingStar.h"
#include "game/scene/ScoreSceneBuilder.h"

namespace Korvane::Tessalon::flowtest {
namespace {

// Checks how a level's flies turn into a score, how the score turns into stars, and how the end
// display counts it up frame by frame. Short fly descriptions become real Mouche components in
// flow's Opponents; PreparerScore, CalculerScore and GagnerDesEtoiles then run in that order on
// the level's kind and number. The display tests skip the calculation: they set a finished score,
// start the AfficherLeScore routine and step it with Frames while reading the slider and the star
// objects. In the short descriptions the values are, in order, resistance, eaten, toxic, boss and
// gone.
struct Fly {
    float resistance;
    bool eaten = false;
    bool toxic = false;
    bool boss = false;
    bool gone = false;  // its object destroyed before the end
};

class ScoreTest : public FlowTest {
protected:
    // Replaces the whole wave. The objects are made inactive before the component is added, so the
    // flies serve only as data for the score.
    void SetOpponents(const std::vector<Fly>& flies) {
        flow->Opponents.clear();
        std::vector<engine::SceneObject*> gone;
        for (const Fly& f : flies) {
            engine::SceneObject* obj = engine::SceneObject::Create("Mouche_001_test");
            obj->SetActive(false);
            Mouche* fly = obj->AddComponent<Mouche>();
            fly->ResistanceInitiale = f.resistance;
            fly->isEaten = f.eaten;
            fly->toxic = f.toxic;
            fly->isBoss = f.boss;
            flow->Opponents.emplace_back(fly);
            if (f.gone) gone.push_back(obj);
        }
        // Destroyed only after the list is complete, so Opponents keeps an entry whose object no
        // longer exists, as when a fly vanishes during play.
        for (engine::SceneObject* obj : gone) engine::Scene::DestroyImmediate(obj);
    }
    // The level's kind as the level reset sets it.
    void SetLevel(int level) {
        flow->level = level;
        // The last digit decides: 30 is a boss level, 57 a bomb level, 12 neither.
        flow->bossLevel = level % 10 == 0;
        flow->isBombLevel = level % 10 == 7;
        flow->resistanceTotale = 0;
        flow->resistanceMouchesBattues = 0;
        flow->score = 0;
    }
    // Flies of resistance 1, the first ones eaten, so the score is simply eaten / of: Plain(5, 8)
    // gives 62.5.
    static std::vector<Fly> Plain(int eaten, int of) {
        std::vector<Fly> flies;
        for (int i = 0; i < of; ++i) flies.push_back({1, i < eaten});
        return flies;
    }
};

// Stars come from the score (one each at 50, 62.5, 75, 87.5 and 100, a sixth above 100, a seventh
// if perfect) plus the area's number, and a boss level triples the sum. Areas span ten levels: 21
// to 30 are area 3, so level 30 at 100 pays (5 + 3) x 3 = 24.
TEST_F(ScoreTest, ScoreAndStarsFollowTheTableAndTheAreaBonus) {
    struct Case {
        const char* what;
        int level;
        std::vector<Fly> flies;
        float score;
        int stars;  // credited after a win
    };
    // The total is the 200 plain flies. The eaten toxic one adds 1 to the beaten side only: 201 /
    // 200 = 100.5.
    std::vector<Fly> overHundred = Plain(200, 200);
    overHundred.push_back({1, true, true});   // a toxic fly destroyed: beyond the total
    overHundred.push_back({3, false, true});  // another one left flying: not perfect
    std::vector<Fly> perfect = Plain(200, 200);
    perfect.push_back({1, true, true});
    // The extra fly is marked eaten but its object is gone: the score stays 100.5, and the missing
    // fly alone costs the perfect star.
    std::vector<Fly> goneToxic = perfect;
    goneToxic.push_back({1, true, true, false, true});
    const std::vector<Case> cases = {
        {"level 12 at 80: 3 + 2", 12, Plain(8, 10), 80, 5},
        {"boss level 30 at 100: (5 + 3) x 3", 30, {{50, true, false, true}}, 100, 24},
        {"bomb level 57: 5 + 6", 57, {}, 100, 11},
        {"exactly 50: one star", 1, Plain(1, 2), 50, 2},
        {"just under 50: the area bonus only", 1, Plain(4999, 10000), 49.99f, 1},
        {"62.5", 21, Plain(5, 8), 62.5f, 2 + 3},
        {"75", 31, Plain(3, 4), 75, 3 + 4},
        {"87.5", 41, Plain(7, 8), 87.5f, 4 + 5},
        {"100 on the last area", 79, Plain(4, 4), 100, 5 + 8},
        {"between 100 and 101, not perfect", 1, overHundred, 100.5f, 6 + 1},
        {"between 100 and 101, perfect", 1, perfect, 100.5f, 7 + 1},
        {"a destroyed fly is not perfect", 1, goneToxic, 100.5f, 6 + 1},
        {"boss level won at 0: (0 + 2) x 3", 20, {{40, false, false, true}}, 0, 6},
        // Resistances count truncated; a toxic boss counts in the total.
        {"truncated resistances", 2, {{2.9f, true}, {1.9f, false}, {3.5f, false, true, true}}, 2 * 100.0f / 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLevel(c.level);
        SetOpponents(c.flies);
        // Cleared for each case, because stars are added to the player's count and would otherwise
        // carry over.
        StarsManager::Instance()->nbStars = 0;
        flow->PreparerScore();
        flow->CalculerScore();
        EXPECT_NEAR(flow->score, c.score, 1e-3);
        flow->GagnerDesEtoiles();
        EXPECT_EQ(StarsManager::Instance()->nbStars, c.stars);
    }
}

TEST_F(ScoreTest, ALevelWithNothingToScoreCountsAsCleared) {
    // Only toxic flies and no boss: no total to divide by, nothing the frog had to destroy.
    SetLevel(5);
    // One toxic fly is even eaten, yet neither enters the total, so it stays 0 and the score is
    // set to 100 instead of being divided.
    SetOpponents({{4, false, true}, {2, true, true}});
    flow->PreparerScore();
    flow->CalculerScore();
    EXPECT_EQ(flow->resistanceTotale, 0);
    EXPECT_EQ(flow->score, 100);
    // No flies outside a bomb level: the score stays as it was.
    SetLevel(5);
    // Has to come after SetLevel, which zeroes the score.
    flow->score = 42;
    SetOpponents({});
    flow->CalculerScore();
    EXPECT_EQ(flow->score, 42);
}

class ScoreDisplayTest : public ScoreTest {
protected:
    void SetUp() override {
        // The base set-up comes first: flow and ui must exist before the scene is wired to them.
        ScoreTest::SetUp();
        engine::SceneObject* canvas = engine::SceneObject::Create("safe");
        canvas->AddComponent<engine::RectTransform>();
        display = ScoreSceneBuilder::Build(canvas);
        ScoreSceneBuilder::Wire(display, *flow, *ui);
        LocalizationManager* texts = LocalizationManager::Instance();
        texts->localizedText = std::map<std::string, std::string>{{"LBL_SCORE_GAIN", "Your score"}};
        texts->isReady = true;
    }
    // Starts the display for a level whose score is already computed.
    void Show(int level, float score, bool won, bool perfect = false) {
        SetLevel(level);
        // A single fly is enough: whether it was eaten decides if the level counts as perfect for
        // star seven.
        SetOpponents({{1, perfect}});
        // Set after SetLevel, which would reset it to 0.
        flow->score = score;
        flow->gagne = won;
        flow->StartRoutine("AfficherLeScore", flow->AfficherLeScore());
    }
    bool Running() { return flow->IsRoutineRunning("AfficherLeScore"); }
    // Stars are numbered from 1 as in the score table, while the array starts at 0.
    bool StarShown(int k) const { return display.uiScoreEtoile[k - 1]->activeSelf(); }
    float Bar() const { return display.uiScoreSlider->value(); }
    // Frames until the bar stops, checking that each star shows exactly once its threshold is reached.
    void CountUp() {
        const float thresholds[] = {50, 62.5f, 75, 87.5f, 100};
        float last = -1;
        // Starting from -1 lets the loop begin at any bar value, even halfway after a pause. It
        // ends on the first frame that leaves the bar unchanged, with 200 rounds as a limit.
        for (int i = 0; i < 200 && Bar() != last; ++i) {
            last = Bar();
            // Both directions are checked: a star shown too early fails just as one shown too
            // late.
            for (int k = 1; k <= 5; ++k) ASSERT_EQ(StarShown(k), Bar() >= thresholds[k - 1]) << "star " << k;
            Frames(1);
        }
    }
    ScoreScene display;
};

TEST_F(ScoreDisplayTest, AScoreJustOver100CountsToTheFullBarThenShowsStarSixSevenStepsLater) {
    Show(23, 100.4f, true);
    EXPECT_TRUE(display.uiScoreSlider->sceneObject()->activeSelf());
    EXPECT_EQ(display.uiTextHardcoreScoreBehindSlider->text, "Your score");
    EXPECT_EQ(display.uiTextHardcoreScoreBehindSlider_surligne->text, "Your score");
    EXPECT_TRUE(display.uiTextHardcoreScoreBehindSlider->sceneObject()->activeInHierarchy());
    EXPECT_EQ(display.uiTextHardcoreScoreBehindSlider_RT->anchoredPosition(), (engine::Vector2{5, 5}));
    // Area 3: three area-bonus stars.
    EXPECT_TRUE(display.uiAdditionalStarsPanel->activeSelf());
    for (int k = 0; k < 8; ++k) EXPECT_EQ(display.uiAdditionalEtoile[k]->activeSelf(), k < 3) << k;
    CountUp();
    EXPECT_EQ(Bar(), 100);
    EXPECT_EQ(display.uiScoreSlider->maxValue(), 100);
    for (int k = 0; k < 7; ++k)
        EXPECT_TRUE(display.uiScoreEtoile[k]->GetComponent<TwinklingStar>()->twinkle) << "every star twinkles";
    // CountUp ran one frame after the bar stopped.
    int frames = 1;
    // The limit turns a star that never appears into a failed count below instead of an endless
    // loop.
    while (!StarShown(6) && frames < 30) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 1 + 7);  // the step after the last count, then seven
    // Longer than the seven steps that separate star seven from star six, so a wrongly given one
    // would have shown by now.
    Frames(10);
    EXPECT_FALSE(StarShown(7)) << "one fly was not destroyed";
    EXPECT_FALSE(Running());
}

TEST_F(ScoreDisplayTest, APerfectLevelOver100EndsWithStarSeven) {
    Show(1, 104, true, true);
    CountUp();
    EXPECT_EQ(Bar(), 100);
    int frames = 1;
    while (!StarShown(7) && frames < 40) {
        Frames(1);
        ++frames;
    }
    // Four more counts from 100 to 104 and the step after the last one make 5; star six takes
    // seven steps and star seven another seven.
    EXPECT_EQ(frames, 5 + 14);  // the count goes on to 104 behind the full bar
    EXPECT_TRUE(StarShown(6));
}

// The count drops the fraction, so 40.7 stops at 40, below the first threshold of 50. The stars
// panel itself still opens, but the area bonus belongs to won levels.
TEST_F(ScoreDisplayTest, ALostLevelAt40ShowsTheBarWithoutStarsOrAreaBonus) {
    Show(5, 40.7f, false);
    CountUp();
    EXPECT_EQ(Bar(), 40);
    // Beyond the 14 steps that stars six and seven could take, so the routine must have ended by
    // itself.
    Frames(20);
    EXPECT_FALSE(Running());
    EXPECT_TRUE(display.uiScoreStarsPanel->activeSelf());
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(StarShown(k));
    EXPECT_FALSE(display.uiAdditionalStarsPanel->activeSelf());
}

// 80 lies between the thresholds 75 and 87.5, so a count that resumes properly ends with three
// stars and no fourth.
TEST_F(ScoreDisplayTest, PausingFreezesTheCountAndTheLevelResetHidesEverything) {
    Show(1, 80, true);
    Frames(30);
    flow->jeuEnPause = true;
    Frames(1);  // the step already waiting for this frame's end still counts
    const float frozen = Bar();
    EXPECT_GT(frozen, 0);
    Frames(20);
    EXPECT_EQ(Bar(), frozen);
    flow->jeuEnPause = false;
    CountUp();
    EXPECT_EQ(Bar(), 80);
    EXPECT_TRUE(StarShown(3));
    EXPECT_FALSE(StarShown(4));

    // The reset has to undo all that the display opened, including the bar's value, so that the
    // next level starts from an empty one.
    flow->ResetLevelValues();
    EXPECT_FALSE(display.uiScoreSlider->sceneObject()->activeSelf());
    EXPECT_EQ(Bar(), 0);
    EXPECT_FALSE(display.uiScoreStarsPanel->activeSelf());
    EXPECT_FALSE(display.uiAdditionalStarsPanel->activeSelf());
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(StarShown(k));
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(display.uiAdditionalEtoile[k]->activeSelf());
}

}  // namespace
}  // namespace Korvane::Tessalon::flowtest
