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
                Input::BeginFrame();
                a.ApplyScheduledInput();
            });
        };
    }
    void TearDown() override {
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
    a.Register("state", [](const json&) { return json{{"tick", Time::frameCount % 4 == 3}, {"n", Time::frameCount}}; });
    json r = a.Execute(std::string(R"({"cmd":"frames","n":100,"until":{"tick":true}})"));
    EXPECT_TRUE(r["ok"]);
    EXPECT_TRUE(r["reached"]);
    EXPECT_EQ(r["frame"], 3);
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

TEST_F(AutomationTest, ScriptStopsAtQuitAndCountsFailures) {
    std::istringstream in(
        "{\"cmd\":\"frames\",\"n\":2}\n\nnot json\n{\"cmd\":\"quit\"}\n{\"cmd\":\"frames\",\"n\":100}\n");
    std::ostringstream out;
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
    auto picture = Texture::Create(64, 32, "held");
    json after = a.Execute(std::string(R"({"cmd":"memory"})"));
    EXPECT_EQ(after["textures"].get<int>(), before["textures"].get<int>() + 1);
    EXPECT_EQ(after["pictures"].get<size_t>(), before["pictures"].get<size_t>() + 64 * 32 * 4);
    EXPECT_GT(after["resident"].get<int64_t>(), 0);

    App::frameStats().Reset(0);
    App::frameStats().Add(1.0, 1.004);
    App::frameStats().Add(1.5, 1.502);
    json stats = a.Execute(std::string(R"({"cmd":"frameStats","reset":true})"));
    EXPECT_EQ(stats["frames"].get<int>(), 2);
    EXPECT_NEAR(stats["intervalMs"]["p50"].get<double>(), 500.0, 1e-6);
    EXPECT_TRUE(stats.contains("drawCalls") && stats.contains("composed"));
    EXPECT_EQ(a.Execute(std::string(R"({"cmd":"frameStats"})"))["frames"].get<int>(), 0) << "reset";
}
