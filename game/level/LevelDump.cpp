/*
 * Builds a single level without playing it and writes what it contains as one JSON object. Main
 * parses the number, steps frames until the managers report ready, and hands over to Run. Run
 * writes the level and mode into the flow state before it calls the builder, then reads the
 * returned flies and the builder's own pickup lists. Main sends its errors to err, so out carries
 * nothing but the JSON.
 */
#include "game/level/LevelDump.h"

#include <cmath>
#include <map>

#include "engine/core/Json.h"
#include "game/core/base/EnumNames.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/LevelKind.h"
#include "game/level/ArmeLoad.h"
#include "game/level/Bonus.h"
#include "game/level/Mouche.h"
#include "game/level/SceneManager.h"
#include "game/level/SpriteFactory.h"

namespace Korvane::Tessalon {

namespace {
// Caps the wait, so a start that never completes ends in an error and not in an endless loop.
constexpr int kMaxStartFrames = 20000;

engine::Json Position(engine::Vector3 p) { return engine::Json::array({p.x, p.y, p.z}); }

// The first match wins: training hides the level's own kind, and a level that passes several tests
// gets the earliest name.
const char* KindOf(int level, bool training) {
    if (training) return "training";
    if (LevelKind::Boss(level)) return "boss";
    if (LevelKind::Bomb(level)) return "bomb";
    if (LevelKind::ClearTheFlies(level)) return "clear-the-flies";
    return LevelKind::Quiet(level) ? "quiet" : "ordinary";
}
}  // namespace

void LevelDump::AddFlags(engine::Options& options) {
    options.Add({"--dump-level", "N", "print level N's flies and pickups as JSON, then exit"});
    options.Add({"--training", "", "with --dump-level: the level as the training builds it"});
}

bool LevelDump::Requested(const engine::Options& options) { return options.Has("--dump-level"); }

std::optional<int> LevelDump::ParseLevel(const engine::Options& options, std::string& error) {
    std::optional<double> n = options.GetNumber("--dump-level");
    // An absent number, a fraction such as 2.5 and NaN, which differs from itself, all fail here;
    // what passes converts to int exactly.
    if (!n || *n != std::floor(*n) || *n < 1 || *n > kMaxLevel) {
        error = "--dump-level wants a level number from 1 to " + std::to_string(kMaxLevel) + ", not \"" +
                options.Get("--dump-level") + "\"";
        return std::nullopt;
    }
    return int(*n);
}

int LevelDump::Main(const engine::Options& options, const std::function<void()>& step, std::ostream& out,
                    std::ostream& err) {
    std::string error;
    std::optional<int> level = ParseLevel(options, error);
    if (!level) {
        err << "tessalon: " << error << "\n";
        return kExitUsage;
    }
    // Looks both managers up again on each call, because the frames stepped in between may be what
    // creates them.
    auto ready = [] {
        SceneManager* builder = SceneManager::Instance();
        SpriteFactory* factory = SpriteFactory::Instance();
        return builder && builder->isInitialized && factory && factory->isInitialized;
    };
    // Readiness is tested before each step, so managers that are already up cost no frame.
    for (int i = 0; i < kMaxStartFrames && !ready(); ++i) step();
    if (!ready()) {
        err << "tessalon: the level builder did not get ready; cannot dump level " << *level << "\n";
        return 1;
    }
    Run(*level, options.Has("--training"), out);
    return 0;
}

void LevelDump::Run(int level, bool training, std::ostream& out) {
    FlowState* flow = FlowState::Instance();
    SceneManager* builder = SceneManager::Instance();
    // With no flow controller the level is still built, and only this state is left unset.
    if (flow) {
        flow->level = level;
        flow->trainingMode = training;
        flow->tutorialMode = false;
    }
    // A training game starts at the fastest step.
    if (training) builder->MAJTrainingSpeedCoef(5);
    std::vector<engine::Ref<Mouche>> flies = builder->InitializeScene(level, false, training, false);

    engine::Json doc;
    doc["level"] = level;
    doc["training"] = training;
    doc["kind"] = KindOf(level, training);
    engine::Json list = engine::Json::array();
    // The map keeps kinds sorted by name, so the totals print in a stable order.
    std::map<std::string, int> counts;
    int inFormation = 0;
    for (const engine::Ref<Mouche>& fly : flies) {
        // Empty references are skipped before anything is tallied, so the totals match the flies
        // listed.
        if (!fly) continue;
        std::string kind(EnumName(fly->TypeMouche));
        ++counts[kind];
        inFormation += fly->isFileMouche;
        list.push_back({{"kind", kind},
                        {"formation", fly->isFileMouche},
                        {"position", Position(fly->transform().position())},
                        {"resistance", fly->ResistanceInitiale},
                        {"speed", fly->Vitesse}});
    }
    // Taken before the list is moved into the document below, while it still holds the flies.
    doc["count"] = list.size();
    doc["counts"] = counts;
    doc["formationFlies"] = inFormation;
    doc["flies"] = std::move(list);
    engine::Json pickups = engine::Json::array();
    for (const engine::Ref<Bonus>& bonus : builder->levelBonuses)
        if (bonus)
            pickups.push_back({{"kind", std::string(EnumName(bonus->TypeBonus))},
                               {"position", Position(bonus->transform().position())}});
    for (const engine::Ref<ArmeLoad>& load : builder->levelLoads)
        if (load)
            pickups.push_back(
                {{"kind", std::string(EnumName(load->Type))}, {"position", Position(load->transform().position())}});
    doc["pickups"] = std::move(pickups);
    out << doc.dump(1) << "\n";
}

}  // namespace Korvane::Tessalon
