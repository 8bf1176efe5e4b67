// The level timeline: the announcement, the release of the flies, the bomb level's 30-second schedule, the
// watch for the end, and the result.
#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Renderable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/Ui.h"
#include "game/core/flow/BulleBDManager.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/LevelSelector.h"
#include "game/level/Mouche.h"
#include "game/level/SceneManager.h"
#include "game/player/Bombe.h"
#include "game/player/DetecteurBombe.h"
#include "game/player/RobotFrog.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

namespace {

// A zero id counts as not running, so a loop waiting on a routine that did not start ends at once.
bool Running(engine::RoutineId id) { return id && engine::Scene::Active().scheduler().IsRunning(id); }

void PlayApproaching(DetecteurBombe* detector) {
    if (detector) detector->PlaySoundApproaching();
}
void PlayIncoming(DetecteurBombe* detector) {
    if (detector) detector->PlaySoundIncoming();
}

}  // namespace

// The bomb level's timetable, in seconds of the stage clock. Each of the 12 Bomb entries falls 2
// seconds after a warning: 0 and 2, 2.5 and 4.5, up to 27.5 and 29.5. The level routine treats the
// final entry as the end of the bombing, so the last bomb must stay last in the list.
const std::vector<Deroulement::BombEvent>& Deroulement::BombSchedule() {
    using K = BombEventKind;
    // Built on the first call and shared afterwards, so the reference handed out stays valid.
    static const std::vector<BombEvent> schedule = [] {
        std::vector<BombEvent> s;
        // The twelve warnings come first: within one step they are tried before the bombs.
        for (float t : {0.0f, 2.5f, 5.0f, 7.5f, 10.0f, 12.5f, 15.0f, 17.5f, 20.0f, 22.5f, 25.0f, 27.5f})
            s.push_back({t, K::Warning, {}, {}});
        s.push_back({2, K::Bomb, {0}, {}});
        s.push_back({4.5f, K::Bomb, {2}, {}});
        // A row: slots and fractions are read with the same index and need equal lengths. On a
        // safe area 1200 wide, these three fall at 400, 600 and 800.
        s.push_back({7, K::Bomb, {3, 4, 5}, {1.0f / 3, 1.0f / 2, 2.0f / 3}});
        s.push_back({9.5f, K::Bomb, {6}, {}});
        s.push_back({12, K::Bomb, {7}, {}});
        // An ExtraBomb follows a main bomb closely. It neither hides the warning nor moves the
        // road progress.
        s.push_back({12.6f, K::ExtraBomb, {8}, {}});
        s.push_back({13.2f, K::ExtraBomb, {9}, {}});
        s.push_back({14.5f, K::Bomb, {0}, {}});
        // Five bombs spread evenly from 2/8 to 6/8 of the width: at 1600 wide they fall at 400,
        // 600, 800, 1000 and 1200.
        s.push_back({17, K::Bomb, {1, 2, 3, 4, 5}, {2 / 8.0f, 3 / 8.0f, 4 / 8.0f, 5 / 8.0f, 6 / 8.0f}});
        s.push_back({19.5f, K::Bomb, {6}, {}});
        s.push_back({20, K::ExtraBomb, {7}, {}});
        s.push_back({20.5f, K::ExtraBomb, {8}, {}});
        s.push_back({21, K::ExtraBomb, {9}, {}});
        // Slots are used in turn and come round again. Reusing one replaces the reference it held,
        // so a slot knows only its latest bomb.
        s.push_back({21.5f, K::ExtraBomb, {0}, {}});
        s.push_back({22, K::Bomb, {1}, {}});
        s.push_back({24.5f, K::Bomb, {2}, {}});
        s.push_back({24.9f, K::ExtraBomb, {3}, {}});
        s.push_back({25.3f, K::ExtraBomb, {4}, {}});
        s.push_back({25.7f, K::ExtraBomb, {5}, {}});
        s.push_back({26.1f, K::ExtraBomb, {6}, {}});
        s.push_back({26.5f, K::ExtraBomb, {7}, {}});
        s.push_back({26.9f, K::ExtraBomb, {8}, {}});
        s.push_back({27,
                     K::Bomb,
                     {9, 0, 1, 2, 3, 4, 5},
                     {2 / 10.0f, 3 / 10.0f, 4 / 10.0f, 5 / 10.0f, 6 / 10.0f, 7 / 10.0f, 8 / 10.0f}});
        // Has to use slot 0, which is newBombe, because the end of the schedule watches that
        // member to see the last bomb leave the screen. Its time also has to stay under the loop's
        // limit of 30.
        s.push_back({29.5f, K::Bomb, {0}, {}});
        return s;
    }();
    return schedule;
}

// Maps a schedule number to its member. Numbers outside 0 to 9 are brought to the nearest end, so
// 12 gives newBombe09.
engine::Ref<engine::SceneObject>& Deroulement::BombSlot(int slot) {
    engine::Ref<engine::SceneObject>* slots[] = {&newBombe,   &newBombe01, &newBombe02, &newBombe03, &newBombe04,
                                                 &newBombe05, &newBombe06, &newBombe07, &newBombe08, &newBombe09};
    return *slots[std::clamp(slot, 0, 9)];
}

// Copies the bomb template and stores the copy in the given slot. The fall position is set before
// SetActive, so the bomb is activated with its final values.
void Deroulement::DropBomb(engine::Ref<engine::SceneObject>& slot, bool fixed, float wantedScreenX) {
    // Counted before the checks, so the figure includes drops for which no template or copy was
    // available.
    ++bombesLancees;
    if (!bombe) return;
    engine::SceneObject* copy = engine::Scene::Instantiate(bombe.get());
    if (!copy) return;
    if (Bombe* falling = copy->GetComponent<Bombe>()) {
        falling->fixedXPosition = fixed;
        falling->wantedScreenXPosition = wantedScreenX;
    }
    copy->SetActive(true);
    slot = copy;
}

void Deroulement::SetLevelTitle(const std::string& title) {
    if (uiTextNiveau) uiTextNiveau->text = title;
    if (uiTextNiveau_surligne) uiTextNiveau_surligne->text = title;
}

// Adds bombs to long waves, in the tour and in training alike. With 40 flies the warning comes at
// flies 13 and 28 and the bomb two flies later, at 15 and 30. Both tests require the same length,
// 13 + 12 = 15 + 10 = 25, so a warning isn't given for a bomb the wave is too short for.
void Deroulement::InWaveBombs(size_t i, size_t n) {
    // Zero is a multiple of 15 too; without this line a long wave would open with a bomb and no
    // warning.
    if (i == 0) return;
    if (i % 15 == 13 && n >= i + 12 && !(warningDeBombe && warningDeBombe->activeSelf())) {
        Ui::Show(warningDeBombe, true);
        SpeechBubble::Say(Constantes::BULLE_BD_BOMB_APPROACHING);
        PlayApproaching(detecteur.get());
    }
    // While the previous bomb still exists no second one is dropped, and the warning is left as it
    // is.
    if (i % 15 == 0 && n >= i + 10 && !newBombe) {
        DropBomb(newBombe, false, 0);
        Ui::Show(warningDeBombe, false);
        SpeechBubble::Say(Constantes::BULLE_BD_BOMB_INCOMING);
        PlayIncoming(detecteur.get());
    }
}

// Plays one tour level from announcement to result. The phases share hasBeenBombed and the frog's
// life: a hit or a death ends the release or the bombing early, then makes the final watch end at
// once and decides the result.
engine::Routine Deroulement::DeroulerLeNiveau() {
    // Managers are looked up afresh after every wait: nothing raw is kept across frames.
    auto notPaused = [this]() -> engine::Routine {
        // Lets at least one frame pass even when the game isn't paused. On the stage that sends
        // all its flies at once, this is the only wait between two flies.
        do co_await engine::NextFrame();
        while (jeuEnPause);
    };
    // With no frog the life counts as 1, so its absence isn't taken for a defeat.
    auto frogLife = [] {
        RobotFrog* frog = RobotFrog::Instance();
        return frog ? frog->vieCounter : 1.0f;
    };
    auto emptyLife = [] {
        RobotFrog* frog = RobotFrog::Instance();
        if (!frog) return;
        frog->vieCounter = 0;
        if (frog->BarreDeVie) frog->BarreDeVie->fillAmount = 0;
    };
    bombesLancees = 0;

    // Phase 1: the announcement.
    if (level == 0) {
        // Level 0 stands for a tour not yet begun: it becomes level 1, whose flies are prepared
        // here.
        level = 1;
        PrepareLevel({.flies = LevelPreparation::Flies::OfLevel, .fliesLevel = 1, .kindAndProgress = false});
    }
    PreparerScore();
    {
        const std::string title = LocalizationManager::Localized(Constantes::LBL_LEVEL) + " " + std::to_string(level);
        SetLevelTitle(title);
    }
    while ((RobotFrog::Instance() && RobotFrog::Instance()->malade) || !isLevelReady) co_await engine::NextFrame();
    if (getreadyAudioSource) getreadyAudioSource->Play();
    if (UIManager* ui = UIManager::Instance()) {
        // The message runs as a routine of the UIManager and is watched by its id, so no pointer
        // to the manager is kept during the wait.
        const engine::RoutineId getReady = ui->StartRoutine("AfficherGetReadyGlissant", ui->AfficherGetReadyGlissant());
        while (Running(getReady)) co_await engine::NextFrame();
    }
    if (isDegagezLesMouchesStage) {
        SpeechBubble::Say(Constantes::BULLE_BD_I_TAKE_YOU_ALL);
    } else if (isBombLevel) {
        SpeechBubble::Say(Constantes::BULLE_BD_GETTING_BOMBED);
    } else if (isMoulonLevel) {
        // The quiet level holds back its flies: the music fades out, then three bubbles are shown,
        // each waiting for the one before to finish.
        if (SceneManager* builder = SceneManager::Instance()) {
            const engine::RoutineId fade =
                builder->StartRoutine("FadeMusicToBlackOnTime", builder->FadeMusicToBlackOnTime(5));
            while (Running(fade)) co_await engine::NextFrame();
        }
        for (const char* key : {Constantes::BULLE_BD_TOO_QUIET, Constantes::BULLE_BD_DISLIKE_IT,
                                Constantes::BULLE_BD_BETTER_OFF_LESS_QUIET}) {
            const engine::RoutineId bubble = SpeechBubble::Say(key);
            while (Running(bubble)) co_await engine::NextFrame();
        }
        // Not waited for, so the first flies arrive while the music is still coming back.
        if (SceneManager* builder = SceneManager::Instance())
            builder->StartRoutine("FadeMusicFromBlackOnTime", builder->FadeMusicFromBlackOnTime(20));
    }

    // Phase 2: the flies, one after another.
    for (size_t i = 0; i < Opponents.size(); ++i) {
        co_await notPaused();
        // The shield of bonus 2 absorbs one bomb and is used up by it. Without it the life drops
        // to zero, which the result below reads as a defeat.
        if (hasBeenBombed) {
            if (!bonus2Activebouclierantibombe) {
                emptyLife();
                break;
            }
            StopBonus(BonusEnum::Bonus_002);
            hasBeenBombed = false;
        }
        if (frogLife() <= 0) break;
        // An entry whose fly is gone is passed over, but its delay and its road progress still
        // count.
        if (Mouche* fly = Opponents[i].get()) {
            fly->sceneObject()->SetActive(true);
            fly->isActivated = true;
        }
        if (isDegagezLesMouchesStage) continue;
        if (isMoulonLevel) {
            // The pace quickens by 0.05 second per fly: 2 seconds after the first, 1.5 after fly
            // 10, and from fly 39 on the floor of 0.05.
            co_await engine::WaitSeconds(std::clamp(2.0f - 0.05f * float(i), 0.05f, 2.0f));
            if (UIManager* ui = UIManager::Instance()) ui->ProgressOnRoad(1);
            continue;
        }
        // k runs from 0 to 7, both included, which gives a delay between 1.2 and 0.5 seconds in
        // steps of a tenth.
        const int k = std::uniform_int_distribution<int>(0, 7)(_randomizer());
        co_await engine::WaitSeconds(1.2f - float(k) / 10.0f);
        if (UIManager* ui = UIManager::Instance()) ui->ProgressOnRoad(1);
        if (Opponents.size() >= 20) InWaveBombs(i, Opponents.size());
    }

    // Phase 3: the bombing schedule.
    bool areAllBombsLaunched = false;
    if (isBombLevel) {
        float stageClock = 0;
        const std::vector<BombEvent>& schedule = BombSchedule();
        // One flag per entry, so each fires once. A long frame that takes the clock from 12.55 to
        // 13.3 fires both extra bombs, 12.6 and 13.2, in the same pass.
        std::vector<bool> fired(schedule.size(), false);
        while (isBombLevel && stageClock < 30) {
            // Leaves areAllBombsLaunched false; the final watch still ends, through the hit or the
            // empty life.
            if ((hasBeenBombed && !bonus2Activebouclierantibombe) || frogLife() <= 0) break;
            if (hasBeenBombed && bonus2Activebouclierantibombe) {
                StopBonus(BonusEnum::Bonus_002);
                hasBeenBombed = false;
            }
            while (jeuEnPause) co_await engine::NextFrame();
            co_await engine::EndOfFrame();
            // Real frame time, stopped when the time scale is 0 and slowed by bonus 1's factor.
            // Other time scales leave the schedule at real speed.
            float dt = engine::Time::unscaledDeltaTime;
            if (engine::Time::timeScale == 0)
                dt = 0;
            else if (bonus1Active)
                dt *= timeScaleDuBonus001;
            stageClock += dt;
            for (size_t e = 0; e < schedule.size(); ++e) {
                const BombEvent& event = schedule[e];
                if (fired[e] || !(stageClock > event.time)) continue;
                fired[e] = true;
                // Read for each event, so a safe area that changed during the stage is respected.
                const float width = engine::Screen::safeArea().width;
                switch (event.kind) {
                    case BombEventKind::Warning:
                        Ui::Show(warningDeBombe, true);
                        PlayApproaching(detecteur.get());
                        if (event.time == 0) SpeechBubble::Say(Constantes::BULLE_BD_GETTING_BOMBED);
                        break;
                    case BombEventKind::Bomb:
                    case BombEventKind::ExtraBomb: {
                        const bool row = !event.fractions.empty();
                        for (size_t c = 0; c < event.slots.size(); ++c)
                            DropBomb(BombSlot(event.slots[c]), row, row ? event.fractions[c] * width : 0);
                        // Only the main bomb answers its warning: it hides the sign and moves the
                        // road by one, twelve steps in the whole schedule.
                        if (event.kind == BombEventKind::Bomb) {
                            Ui::Show(warningDeBombe, false);
                            if (UIManager* ui = UIManager::Instance()) ui->ProgressOnRoad(1);
                        }
                        PlayIncoming(detecteur.get());
                        if (event.time == 2) SpeechBubble::Say(Constantes::BULLE_BD_BOMB_INCOMING);
                        break;
                    }
                }
                // Reached through the list position, not the time. The waits inside hold up the
                // whole schedule, which is harmless to the order since nothing follows.
                if (e + 1 == schedule.size()) {
                    // The last bomb: let it fall out of sight first.
                    co_await engine::NextFrame();
                    // A bomb that is destroyed, inactive or without a renderer counts as fallen,
                    // so the wait cannot hang on it.
                    auto falling = [this] {
                        engine::SceneObject* last = newBombe.get();
                        if (!last || !last->activeInHierarchy()) return false;
                        auto* renderer = last->GetComponent<engine::Renderable>();
                        return renderer && renderer->isVisible();
                    };
                    while (falling()) co_await engine::NextFrame();
                    co_await engine::WaitRealtime(1.0f);
                    areAllBombsLaunched = true;
                }
            }
        }
    }

    // Phase 4: until the level is over.
    auto over = [&] {
        if (hasBeenBombed || (isBombLevel && areAllBombsLaunched) || frogLife() <= 0) return true;
        // An empty list must not count as finished; the loop below would find no remaining fly and
        // end the level at once.
        if (Opponents.empty()) return false;
        // A fly whose object is gone can neither be eaten nor get through any more.
        for (const auto& fly : Opponents)
            if (fly && !fly->isEaten && !fly->isLost) return false;
        return true;
    };
    while (!over()) co_await engine::EndOfFrame();

    // Phase 5: the result.
    CalculerScore();
    bool won;
    // The order matters: an empty life loses even against a boss, and a boss level reaching the
    // next case is won whatever the score.
    if (frogLife() <= 0) {
        won = false;
        score = 0;
    } else if (bossLevel) {
        won = true;
        // Boss levels are turned into a zero-based number: level 10 gives 0 and level 30 gives 2.
        if (LevelSelector* selector = LevelSelector::Instance()) selector->SetBossIsBeaten(LevelEnum(level / 10 - 1));
    } else if (hasBeenBombed) {
        won = false;
        score = 0;
    } else {
        // Surviving is enough on a bomb level; elsewhere the score must reach 50.
        won = isBombLevel || score >= 50;
    }
    if (!won)
        SpeechBubble::Say(std::uniform_int_distribution<int>(0, 1)(_randomizer()) == 1
                              ? Constantes::BULLE_BD_IT_HURTS
                              : Constantes::BULLE_BD_ILL_BE_BACK);
    // Published before the stars and the score animation, so other code sees the level as finished
    // while those still play.
    gagne = won;
    niveauTermine = true;
    if (won) {
        GagnerDesEtoiles();
        if (bossLevel) {
            Ui::Show(bossStarsX3, true);
            if (victoryaudioSource) victoryaudioSource->Play();
            if (bossbonusx3_audiosrc) bossbonusx3_audiosrc->Play();
        }
    }
    ShowResultFigures();
    // A lost life or a bomb has set the score to 0, and there is then nothing to animate.
    // Otherwise the routine ends only after the score has been shown.
    if (score > 0) co_await AfficherLeScore();
}

}  // namespace Korvane::Tessalon
