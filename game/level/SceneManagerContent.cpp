// The level builder's content: the flies of each wave, the boss, the pickups, their places and speeds.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "game/core/base/EnumNames.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/LevelKind.h"
#include "game/core/base/ListExtensions.h"
#include "game/level/ArmeLoad.h"
#include "game/level/Bonus.h"
#include "game/level/Mouche.h"
#include "game/level/SceneManager.h"
#include "game/level/SpriteFactory.h"
#include "game/player/MunitionsManager.h"

namespace Korvane::Tessalon {

using engine::Ref;
using engine::Routine;

namespace {

using Flies = std::vector<Ref<Mouche>>;

// Moves the references out of the second list, so callers hand over a temporary.
void Append(Flies& to, Flies&& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

// Integer division makes the rarer kinds appear only once n reaches their divisor, and the kinds
// with a factor of 3 come in threes. For n = 100 the counts are 100, 12, 18, 12, 9, 6 and 2.
int SceneManager::WaveCount(MouchesEnum kind, int n) {
    switch (kind) {
        case MouchesEnum::Mouche_001:
            return n;
        case MouchesEnum::Mouche_002:
            return n / 8;
        case MouchesEnum::Mouche_003:
            return 3 * (n / 16);
        case MouchesEnum::Mouche_004:
            return 3 * (n / 24);
        case MouchesEnum::Mouche_005:
            return 3 * (n / 32);
        case MouchesEnum::Mouche_006:
            return 3 * (n / 40);
        case MouchesEnum::Mouche_007:
            return n / 48;
        default:
            return 0;
    }
}

// The tens of the level, wrapped every 80 levels: 10 gives 1, 70 gives 7, 80 gives 0, 90 gives 1
// again.
int SceneManager::BossSlot(int levelNumber) { return levelNumber / 10 - 8 * (levelNumber / 80); }

MouchesEnum SceneManager::BossOf(int slot) {
    // Slot 0 is the last area's boss (levels 80, 160, ...).
    switch (slot) {
        case 1:
            return MouchesEnum::Mouche_Boss_001;
        case 2:
            return MouchesEnum::Mouche_Boss_002;
        case 3:
            return MouchesEnum::Mouche_Boss_003;
        case 4:
            return MouchesEnum::Mouche_Boss_004;
        case 5:
            return MouchesEnum::Mouche_Boss_005;
        case 6:
            return MouchesEnum::Mouche_Boss_006;
        case 7:
            return MouchesEnum::Mouche_Boss_007;
        default:
            return MouchesEnum::Mouche_Boss_008;
    }
}

// Over the 101 draws from 0 to 100, 21 give nothing and each bonus has 20.
std::optional<BonusEnum> SceneManager::BonusOfDraw(int r) {
    if (r <= 20) return std::nullopt;
    if (r <= 40) return BonusEnum::Bonus_001;
    if (r <= 60) return BonusEnum::Bonus_002;
    if (r <= 80) return BonusEnum::Bonus_003;
    return BonusEnum::Bonus_004;
}

std::vector<Ref<Mouche>> SceneManager::InitializeScene(int levelNumber, bool tutorialMode, bool trainingMode,
                                                       bool isReloadingSameLevel) {
    std::lock_guard lock(syncLock());
    isSceneLoading = true;
    FlagGuard loading{isSceneLoading};

    // A reload of the same level leaves the background, and further down the music, as they are.
    if (!isReloadingSameLevel) StartRoutine("SetBackground", SetBackground(levelNumber));

    // Tutorial and training switch off all the special level kinds below, so they get an ordinary
    // wave with formation groups and no pickups.
    const bool normalMode = !tutorialMode && !trainingMode;
    const bool bossLevel = normalMode && LevelKind::Boss(levelNumber);
    const bool bombLevel = normalMode && LevelKind::Bomb(levelNumber);
    const bool degagezStage = normalMode && LevelKind::ClearTheFlies(levelNumber);
    const bool moulonLevel = normalMode && LevelKind::Quiet(levelNumber);

    // Stays empty on a bomb level. Both builders are told not to place their flies, since that
    // happens once for the whole list after the shuffle.
    Flies list;
    if (bossLevel)
        list = InitializeBoss(levelNumber, false);
    else if (!bombLevel)
        list = InitializeMouches(levelNumber, false, false);

    if (!isReloadingSameLevel) StartRoutine("SetMusic", SetMusic(levelNumber));

    // Shuffled before placing, because PlaceMouches hands out the wander offsets along the list.
    // The groups are inserted after placing, or their start on the path would be overwritten.
    Extensions::ListExtensions::Shuffle(list);
    PlaceMouches(list, false, degagezStage);

    if (!bossLevel && !bombLevel && !degagezStage && !moulonLevel) {
        // The walk runs over the list as it grows: a group inserted at 20 pushes the next test to 40 of the
        // longer list.
        for (size_t i = 0; i < list.size(); ++i) {
            // At least 12 entries must remain from i on, so 32 flies is the shortest list to get a
            // group. With 100 flies and full groups of six, groups go in at 20, 40, 60, 80 and
            // 100, and at 120 the list of 130 is too short.
            if (i > 0 && i % 20 == 0 && list.size() >= 30 && i + 12 <= list.size()) {
                Flies group = GetOneFileMouches(false);
                list.insert(list.begin() + std::ptrdiff_t(i), group.begin(), group.end());
            }
        }
    }

    // Comes after the insertions so that the formation flies are scaled too.
    RegleVitesseMouches(list, tutorialMode, trainingMode, false);

    // Cleared in every mode, so a tutorial or training level does not keep the pickups of the
    // level before.
    levelBonuses.clear();
    levelLoads.clear();
    if (normalMode) {
        levelBonuses = InitializeBonus(levelNumber, true);
        levelLoads = InitializeLoadArmes(levelNumber, true);
    }
    return list;
}

// Level 80 has its boss alone. Level 90 has the boss of slot 1 and the wave of level 9; level 170
// adds the wave of 79 to those; level 240 has the boss of slot 0, the wave of 79 and the boss of
// slot 7.
std::vector<Ref<Mouche>> SceneManager::InitializeBoss(int levelNumber, bool placerLesSprites) {
    Flies list;
    const int slot = BossSlot(levelNumber);
    if (SpriteFactory* factory = SpriteFactory::Instance())
        Append(list, factory->GetMouches(BossOf(slot), 1, false, false));
    if (levelNumber >= 81) {
        // Replayed areas add the wave of an earlier level: 9 for slot 1 ... 79 for slot 0.
        int extraLevel = slot == 0 ? 79 : 10 * slot - 1;
        Append(list, InitializeMouches(extraLevel, false, false));
    }
    if (levelNumber >= 161) {
        // Slot 1 has no earlier boss in its cycle, so it gets a second wave instead.
        if (slot == 1) {
            Append(list, InitializeMouches(79, false, false));
        } else if (SpriteFactory* factory = SpriteFactory::Instance()) {
            // The previous area's boss comes back.
            MouchesEnum previous = slot == 0 ? MouchesEnum::Mouche_Boss_007 : BossOf(slot - 1);
            Append(list, factory->GetMouches(previous, 1, false, false));
        }
    }
    if (placerLesSprites) PlaceMouches(list, false, false);
    return list;
}

std::vector<Ref<Mouche>> SceneManager::InitializeMouches(int levelNumber, bool bossLevel, bool placerLesSprites) {
    // The stage kind is the running level's, not the wave's: a boss level's extra wave is an ordinary one.
    bool normalMode = true;
    int runningLevel = levelNumber;
    bool training = false;
    // Without a FlowState the wave's own level number decides the stage kind, in normal mode.
    if (FlowState* flow = FlowState::Instance()) {
        normalMode = !flow->trainingMode && !flow->tutorialMode;
        runningLevel = flow->level;
        training = flow->trainingMode;
    }
    const bool degagezStage = normalMode && LevelKind::ClearTheFlies(runningLevel);
    const bool fixedSize = normalMode && LevelKind::Quiet(runningLevel);

    // Level 9 gives n = 29: 29 flies of the first kind and 3 each of the next three. Training adds
    // 20 more, and a quiet level replaces the size with 200 whatever its number.
    int n = bossLevel ? levelNumber : levelNumber + 20;
    if (fixedSize)
        n = 200;
    else if (training)
        n += 20;

    Flies list;
    if (SpriteFactory* factory = SpriteFactory::Instance()) {
        for (MouchesEnum kind :
             {MouchesEnum::Mouche_001, MouchesEnum::Mouche_002, MouchesEnum::Mouche_003, MouchesEnum::Mouche_004,
              MouchesEnum::Mouche_005, MouchesEnum::Mouche_006, MouchesEnum::Mouche_007})
            Append(list, factory->GetMouches(kind, WaveCount(kind, n), degagezStage, false));
    }
    if (placerLesSprites) PlaceMouches(list, false, false);
    return list;
}

std::vector<Ref<Mouche>> SceneManager::GetOneFileMouches(bool isDegagezLesMouchesStage) {
    Flies group;
    SpriteFactory* factory = SpriteFactory::Instance();
    for (int i = 0; i < 6; ++i) {
        // The upper bound is exclusive, so Mouche_007 is never drawn. The draw is made even
        // without a factory, which keeps the later draws in step.
        auto kind = static_cast<MouchesEnum>(RandomRange(int(MouchesEnum::Mouche_001), int(MouchesEnum::Mouche_007)));
        if (factory) Append(group, factory->GetMouches(kind, 1, isDegagezLesMouchesStage, true));
    }
    // One draw for the whole group: its flies share the same path object and start at its first
    // point. With no path they stay where the factory left them.
    Path path = FileIndiennePath(RandomRange(0, 6));
    for (Ref<Mouche>& fly : group) {
        if (!fly) continue;
        fly->fileIndiennePath = path;
        if (path && !path->empty()) fly->transform().SetPosition(path->front());
    }
    return group;
}

// Tries the scene's camera, then the main one; with neither, the screen coordinates are returned
// unchanged.
engine::Vector3 SceneManager::ScreenToWorld(engine::Vector3 screen) const {
    engine::Camera* cam = camera ? camera.get() : Helpers::MainCamera();
    return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

// The fly's limits must be set before this, since the positions are clamped to them. Empty entries
// use up neither a draw nor an offset.
void SceneManager::PlaceMouches(const std::vector<Ref<Mouche>>& list, bool setActive, bool isDegagezLesMouchesStage) {
    const engine::Rect safe = engine::Screen::safeArea();
    const int xMin = int(safe.xMin()), xMax = int(safe.xMax());
    const int yMin = int(safe.yMin()), yMax = int(safe.yMax());
    int offset = 10;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Mouche* fly = it->get();
        if (!fly) continue;
        const int sx = RandomRange(xMin, xMax);
        engine::Vector3 position;
        if (isDegagezLesMouchesStage) {
            const int sy = RandomRange(yMin, yMax);
            engine::Vector3 w = ScreenToWorld({float(sx), float(sy), 0});
            position = {engine::Mathf::Clamp(w.x, fly->minX, fly->maxX),
                        engine::Mathf::Clamp(w.y, fly->minY, fly->maxY), 0};
        } else {
            // Only x is clamped here: the fly starts with its centre on the top edge of the safe
            // area, even if that lies above its own maxY.
            engine::Vector3 w = ScreenToWorld({float(sx), safe.yMax(), 0});
            position = {engine::Mathf::Clamp(w.x, fly->minX, fly->maxX), w.y, 0};
        }
        fly->transform().SetPosition(position);
        fly->moucheRndNumber = offset;
        fly->sceneObject()->SetActive(setActive);
        // Going from the back of the list, flies get 10, 70, 130 and so on; the 100th gets 5950
        // and the next wraps to 10, so the offset stays a valid index into the table.
        offset = (offset + 60) % Mouche::maxRndMvt;
    }
}

namespace {
// Pickups drop in from the top edge of the whole screen; the draw is made for empty entries too.
template <class Pickup>
void PlacePickups(const std::vector<Ref<Pickup>>& list, bool setActive, engine::Camera* cam) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // Drawn before the test for an empty entry, so a pickup withheld because of a full stock
        // does not shift the draws that follow.
        const int sx = SceneManager::RandomRange(0, engine::Screen::width);
        engine::Vector3 screen{float(sx), float(engine::Screen::height), 0};
        engine::Vector3 w = cam ? cam->ScreenToWorldPoint(screen) : screen;
        Pickup* pickup = it->get();
        if (!pickup) continue;
        pickup->transform().SetPosition({w.x, w.y, 0});
        pickup->sceneObject()->SetActive(setActive);
    }
}
}  // namespace

void SceneManager::PlaceBonuses(const std::vector<Ref<Bonus>>& list, bool setActive, bool isDegagezLesMouchesStage) {
    PlacePickups(list, setActive, camera ? camera.get() : Helpers::MainCamera());
}

void SceneManager::PlaceLoads(const std::vector<Ref<ArmeLoad>>& list, bool setActive, bool isDegagezLesMouchesStage) {
    PlacePickups(list, setActive, camera ? camera.get() : Helpers::MainCamera());
}

std::vector<Ref<Bonus>> SceneManager::InitializeBonus(int levelNumber, bool placerLesSprites) {
    std::vector<Ref<Bonus>> list;
    const int r = RandomRange(0, 101);
    if (std::optional<BonusEnum> kind = BonusOfDraw(r)) {
        int stock = 0;
        if (FlowState* flow = FlowState::Instance()) {
            // Indexed by the bonus's enum value, so the order here must follow BonusEnum from
            // zero.
            const int32_t stocks[] = {flow->nbBonus1, flow->nbBonus2, flow->nbBonus3, flow->nbBonus4};
            stock = stocks[int(*kind)];
        }
        SpriteFactory* factory = SpriteFactory::Instance();
        // Above 10 in stock an empty entry is added rather than none, so the placing still makes
        // its draw.
        list.push_back(stock <= 10 && factory ? Ref<Bonus>(factory->GetBonus(*kind)) : Ref<Bonus>());
    }
    if (placerLesSprites) PlaceBonuses(list, true, false);
    return list;
}

std::vector<Ref<ArmeLoad>> SceneManager::InitializeLoadArmes(int levelNumber, bool placerLesSprites) {
    std::vector<Ref<ArmeLoad>> list;
    MunitionsManager* stocks = MunitionsManager::Instance();
    SpriteFactory* factory = SpriteFactory::Instance();
    auto load = [&](ArmeEnum kind) { return factory ? Ref<ArmeLoad>(factory->GetLoad(kind)) : Ref<ArmeLoad>(); };
    // Without a manager the stocks count as zero, so nothing is held back for being full.
    const int s002 = stocks ? stocks->nbMunitions002 : 0;
    const int s003 = stocks ? stocks->nbMunitions003 : 0;
    const int s004 = stocks ? stocks->nbMunitions004 : 0;
    const int s005 = stocks ? stocks->nbMunitions005 : 0;
    const int sPackante = stocks ? stocks->nbBombPackantes : 0;

    // This branch makes no draw for the kind and can add up to five loads. The limits are
    // inclusive: a stock of exactly 100 is still topped up.
    if (LevelKind::OpensArea(levelNumber)) {
        // An area starts by topping up whatever runs low.
        if (s002 <= 100) list.push_back(load(ArmeEnum::Arme_002));
        if (s003 <= 50) list.push_back(load(ArmeEnum::Arme_003));
        if (s004 <= 10) list.push_back(load(ArmeEnum::Arme_004));
        if (s005 <= 2) list.push_back(load(ArmeEnum::Arme_005));
        if (sPackante <= 2) list.push_back(load(ArmeEnum::Arme_BombPackante));
    } else {
        // A 0 gives nothing, 1 to 20, 61 to 80 and 81 to 100 have 20 draws each, and 21 to 60 has
        // 40. Arme_003 is not among them, so this method gives it only when an area opens. A full
        // stock leaves an empty entry, as with the bonuses.
        const int r = RandomRange(0, 101);
        if (r >= 1 && r <= 20)
            list.push_back(s002 < 400 ? load(ArmeEnum::Arme_002) : Ref<ArmeLoad>());
        else if (r >= 21 && r <= 60)
            list.push_back(s004 < 50 ? load(ArmeEnum::Arme_004) : Ref<ArmeLoad>());
        else if (r >= 61 && r <= 80)
            list.push_back(s005 < 10 ? load(ArmeEnum::Arme_005) : Ref<ArmeLoad>());
        else if (r >= 81)
            list.push_back(sPackante < 10 ? load(ArmeEnum::Arme_BombPackante) : Ref<ArmeLoad>());
    }
    if (placerLesSprites) PlaceLoads(list, true, false);
    return list;
}

// Scales the speeds in place, so it must run once per list: two passes at 0.5 would leave a
// quarter. Tutorial wins over hardcore, and hardcore over training.
void SceneManager::RegleVitesseMouches(const std::vector<Ref<Mouche>>& list, bool tutorialMode, bool trainingMode,
                                       bool hardcoreMode) {
    const float coef = tutorialMode ? 0.5f : hardcoreMode ? 1.5f : trainingMode ? currentCoef : 1.0f;
    for (const Ref<Mouche>& fly : list)
        if (fly) fly->Vitesse *= coef;
}

// Out-of-range steps are clamped, so 0 gives 0.5 and 9 gives 1.5. The factor is read when a list's
// speeds are set; flies already scaled keep theirs.
void SceneManager::MAJTrainingSpeedCoef(int stepCoef) {
    currentStepCoef = engine::Mathf::Clamp(stepCoef, 1, 5);
    static constexpr float kCoefs[] = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f};
    currentCoef = kCoefs[currentStepCoef - 1];
}

}  // namespace Korvane::Tessalon
