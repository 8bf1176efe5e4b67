#pragma once
// What a new player needs told on the level screen: a special level's rule beside its get-ready message, the live
// progress towards the win (the share of the flies' resistance shot down against the half that wins), the boss's
// remaining resistance as a bar, and the first-time hints on the life and fury rings, remembered in the
// preferences (never in the saved game).
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/base/Singleton.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

class LevelGuide : public Singleton<LevelGuide> {
public:
    static constexpr float kWinningScore = 50;  // an ordinary level is won from this share, in percent
    static constexpr float kHintSeconds = 8;    // real time a first-time hint stays, pauses not counted
    static constexpr const char* kLifeHintSeen = "hintLifeRingSeen";
    static constexpr const char* kFuryHintSeen = "hintFuryRingSeen";

    // Scene references.
    engine::Ref<engine::SceneObject> uiMessagePanel;  // the get-ready ribbon the rule sits under
    engine::Ref<engine::Text> uiTxtMessage;
    engine::Ref<engine::SceneObject> uiBarPanel;  // the level's top bar: the views show only with it
    engine::Ref<engine::SceneObject> uiLevelRulePanel;
    engine::Ref<engine::Text> uiTxtLevelRule;
    engine::Ref<engine::SceneObject> uiGoalPanel;
    engine::Ref<engine::Image> uiGoalFill;
    engine::Ref<engine::Text> uiTxtGoal;
    engine::Ref<engine::SceneObject> uiBossBarPanel;
    engine::Ref<engine::Image> uiBossBarFill;
    engine::Ref<engine::Text> uiTxtBossBar;
    engine::Ref<engine::SceneObject> barreDeVieContainer, barreDeFureurContainer;
    engine::Ref<engine::SceneObject> uiLifeHint, uiFuryHint;
    engine::Ref<engine::Text> uiTxtLifeHint, uiTxtFuryHint;

    // The rule of a tour level's kind (speed-up, clear-the-flies, bomb, boss), or null for an ordinary level.
    static const char* RuleKey(int level);

    // The running level's flies shot down and their resistance against the level's total.
    struct Goal {
        int flies = 0;
        int destroyed = 0;
        int total = 0;
        float percent() const { return total > 0 ? float(destroyed) * 100 / float(total) : 0; }
    };
    static Goal GoalProgress();
    // The first living boss's remaining resistance and its initial one; none when no boss is flying.
    struct BossLife {
        int remaining = 0;
        int initial = 0;
    };
    static bool BossOnScreen(BossLife& life);

    void Update() override;
    engine::Json StateJson() const;

private:
    void UpdateRule(bool inTour);
    void UpdateGoal(bool inTour);
    void UpdateBossBar(bool inTour);
    void UpdateHints(bool inLevel);
    void ShowHint(engine::Ref<engine::SceneObject>& hint, float& shownFor, const char* seenKey, bool ringShown);
    static constexpr int kRefreshFrames = 30;  // texts are rewritten at most this often unless their figures change
    bool Refresh() const;
    int frames_ = 0;
    const char* ruleKey_ = nullptr;  // the rule on show
    int goalFigures_ = -1;
    int bossFigures_ = -1;
    float lifeHintFor_ = -1;  // seconds shown; negative while not shown
    float furyHintFor_ = -1;
};

// The "guide" automation command: the views and the tutorial's step; call once from main.
void RegisterGuideAutomation();

}  // namespace Korvane::Tessalon
