// The level's score: the share of the flies' total resistance the frog destroyed, the stars it earns, and the
// counting display at the end of the level.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/base/Ui.h"
#include "game/core/flow/Deroulement.h"
#include "game/economy/StarsManager.h"
#include "game/level/Mouche.h"
#include "game/level/TwinklingStar.h"
#include "game/persistence/SavedGameManager.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

// The entries are pointers to members, so one static table serves any instance through
// this->*field. Their order is the lighting order: 0 to 4 follow the score thresholds, 5 and 6
// need a score above 100.
const std::array<Deroulement::StarField, 7>& Deroulement::ScoreStars() {
    static constexpr std::array<StarField, 7> stars{&Deroulement::uiScoreEtoile1, &Deroulement::uiScoreEtoile2,
                                                    &Deroulement::uiScoreEtoile3, &Deroulement::uiScoreEtoile4,
                                                    &Deroulement::uiScoreEtoile5, &Deroulement::uiScoreEtoile6,
                                                    &Deroulement::uiScoreEtoile7};
    return stars;
}

const std::array<Deroulement::StarField, 8>& Deroulement::AdditionalStars() {
    static constexpr std::array<StarField, 8> stars{
        &Deroulement::uiAdditionalEtoile1, &Deroulement::uiAdditionalEtoile2, &Deroulement::uiAdditionalEtoile3,
        &Deroulement::uiAdditionalEtoile4, &Deroulement::uiAdditionalEtoile5, &Deroulement::uiAdditionalEtoile6,
        &Deroulement::uiAdditionalEtoile7, &Deroulement::uiAdditionalEtoile8};
    return stars;
}

// Adds onto resistanceTotale, so it relies on a zero start and one call per level. Toxic flies are
// left out unless they are bosses, yet CalculerScore counts them when eaten, which is how a score
// can pass 100.
void Deroulement::PreparerScore() {
    for (const auto& fly : Opponents)
        if (fly && (!fly->toxic || fly->isBoss)) resistanceTotale += int32_t(fly->ResistanceInitiale);
}

// With a total of 40, eating exactly those flies gives 100, and one toxic fly of 10 on top gives
// 50 against 40, so 125. With neither flies nor bombs the score is left as it was.
void Deroulement::CalculerScore() {
    if (!Opponents.empty()) {
        for (const auto& fly : Opponents)
            if (fly && fly->isEaten) resistanceMouchesBattues += int32_t(fly->ResistanceInitiale);
        // A level of nothing but toxic flies asks for nothing to be destroyed: it counts as cleared rather than
        // dividing by zero or staying lost for ever.
        score = resistanceTotale > 0 ? float(resistanceMouchesBattues) * 100.0f / float(resistanceTotale) : 100.0f;
    } else if (isBombLevel) {
        score = 100;
    }
}

// Toxic flies must be eaten too, and an empty slot spoils the result. Without the first test the
// loop would call a level with no flies perfect.
bool Deroulement::IsPerfectLevel() const {
    if (Opponents.empty()) return false;
    for (const auto& fly : Opponents)
        if (!fly || !fly->isEaten) return false;
    return true;
}

// Level 23 with a score of 80 earns 3 for the score plus (23 - 1) / 10 + 1 = 3 for its area: 6, or
// 18 on a boss level. gagne is not tested here, so callers must do so where it matters.
int Deroulement::StarsEarned() const {
    int stars = 0;
    if (isBombLevel)
        stars = 5;
    else if (score > 100)
        stars = IsPerfectLevel() ? 7 : 6;
    else if (score == 100)
        stars = 5;
    else if (score >= 87.5f)
        stars = 4;
    else if (score >= 75)
        stars = 3;
    else if (score >= 62.5f)
        stars = 2;
    else if (score >= 50)
        stars = 1;
    stars += (level - 1) / 10 + 1;
    if (bossLevel) stars *= 3;
    return stars;
}

// Winning level 12 gives 13 and winning 80 gives 80 again; a lost, unfinished, training or
// tutorial level gives itself.
int32_t Deroulement::LevelToResume() const {
    constexpr int32_t kLastLevel = 80;  // eight areas of ten
    const bool won = niveauTermine && gagne && !trainingMode && !tutorialMode;
    return won && level < kLastLevel ? level + 1 : level;
}

void Deroulement::GagnerDesEtoiles() {
    const int stars = StarsEarned();
    if (stars >= 1)
        if (StarsManager* wallet = StarsManager::Instance()) wallet->AddStars(stars, level);
    // The stars and the passed level are kept even if the player quits on the end-of-level message.
    if (SavedGameManager* saved = SavedGameManager::Instance()) saved->StartSave();
}

// The flag is set on hidden stars as well, so the sixth and seventh already have it when
// AfficherLeScore shows them later.
void Deroulement::AnimateMaxScore() {
    for (StarField field : ScoreStars())
        if (engine::SceneObject* star = (this->*field).get())
            if (auto* twinkling = star->GetComponent<TwinklingStar>()) twinkling->twinkle = true;
}

engine::Routine Deroulement::AfficherLeScore() {
    // One tick of the display: it holds while the game is paused, then waits for the end of the
    // frame. The lambda sits in a named local because its routine reads this through the closure,
    // which must outlive the wait.
    auto step = [this]() -> engine::Routine {
        while (jeuEnPause) co_await engine::NextFrame();
        co_await engine::EndOfFrame();
    };
    const std::string label = LocalizationManager::Localized("LBL_SCORE_GAIN");
    Ui::Show(uiResultPanel, true);  // the bar counts on the result card
    if (auto* rt = uiTextHardcoreScoreBehindSlider_RT.get()) {
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition({5, 5});
    }
    if (auto* rt = uiTextHardcoreScoreBehindSlider_surligne_RT.get()) {
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({0, 0});
        rt->SetOffsetMin({-1, 0});
        rt->SetOffsetMax({0, 1});
    }
    for (auto* text : {uiTextHardcoreScoreBehindSlider.get(), uiTextHardcoreScoreBehindSlider_surligne.get()}) {
        if (!text) continue;
        text->alignment = engine::TextAnchor::UpperLeft;
        text->text = label;
        text->sceneObject()->SetActive(true);
    }
    if (gagne) {
        Ui::Show(uiAdditionalStarsPanel, true);
        // Level 23 passes for 0, 10 and 20 and shows three stars, the number StarsEarned adds for
        // the area before any boss multiplier.
        for (int k = 1; k <= 8; ++k)
            if (level - 1 >= 10 * (k - 1)) Ui::Show(this->*AdditionalStars()[size_t(k - 1)], true);
    }
    const bool perfect = IsPerfectLevel();
    if (uiScoreSlider) uiScoreSlider->SetMaxValue(100);
    engine::SceneObject* stars[7];
    for (size_t k = 0; k < 7; ++k) stars[k] = (this->*ScoreStars()[k]).get();
    const std::shared_ptr<engine::AudioClip> notes[] = {star1AudioClip, star2AudioClip, star3AudioClip, star4AudioClip,
                                                        star5AudioClip, star6AudioClip, star7AudioClip};
    const float thresholds[] = {50, 62.5f, 75, 87.5f, 100};
    // Star k and note k share an index. The counting loop calls this again on each step past a
    // threshold, and the activeSelf test keeps the note from restarting.
    auto pop = [&](int k) {
        if (!stars[k] || stars[k]->activeSelf()) return;
        if (starsAudioSource) {
            starsAudioSource->Stop();
            starsAudioSource->clip = notes[k];
            if (notes[k]) starsAudioSource->Play();
        }
        stars[k]->SetActive(true);
    };
    // The count rises one point per step and stops at the whole part: 99.6 ends at 99, so the
    // twinkling at 100 is not reached.
    for (int v = 0; float(v) <= score; ++v) {
        Ui::Show(uiScoreSlider, true);
        Ui::Show(uiScoreStarsPanel, true);
        for (int k = 0; k < 5; ++k)
            if (float(v) >= thresholds[k]) pop(k);
        if (v == 100) AnimateMaxScore();
        if (uiScoreSlider) uiScoreSlider->SetValue(float(v));
        co_await step();
    }
    for (int s = 0; s < 7; ++s) co_await step();
    if (score > 100) pop(5);
    for (int s = 0; s < 7; ++s) co_await step();
    if (score > 100 && perfect) pop(6);
}

void Deroulement::ShowResultFigures() {
    if (trainingMode || tutorialMode) return;
    int destroyed = 0, lost = 0;
    for (const auto& fly : Opponents) {
        // A fly neither eaten nor lost appears in neither figure.
        if (!fly) continue;
        destroyed += fly->isEaten ? 1 : 0;
        lost += fly->isLost ? 1 : 0;
    }
    // The bar counts to the whole part of the score; the figure says the same.
    std::string percent = LocalizationManager::Localized("LBL_RESULT_SCORE_VALUE");
    if (const size_t at = percent.find("{0}"); at != std::string::npos)
        percent.replace(at, 3, std::to_string(int(score)));
    auto write = [](const engine::Ref<engine::Text>& text, const std::string& value) {
        if (text) text->text = value;
    };
    write(uiTxtResultScore, percent);
    write(uiTxtResultFliesDestroyed, std::to_string(destroyed));
    write(uiTxtResultFliesLost, std::to_string(lost));
    // Computed afresh from score and level, so it agrees with what GagnerDesEtoiles credits as
    // long as neither has changed in between. A lost level shows +0.
    write(uiTxtResultStarsEarned, "+" + std::to_string(gagne ? StarsEarned() : 0));
    Ui::Show(uiResultPanel, true);
}

}  // namespace Korvane::Tessalon
