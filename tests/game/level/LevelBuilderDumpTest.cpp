/*
 * Runs the level dump on the fixture's builder and reads its JSON back, then drives the command
 * line entry around it. The first tests compare the flies, counts and pickups of ordinary, boss
 * and training levels with known numbers. The last one passes a step callback in place of the
 * game's frames, so it decides when the builder becomes ready and can count how long the entry
 * waits. The exit codes are 0 for a dump, 1 for a builder that is not ready in time and 2 for a
 * bad level number.
 */
#include <nlohmann/json.hpp>
#include <sstream>

#include "LevelBuilderFixture.h"
#include "game/level/LevelDump.h"

namespace Korvane::Tessalon::test {
namespace {

using LevelDumpTest = LevelBuilderTest;

// The parser throws on anything that is not one whole JSON document, so stray text in the output
// fails the test.
nlohmann::json Dump(int level, bool training) {
    std::ostringstream out;
    LevelDump::Run(level, training, out);
    return nlohmann::json::parse(out.str());
}

TEST_F(LevelDumpTest, PrintsTheFliesInReleaseOrderAndThePickups) {
    nlohmann::json doc = Dump(12, false);
    EXPECT_EQ(doc["level"], 12);
    EXPECT_EQ(doc["kind"], "ordinary");
    ASSERT_EQ(doc["flies"].size(), 60u);
    EXPECT_EQ(doc["count"], 60);
    EXPECT_EQ(doc["formationFlies"], 12);
    // Looking up a missing key on this non-const document inserts a null, so an absent kind is
    // read as 0 flies.
    EXPECT_EQ(doc["counts"]["Mouche_007"].is_null() ? 0 : int(doc["counts"]["Mouche_007"]), 0);
    // Indexes start at 0 and follow the release order: the twentieth fly is still an ordinary one
    // and the next begins a formation.
    const auto& f20 = doc["flies"][20];
    EXPECT_TRUE(f20["formation"].get<bool>());
    EXPECT_FALSE(doc["flies"][19]["formation"].get<bool>());
    for (const auto& fly : doc["flies"]) {
        ASSERT_EQ(fly["position"].size(), 3u);
        EXPECT_GT(fly["resistance"].get<float>(), 0);
        EXPECT_GT(fly["speed"].get<float>(), 0);
        // A find from the end limited to position 0 is a prefix test. A boss, named
        // Mouche_Boss_001, would fail it, so this level must hold none.
        EXPECT_EQ(fly["kind"].get<std::string>().rfind("Mouche_00", 0), 0u);
    }
    for (const auto& pickup : doc["pickups"]) {
        std::string kind = pickup["kind"];
        EXPECT_TRUE(kind.rfind("Bonus_", 0) == 0 || kind.rfind("Arme_", 0) == 0) << kind;
    }
    // The dump sets the flow's level and leaves it there.
    EXPECT_EQ(flow->level, 12);

    EXPECT_EQ(Dump(13, false)["count"], 322);
    EXPECT_EQ(Dump(7, false)["flies"].size(), 0u);
    nlohmann::json boss = Dump(10, false);
    ASSERT_EQ(boss["flies"].size(), 1u);
    EXPECT_EQ(boss["flies"][0]["kind"], "Mouche_Boss_001");
    EXPECT_EQ(boss["flies"][0]["resistance"], 1600);
}

TEST_F(LevelDumpTest, TrainingUsesTheFastestStep) {
    nlohmann::json doc = Dump(9, true);
    EXPECT_EQ(doc["count"], 101);
    EXPECT_TRUE(doc["pickups"].empty());
    for (const auto& fly : doc["flies"])
        if (fly["kind"] == "Mouche_001") {
            // The speed is checked on this one kind, as the others may have speeds of their own.
            EXPECT_FLOAT_EQ(fly["speed"].get<float>(), 12.0f);
        }
    EXPECT_EQ(builder->currentStepCoef, 5);
}

TEST_F(LevelDumpTest, CommandLine) {
    auto parse = [](std::vector<const char*> args, engine::Options& options) {
        // The parser expects the program's name as the first argument, as main would receive it.
        args.insert(args.begin(), "tessalon");
        LevelDump::AddFlags(options);
        return options.Parse(int(args.size()), args.data());
    };
    int steps = 0;
    auto step = [&] { ++steps; };
    // Zero, a negative, a fraction, a word and a number too large all parse as options; it is Main
    // that turns them down.
    for (const char* bad : {"0", "-3", "2.5", "abc", "10000"}) {
        engine::Options options;
        ASSERT_TRUE(parse({"--dump-level", bad}, options)) << bad;
        std::ostringstream out, err;
        EXPECT_EQ(LevelDump::Main(options, step, out, err), 2) << bad;
        EXPECT_NE(err.str().find("--dump-level"), std::string::npos);
        EXPECT_TRUE(out.str().empty());
    }
    EXPECT_EQ(steps, 0) << "a bad number fails before any frame";

    engine::Options options;
    ASSERT_TRUE(parse({"--dump-level", "14", "--training"}, options));
    ASSERT_TRUE(LevelDump::Requested(options));
    std::ostringstream out, err;
    // The step callback only counts and never makes the builder ready, so Main has to give up by
    // itself after a limited number of frames.
    builder->isInitialized = false;
    EXPECT_EQ(LevelDump::Main(options, step, out, err), 1) << "the builder never got ready";
    EXPECT_GT(steps, 0);

    steps = 0;
    auto readyAfterThree = [&] {
        // Ready at the third step, and exactly three steps are expected, so Main must look after
        // each frame and stop at once.
        if (++steps == 3) builder->isInitialized = true;
    };
    std::ostringstream out2;
    EXPECT_EQ(LevelDump::Main(options, readyAfterThree, out2, err), 0);
    EXPECT_EQ(steps, 3);
    nlohmann::json doc = nlohmann::json::parse(out2.str());
    EXPECT_EQ(doc["kind"], "training");
    EXPECT_GT(doc["formationFlies"].get<int>(), 0) << "in training level 14 is an ordinary wave";
}

}  // namespace
}  // namespace Korvane::Tessalon::test
