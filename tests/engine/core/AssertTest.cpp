/*
 * Checks that a failed assertion ends the process with its message and source position in the log,
 * that a scoped handler can take failures over, and that captured log lines carry their level and
 * channel. The death tests run their statement in a child process, so log settings changed there
 * do not reach later tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(Assert, AFailureAbortsWithItsMessageAndPlaceInTheLog) {
    EXPECT_DEATH(
        {
            Log::quiet = false;
            Log::minLevel = LogLevel::Info;
            Assert::That(1 + 1 == 3, "arithmetic is off");
        },
        "error: Korvane\\.Tessalon\\.Assert: arithmetic is off \\(.*AssertTest\\.cpp:[0-9]+, .*\\)");
}

TEST(Assert, AHandlerInPlaceCatchesEachFailureUntilItsScopeEnds) {
    struct Caught {
        std::string message;
        std::string file;
        unsigned line;
    };
    std::vector<Caught> caught;
    unsigned failingLine = 0;
    {
        AssertHandlerScope scope([&](const std::string& message, const std::source_location& where) {
            caught.push_back({message, where.file_name(), unsigned(where.line())});
        });
        Assert::That(true, "never reported");
        // The failing call must stay directly below this line, because __LINE__ + 1 is compared
        // with the line the handler receives.
        failingLine = __LINE__ + 1;
        Assert::That(false, "first");
        // Reached only because the handler returns normally: with it in place, a failure does not
        // stop the code after it.
        Assert::Fail("second");
    }
    ASSERT_EQ(caught.size(), 2u);
    EXPECT_EQ(caught[0].message, "first");
    EXPECT_NE(caught[0].file.find("AssertTest.cpp"), std::string::npos);
    EXPECT_EQ(caught[0].line, failingLine);
    EXPECT_EQ(caught[1].message, "second");
    // The scope gave the default back: a failure aborts again.
    EXPECT_DEATH(Assert::Fail("after the scope"), "");
}

TEST(Log, ALineIsStampedWithItsChannel) {
    Log::quiet = true;
    Log::StartCapture();
    Log::Warning("Files", "cannot rename a to b");
    // Without a channel argument no prefix is added.
    Log::Error("given text, kept whole");
    std::vector<Log::Line> lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_EQ(lines[0].text, "Korvane.Tessalon.Files: cannot rename a to b");
    EXPECT_EQ(lines[1].text, "given text, kept whole");
}
