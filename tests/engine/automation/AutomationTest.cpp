/*
 * Feeds JSON command lines to Automation and checks the answers and their effect on the engine.
 * Execute handles one line and returns a JSON object, while RunScript reads lines from a stream,
 * writes one answer line for each command and returns the number that failed. The frames command
 * moves the engine by calling step, which the fixture replaces with an unrendered frame of 1/60 s.
 * Automation, the clock, the scene and the quit flag are shared by the whole process, so each test
 * starts by resetting them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/Automation.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/Texture.h"

using namespace engine;
using nlohmann::json;

namespace {
// Notes the frame count at which a script sees Escape go down and up, as in down@2.
struct KeyWatcher : Cloneable<KeyWatcher> {
    std::vector<std::string> seen;
    void Update() override {
        if (Input::GetKeyDown(Keys::Escape)) seen.push_back("down@" + std::to_string(Time::frameCount));
        if (Input::GetKeyUp(Keys::Escape)) seen.push_back("up@" + std::to_string(Time::frameCount));
    }
};
}  // namespace

class AutomationTest : public ::testing::Test {
protected:
    Automation& a = Automation::Get();
    void SetUp() override {
        Scene::Reset();
        Time::Reset();
        Time::simulatedDelta = 1.0 / 60;
        Log::quiet = true;
        Application::ResetQuit();
        a.Reset();
        a.step = [this] {
            Frame::render = false;
            Frame::Run([this] {
                // Input::BeginFrame comes first, so the scheduled events belong to the frame about
                // to run and its Update sees them.
                Input::BeginFrame();
                a.ApplyScheduledInput();
            });
        };
    }
    void TearDown() override {
        // A quit asked for by a test must not carry over into the next one.
        Application::ResetQuit();
        Scene::Reset();
    }
};

TEST_F(AutomationTest, FramesRunsAndAnswersTheFrameCount) {
    json r = a.Execute(std::string(R"({"cmd":"frames","n":5})"));
    EXPECT_TRUE(r["ok"]);
    EXPECT_EQ(r["frame"], 5);
}

TEST_F(AutomationTest, FramesUntilAStateStopsAsSoonAsItHoldsOrRunsThemAll) {
    // tick holds at frames 3, 7, 11 and so on, so the first wait, starting from 0, ends at 3.
    a.Register("state", [](const json&) { return json{{"tick", Time::frameCount % 4 == 3}, {"n", Time::frameCount}}; });
    json r = a.Execute(std::string(R"({"cmd":"frames","n":100,"until":{"tick":true}})"));
    EXPECT_TRUE(r["ok"]);
    EXPECT_TRUE(r["reached"]);
    EXPECT_EQ(r["frame"], 3);
    // From frame 3, tick holds at 7 but n is never 1 again, so all 5 frames run and the count ends
    // at 8.
    r = a.Execute(std::string(R"({"cmd":"frames","n":5,"until":{"tick":true,"n":1}})"));
    EXPECT_FALSE(r["reached"]) << "every value must hold";
    EXPECT_EQ(r["frame"], 8);
    r = a.Execute(std::string(R"({"cmd":"frames","n":100,"until":{"n":{"atLeast":20}}})"));
    EXPECT_EQ(r["frame"], 20);
    r = a.Execute(std::string(R"({"cmd":"frames","n":5,"until":[1]})"));
    EXPECT_FALSE(r["ok"]);
}

TEST_F(AutomationTest, KeyTapIsDownOneFrameAndUpTheNext) {
    auto* w = SceneObject::Create("w")->AddComponent<KeyWatcher>();
    // Brings the count to 1, so the tap queued next goes down in frame 2 and up in frame 3; the
    // last frame run shows that nothing follows.
    a.Execute(std::string(R"({"cmd":"frames","n":1})"));
    a.Execute(std::string(R"({"cmd":"key","key":"Escape","state":"tap"})"));
    a.Execute(std::string(R"({"cmd":"frames","n":3})"));
    EXPECT_EQ(w->seen, (std::vector<std::string>{"down@2", "up@3"}));
}

TEST_F(AutomationTest, BadCommandsAreAnsweredWithAnErrorAndTheLine) {
    struct Case {
        std::string line;
        std::string error;
    };
    for (auto& c : std::vector<Case>{{"{nope", "not JSON"},
                                     {R"({"cmd":"fly"})", "unknown command \"fly\""},
                                     {R"({"n":3})", "missing string \"cmd\""},
                                     {R"({"cmd":"key","key":"NoSuchKey","state":"tap"})", "unknown key"},
                                     {R"({"cmd":"frames","n":-1})", "between 0"},
                                     {"[1,2]", "a command is a JSON object"}}) {
        json r = a.Execute(c.line, 7);
        EXPECT_FALSE(r["ok"]) << c.line;
        EXPECT_EQ(r["line"], 7);
        EXPECT_NE(r["error"].get<std::string>().find(c.error), std::string::npos) << r.dump();
    }
}

// Lines from outside never take the driver down nor come back in its answers: numbers out of range, bytes that are
// no UTF-8, nesting, lines of any length, waits that could never end.
TEST_F(AutomationTest, HostileLinesAreAnsweredWithAShortPrintableError) {
    a.Register("state", [](const json&) { return json{{"n", Time::frameCount}}; });
    // Below the 65536-byte limit, so the line gets as far as the key lookup and the long name must
    // be cut in the error.
    const std::string longName(60000, 'k');
    struct Case {
        std::string line;
        std::string error;
    };
    // The literal with \xff\xfe is split because the a of ames would otherwise be read as another
    // hex digit. 60000 brackets fit the length limit and fail on depth, while 200000 fail on
    // length.
    for (auto& c : std::vector<Case>{
             {R"({"cmd":"frames","n":1e999})", "not JSON: a number beyond the range of a double"},
             {"{\"cmd\":\"fr\xff\xfe"
              "ames\"}",
              "not JSON"},
             {"{\"cmd\":\"\xc3\"}", "not JSON"},
             {R"({"cmd":"frames","n":1e300})", "\"n\" must be between 0 and 10000000"},
             {R"({"cmd":"pointer","x":1e300,"y":0})", "\"x\" must be between"},
             {R"({"cmd":"resize","width":1e300,"height":600})", "\"width\" and \"height\" must be from 1 to 16384"},
             {R"({"cmd":"key","key":")" + longName + R"(","state":"tap"})", "unknown key \"kkkk"},
             {std::string(60000, '['), "not JSON: nested deeper than 16"},
             {std::string(200000, '['), "not JSON: longer than 65536 bytes"},
             {R"({"cmd":"frames","n":5,"until":{"nope":true}})", "the state has no \"nope\""},
             {R"({"cmd":"frames","n":5,"until":{"n":{"atLeast":"x"}}})", "wants a value or {\"atLeast\": a number}"},
             {R"({"cmd":"frames","n":5,"until":{"n":{"atMost":3}}})", "wants a value or {\"atLeast\": a number}"}}) {
        SCOPED_TRACE(c.line.substr(0, 60));
        json r = a.Execute(c.line, 4);
        EXPECT_FALSE(r["ok"]);
        const std::string error = r["error"];
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_LE(error.size(), Automation::kMaxErrorBytes + 3);
        EXPECT_EQ(error.find('\xff'), std::string::npos);
        // dump throws on text that isn't valid UTF-8, so this also shows that no broken bytes came
        // through.
        EXPECT_NO_THROW(r.dump());
    }
    EXPECT_EQ(Time::frameCount, 0) << "no wait began";

    // A script: every line answered with one line of JSON, a line of any length among them.
    std::istringstream in("{\"cmd\":\"x\xff\"}\n" + std::string(Automation::kMaxLineBytes * 3, ' ') +
                          "x\n{\"cmd\":\"frames\",\"n\":2}\n");
    std::ostringstream out;
    // The first two lines fail, one on its bytes and one on its length, and the frames command
    // still runs after them.
    EXPECT_EQ(a.RunScript(in, out), 2);
    std::istringstream answers(out.str());
    std::vector<json> lines;
    for (std::string line; std::getline(answers, line);) lines.push_back(json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1]["error"].get<std::string>().find("a line longer than"), std::string::npos);
    EXPECT_EQ(lines[1]["line"], 2);
    EXPECT_EQ(lines[2]["frame"], 2);
    EXPECT_LT(out.str().size(), 1000u);
}

// The input of a script asked to quit halfway through a line (a signal): the piece read is no command.
TEST_F(AutomationTest, AQuitWhileALineIsReadEndsTheScriptWithoutThatLine) {
    struct CutShort : std::streambuf {
        std::string text = "{\"cmd\":\"frames\",\"n\":1}\n{\"cmd\":\"fra";
        bool given = false;
        // The first call hands over the whole text; the second comes when the reader wants the
        // rest of the half line, and it quits and ends the stream.
        int_type underflow() override {
            if (given) {
                Application::Quit();
                return traits_type::eof();
            }
            given = true;
            setg(text.data(), text.data(), text.data() + text.size());
            return traits_type::to_int_type(text[0]);
        }
    } input;
    std::istream in(&input);
    std::ostringstream out;
    EXPECT_EQ(a.RunScript(in, out), 0);
    // Keys print in alphabetical order, as nlohmann's json sorts them.
    EXPECT_EQ(out.str(), "{\"frame\":1,\"ok\":true}\n");
}

TEST_F(AutomationTest, ScriptStopsAtQuitAndCountsFailures) {
    std::istringstream in(
        "{\"cmd\":\"frames\",\"n\":2}\n\nnot json\n{\"cmd\":\"quit\"}\n{\"cmd\":\"frames\",\"n\":100}\n");
    std::ostringstream out;
    // Only the line that isn't JSON fails. The blank line gets no answer and nothing after quit
    // runs, which leaves three answers and a count of 2 frames.
    EXPECT_EQ(a.RunScript(in, out), 1);
    EXPECT_EQ(Time::frameCount, 2);
    std::istringstream answers(out.str());
    std::string line;
    int n = 0;
    while (std::getline(answers, line)) ++n;
    EXPECT_EQ(n, 3);
}

TEST_F(AutomationTest, FindReportsActivityPositionAndComponents) {
    auto* o = SceneObject::Create("uiBtnNouvellePartie");
    o->transform().SetPosition({1, 2, 0});
    o->AddComponent<KeyWatcher>();
    SceneObject::Create("child", o);
    json r = a.Execute(std::string(R"({"cmd":"find","name":"uiBtnNouvellePartie"})"));
    EXPECT_TRUE(r["found"]);
    EXPECT_TRUE(r["active"]);
    EXPECT_EQ(r["position"], json::array({1.0, 2.0, 0.0}));
    EXPECT_EQ(r["components"], json::array({"KeyWatcher"}));
    EXPECT_TRUE(a.Execute(std::string(R"({"cmd":"find","path":"uiBtnNouvellePartie/child"})"))["found"]);
    EXPECT_FALSE(a.Execute(std::string(R"({"cmd":"find","name":"nothing"})"))["found"]);
}

TEST_F(AutomationTest, MemoryAndFrameStatsAnswerWhatHoldsMemoryAndHowFramesWent) {
    json before = a.Execute(std::string(R"({"cmd":"memory"})"));
    ASSERT_TRUE(before["ok"].get<bool>());
    // Held in a variable so the texture is still alive at the second measurement; its picture is
    // 64 * 32 * 4 = 8192 bytes.
    auto picture = Texture::Create(64, 32, "held");
    json after = a.Execute(std::string(R"({"cmd":"memory"})"));
    EXPECT_EQ(after["textures"].get<int>(), before["textures"].get<int>() + 1);
    EXPECT_EQ(after["pictures"].get<size_t>(), before["pictures"].get<size_t>() + 64 * 32 * 4);
    EXPECT_GT(after["resident"].get<int64_t>(), 0);

    App::frameStats().Reset(0);
    // The first arguments, 1.0 and 1.5, lie half a second apart, which gives the 500 ms interval.
    App::frameStats().Add(1.0, 1.004);
    App::frameStats().Add(1.5, 1.502);
    // The answer is taken before the reset, so this call still reports 2 frames and the next one
    // 0.
    json stats = a.Execute(std::string(R"({"cmd":"frameStats","reset":true})"));
    EXPECT_EQ(stats["frames"].get<int>(), 2);
    EXPECT_NEAR(stats["intervalMs"]["p50"].get<double>(), 500.0, 1e-6);
    EXPECT_TRUE(stats.contains("drawCalls") && stats.contains("composed"));
    EXPECT_EQ(a.Execute(std::string(R"({"cmd":"frameStats"})"))["frames"].get<int>(), 0) << "reset";
}
