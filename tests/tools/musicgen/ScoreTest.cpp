/*
 * Checks how score text becomes timed notes, how long a song lasts and how faulty scores are
 * refused. The parser is called in-process for syntax, length and error messages. The command-line
 * program is run through the shell for its exit status and output files, and the level scores are
 * loaded from their directory. OneTrackScore wraps a line of notes in the smallest complete score,
 * so a test can vary just the voice or the notes.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Score.h"

using namespace musicgen;

namespace {

// The voice and notes are pasted into the JSON without escaping, so they must not contain quotes
// or backslashes. The default of two bars gives room for 8 beats, and the "longer than the
// pattern" case depends on that.
std::string OneTrackScore(const std::string& voice, const std::string& notes, double bars = 2) {
    std::ostringstream s;
    s << R"({"bpm": 120, "instruments": {"a": {"voice": ")" << voice << R"("}},
            "patterns": {"P": {"bars": )"
      << bars << R"(, "tracks": {"a": ")" << notes << R"("}}},
            "order": ["P"]})";
    return s.str();
}

// Times are in beats from the start of the pattern. The key is a MIDI note number for pitched
// voices and a drum index for drums, where k is 0 and h is 2.
struct Expected {
    double beat, length;
    int key;
};

struct NotesCase {
    const char* voice;
    const char* notes;
    std::vector<Expected> events;
};

}  // namespace

TEST(MusicgenScore, NoteSyntax) {
    // In the first case E4 takes over length 1 from C4, and the rest takes 0.5 from G4, moving A4
    // to beat 3. A chord gives one event per note at the same beat. In the drum case the inner
    // repeat fills beats 1 to 2, and the outer one plays the same two beats again from beat 2.
    const NotesCase cases[] = {
        // lengths carry over; rests advance time
        {"square", "C4:1 E4 G4:0.5 r A4", {{0, 1, 60}, {1, 1, 64}, {2, 0.5, 67}, {3, 0.5, 69}}},
        // sharps, flats, MIDI numbers and chords
        {"saw", "C#4 Db4 72+76:2", {{0, 1, 61}, {1, 1, 61}, {2, 2, 72}, {2, 2, 76}}},
        // triplet fractions and bar lines
        {"sine",
         "A4:1/3 B4 C5 D5:3 | E5:4",
         {{0, 1.0 / 3, 69}, {1.0 / 3, 1.0 / 3, 71}, {2.0 / 3, 1.0 / 3, 72}, {1, 3, 74}, {4, 4, 76}}},
        // drum names, velocities and nested repeats
        {"drums", "[k:1 [h:0.5]*2]*2", {{0, 1, 0}, {1, 0.5, 2}, {1.5, 0.5, 2}, {2, 1, 0}, {3, 0.5, 2}, {3.5, 0.5, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notes);
        Score s = ParseScore(OneTrackScore(c.voice, c.notes), "t");
        const auto& events = s.patterns.at("P").tracks.at("a");
        // Stops here on a wrong count, because the loop below indexes both lists by the same i.
        ASSERT_EQ(events.size(), c.events.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_NEAR(events[i].beat, c.events[i].beat, 1e-9) << i;
            EXPECT_NEAR(events[i].length, c.events[i].length, 1e-9) << i;
            EXPECT_EQ(events[i].key, c.events[i].key) << i;
        }
    }
    Score v = ParseScore(OneTrackScore("drums", "s@0.4 k"), "t");
    EXPECT_DOUBLE_EQ(v.patterns.at("P").tracks.at("a")[0].velocity, 0.4);
    EXPECT_DOUBLE_EQ(v.patterns.at("P").tracks.at("a")[1].velocity, 1.0);
}

TEST(MusicgenScore, SongLengthFollowsOrderAndSimultaneousPatterns) {
    Score s = ParseScore(R"({"bpm": 90, "beatsPerBar": 3,
        "instruments": {"a": {"voice": "sine"}, "d": {"voice": "drums"}},
        "patterns": {"A": {"bars": 2, "tracks": {"a": "C4"}}, "D": {"bars": 4, "tracks": {"d": "k"}}},
        "order": ["A", "A+D", {"play": "A", "transpose": 2}]})",
                         "t");
    ASSERT_EQ(s.order.size(), 3u);
    EXPECT_EQ(s.order[2].transpose, 2);
    // Patterns joined with + play together, so the step lasts as long as the longest. That gives
    // 2, 4 and 2 bars of 3 beats, 24 beats in all, or 16 seconds at 90 bpm.
    EXPECT_DOUBLE_EQ(s.TotalBeats(), 3.0 * (2 + 4 + 2));
    EXPECT_DOUBLE_EQ(s.LoopSeconds(), 24.0 * 60.0 / 90.0);
}

TEST(MusicgenScore, BadScoresAreErrorsNamingTheFileAndTheFault) {
    struct Bad {
        std::string text, fault;
    };
    // Each text has one fault. The less obvious ones are about time: 4 + 4 + 1 beats overrun the 8
    // available, and a bar line after 3 beats does not fall on the end of a 4-beat bar.
    const Bad cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({"bpm": 120})", "instruments"},
        {OneTrackScore("kazoo", "C4"), "unknown voice 'kazoo'"},
        {OneTrackScore("square", "H4"), "bad note 'H4'"},
        {OneTrackScore("square", "C"), "without octave"},
        {OneTrackScore("drums", "k zz"), "unknown drum 'zz'"},
        {OneTrackScore("square", "C4:4 D4:4 E4:1"), "longer than the pattern"},
        {OneTrackScore("square", "C4:3 | D4"), "bar line"},
        {OneTrackScore("square", "[C4 D4"), "unmatched '['"},
        {OneTrackScore("square", "C4:0"), "bad length"},
        {R"({"bpm": 120, "instruments": {"a": {"voice": "sine"}},
             "patterns": {"P": {"bars": 1, "tracks": {"b": "C4"}}}, "order": ["P"]})",
         "unknown instrument 'b'"},
        {R"({"bpm": 120, "instruments": {"a": {"voice": "sine"}},
             "patterns": {"P": {"bars": 1, "tracks": {"a": "C4"}}}, "order": ["P", "Q"]})",
         "unknown pattern 'Q'"},
        {R"({"bpm": 120, "instruments": {"a": {"voice": "sine", "pan": 3}},
             "patterns": {"P": {"bars": 1, "tracks": {"a": "C4"}}}, "order": ["P"]})",
         "pan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        try {
            ParseScore(c.text, "songs/broken.score.json");
            // Reached if parsing did not throw. It records the failure and lets the remaining
            // cases run, while an exception of another type leaves the loop and fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const ScoreError& e) {
            std::string msg = e.what();
            // Searching backwards from position 0 can match just at the start, so this tests that
            // the message begins with the file name.
            EXPECT_EQ(msg.rfind("songs/broken.score.json: ", 0), 0u) << msg;
            EXPECT_NE(msg.find(c.fault), std::string::npos) << msg;
        }
    }
}

TEST(MusicgenScore, CommandLineRejectsABadScore) {
    std::string bad = testing::TempDir() + "musicgen_bad.score.json";
    std::string err = testing::TempDir() + "musicgen_bad.err";
    std::string out = testing::TempDir() + "musicgen_bad.ogg";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program reads it.
    std::ofstream(bad) << OneTrackScore("square", "Q9");
    // Clears output left by an earlier run; otherwise the check that no file was written could
    // fail for an old one.
    std::remove(out.c_str());
    std::string cmd = std::string(MUSICGEN_EXE) + " " + bad + " " + out + " 2>" + err;
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code. It has to be a normal exit before
    // WEXITSTATUS means anything.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::stringstream msg;
    msg << std::ifstream(err).rdbuf();
    EXPECT_NE(msg.str().find(bad), std::string::npos) << msg.str();
    EXPECT_FALSE(std::ifstream(out).good());

    std::string missing = std::string(MUSICGEN_EXE) + " /nonexistent/x.score.json " + out + " 2>" + err;
    status = std::system(missing.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(MusicgenScore, LevelTracksAreOneToTwoMinuteLoops) {
    for (int i = 1; i <= 8; ++i) {
        char name[32];
        // Gives /01.score.json to /08.score.json. The leading slash is there because the directory
        // macro is joined to it directly.
        std::snprintf(name, sizeof name, "/%02d.score.json", i);
        SCOPED_TRACE(name);
        Score s = LoadScore(std::string(MUSICGEN_SCORES_DIR) + name);
        EXPECT_GE(s.LoopSeconds(), 60.0);
        EXPECT_LE(s.LoopSeconds(), 120.0);
    }
}
