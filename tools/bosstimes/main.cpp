// bosstimes [--check]: for each area's boss, the time to destroy it with each weapon at its full rate, from the
// game's own tables (the flies' values, the weapons' rates and forces), written as the Markdown table of
// docs/difficulty.md. With --check it also compares the tables with the game's design values and exits non-zero on
// any difference.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/core/base/Constantes.h"
#include "game/core/base/EnumNames.h"
#include "game/level/Mouche.h"
#include "game/level/SceneManager.h"
#include "game/scene/WeaponsTuning.h"

namespace {

using Korvane::Tessalon::Constantes;
using Korvane::Tessalon::Mouche;
using Korvane::Tessalon::MouchesEnum;
using Korvane::Tessalon::SceneManager;
using Korvane::Tessalon::WeaponsTuning;

constexpr double kFps = 60;  // shots are started on whole frames
constexpr int kSlashForce = 5;

// Seconds between two shots once the frame rounds the rate up.
double OnFrames(double cadence) { return std::ceil(cadence * kFps - 1e-6) / kFps; }

struct Weapon {
    const char* name;
    double damagePerSecond;
    double ammunitionPerSecond;
};

std::vector<Weapon> Weapons() {
    return {
        {"basic gun (Arme_001)", WeaponsTuning::bulletForce / OnFrames(Constantes::ARME001_CADENCE), 0},
        {"fast gun (Arme_002)", WeaponsTuning::bulletForce / OnFrames(Constantes::ARME002_CADENCE),
         1 / OnFrames(Constantes::ARME002_CADENCE)},
        // A fly takes the flame's force on every third frame of contact.
        {"flame thrower (Arme_003)", WeaponsTuning::flameForce * kFps / 3, 1 / Constantes::ARME003_CADENCE},
        {"laser (Arme_004)", WeaponsTuning::laserForce / OnFrames(Constantes::ARME004_CADENCE),
         1 / OnFrames(Constantes::ARME004_CADENCE)},
    };
}

std::string Clock(double seconds) {
    const int s = int(std::lround(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

// The bosses' design values: speed figure, resistance, shooting every 50th frame.
struct Designed {
    MouchesEnum kind;
    float vitesse;
    float resistance;
};
const std::vector<Designed>& DesignedBosses() {
    static const std::vector<Designed> bosses = {
        {MouchesEnum::Mouche_Boss_001, 40, 1600}, {MouchesEnum::Mouche_Boss_002, 45, 1800},
        {MouchesEnum::Mouche_Boss_003, 50, 2000}, {MouchesEnum::Mouche_Boss_004, 55, 2200},
        {MouchesEnum::Mouche_Boss_005, 60, 2200}, {MouchesEnum::Mouche_Boss_006, 65, 2200},
        {MouchesEnum::Mouche_Boss_007, 70, 2200}, {MouchesEnum::Mouche_Boss_008, 75, 2200},
    };
    return bosses;
}

int Check() {
    int faults = 0;
    auto expect = [&faults](bool same, const std::string& what) {
        if (same) return;
        std::fprintf(stderr, "differs from the design: %s\n", what.c_str());
        ++faults;
    };
    for (int area = 1; area <= 8; ++area) {
        const Designed& s = DesignedBosses()[size_t(area - 1)];
        const MouchesEnum kind = SceneManager::BossOf(SceneManager::BossSlot(10 * area));
        const Mouche::KindValues v = Mouche::ValuesOf(kind);
        const std::string name(Korvane::Tessalon::EnumName(kind));
        expect(kind == s.kind, "level " + std::to_string(10 * area) + "'s boss is " + name);
        expect(v.isBoss && v.toxic, name + " is a toxic boss");
        expect(v.Vitesse == s.vitesse, name + " speed " + std::to_string(v.Vitesse));
        expect(v.Resistance == s.resistance, name + " resistance " + std::to_string(v.Resistance));
        expect(v.shootEveryFrames == 50, name + " shoots every " + std::to_string(v.shootEveryFrames) + " frames");
    }
    // The ordinary kinds: speed 8 - k, resistance k + 4, toxic at k = 3 and 6, the shooters every 100th frame.
    for (int k = 0; k <= 7; ++k) {
        const Mouche::KindValues v = Mouche::ValuesOf(MouchesEnum(k));
        const bool shooter = k == 2 || k == 4 || k == 5 || k == 6;
        expect(v.Vitesse == float(8 - k) && v.Resistance == float(k + 4) && v.toxic == (k == 3 || k == 6) &&
                   v.shootEveryFrames == (shooter ? 100 : 0) && !v.isBoss,
               "the values of kind " + std::to_string(k));
    }
    // The wave table's examples: N, then the counts of Mouche_001 to Mouche_007.
    struct Wave {
        int n;
        int counts[7];
    };
    for (const Wave& w :
         {Wave{21, {21, 2, 3, 0, 0, 0, 0}}, Wave{25, {25, 3, 3, 3, 0, 0, 0}}, Wave{32, {32, 4, 6, 3, 3, 0, 0}},
          Wave{200, {200, 25, 36, 24, 18, 15, 4}}, Wave{34, {34, 4, 6, 3, 3, 0, 0}}, Wave{48, {48, 6, 9, 6, 3, 3, 1}},
          Wave{99, {99, 12, 18, 12, 9, 6, 2}}})
        for (int k = 0; k < 7; ++k)
            expect(SceneManager::WaveCount(MouchesEnum(k), w.n) == w.counts[k],
                   "a wave of " + std::to_string(w.n) + " holds " +
                       std::to_string(SceneManager::WaveCount(MouchesEnum(k), w.n)) + " of kind " + std::to_string(k));
    expect(Constantes::ARME001_CADENCE == 0.4f, "Arme_001 rate");
    expect(Constantes::ARME002_CADENCE == 0.1f, "Arme_002 rate");
    expect(Constantes::ARME003_CADENCE == 0.15f, "Arme_003 rate");
    expect(Constantes::ARME004_CADENCE == 1.0f, "Arme_004 rate");
    expect(Constantes::DEGATS_DE_BOMBE == 6, "an explosive bomb's damage");
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 2 && std::string(argv[1]) == "--check";
    if (argc > 2 || (argc == 2 && !check)) {
        std::fprintf(stderr, "usage: bosstimes [--check]\n");
        return 2;
    }
    const std::vector<Weapon> weapons = Weapons();
    std::printf("| Level | Boss | Resistance |");
    for (const Weapon& w : weapons) std::printf(" %s |", w.name);
    std::printf(" slashes (%d each) | explosive bombs (%d each) |\n|---|---|---|", kSlashForce,
                Constantes::DEGATS_DE_BOMBE);
    for (size_t i = 0; i < weapons.size() + 2; ++i) std::printf("---|");
    std::printf("\n");
    for (int area = 1; area <= 8; ++area) {
        const MouchesEnum kind = SceneManager::BossOf(SceneManager::BossSlot(10 * area));
        const double resistance = Mouche::ValuesOf(kind).Resistance;
        std::printf("| %d | %s | %.0f |", 10 * area, std::string(Korvane::Tessalon::EnumName(kind)).c_str(),
                    resistance);
        for (const Weapon& w : weapons) {
            const double seconds = resistance / w.damagePerSecond;
            if (w.ammunitionPerSecond > 0)
                std::printf(" %s (%.0f rounds) |", Clock(seconds).c_str(), std::ceil(seconds * w.ammunitionPerSecond));
            else
                std::printf(" %s |", Clock(seconds).c_str());
        }
        std::printf(" %.0f | %.0f |\n", std::ceil(resistance / kSlashForce),
                    std::ceil(resistance / Constantes::DEGATS_DE_BOMBE));
    }
    return check ? (Check() == 0 ? 0 : 1) : 0;
}
