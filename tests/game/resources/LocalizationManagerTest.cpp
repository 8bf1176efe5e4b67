#include "ResourcesFixture.h"
#include "game/resources/LocalizedText.h"
#include "game/resources/TextTarget.h"

namespace Korvane::Tessalon {
namespace {

TEST(LocalizationLanguage, FrenchDeviceGetsFrenchAnythingElseEnglish) {
    using L = LanguagesEnum;
    struct Row {
        const char* override_;
        std::vector<std::string> device;
        L expected;
    } rows[] = {
        {"", {"fr"}, L::fr}, {"", {"fr-CA", "en"}, L::fr}, {"", {"FR_fr"}, L::fr},   {"", {"en-GB"}, L::en},
        {"", {"de"}, L::en}, {"", {"de", "fr"}, L::en},  // only the system language counts
        {"", {}, L::en},     {"", {"fro"}, L::en},         {"fr", {"en-US"}, L::fr}, {"en", {"fr-FR"}, L::en},
    };
    for (const Row& r : rows)
        EXPECT_EQ(LocalizationManager::PickLanguage(r.override_, r.device), r.expected)
            << "override '" << r.override_ << "', device " << (r.device.empty() ? "-" : r.device.front());
}

// A text display of the game side: LocalizedText finds it through TextTarget.
class FakeText : public engine::Cloneable<FakeText>, public TextTarget {
public:
    std::string text = "scene text";
    void SetText(const std::string& v) override { text = v; }
};

class LocalizationManagerTest : public ResourcesTest {
protected:
    LocalizationManager* StartAll() {
        Add<AssetsLoadingHelper>("loader");
        return Add<LocalizationManager>("texts");
    }
};

TEST_F(LocalizationManagerTest, ReadsTheTableOfTheLanguageAndItsLabels) {
    struct Row {
        const char* lang;
        LanguagesEnum expected;
        const char* ok;
        const char* labels;
        const char* title;
        const char* logged;
    } rows[] = {
        {"fr", LanguagesEnum::fr, "D'accord", "FrenchLabels", "Commandes", "French text table"},
        {"en", LanguagesEnum::en, "OK", "EnglishLabels", "Controls", "English text table"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lang);
        TearDown();
        SetUp();
        engine::Application::languageOverride = r.lang;
        auto* loader = Add<AssetsLoadingHelper>("loader");
        auto* m = Add<LocalizationManager>("texts");
        engine::Log::StartCapture();
        ASSERT_TRUE(FramesUntil([&] { return loader->isInitialized; }));
        EXPECT_EQ(m->GetLocalizedValue("BTN_OK"), "") << "nothing before the table is read";
        const size_t reportsBefore = reports.size();
        ASSERT_TRUE(FramesUntil([&] { return m->GetIsReady() && m->controlmapperLabels; }));
        auto lines = engine::Log::StopCapture();

        EXPECT_EQ(std::vector<int>(reports.begin() + reportsBefore, reports.end()), (std::vector<int>{1, 1, 1}));
        EXPECT_EQ(m->currentLanguage, r.expected);
        EXPECT_EQ(m->GetLocalizedValue("BTN_OK"), r.ok);
        EXPECT_EQ(m->GetLocalizedValue("btn_ok"), "Localized text not found") << "keys are case-sensitive";
        EXPECT_EQ(m->GetLocalizedValue("NOPE"), "Localized text not found");
        EXPECT_EQ(m->controlmapperLabels->name, r.labels);
        EXPECT_EQ(m->controlmapperLabels->Get("screen.title"), r.title);
        bool logged = false;
        for (auto& l : lines)
            logged |= l.text.rfind("Korvane.Tessalon", 0) == 0 && l.text.find(r.logged) != std::string::npos;
        EXPECT_TRUE(logged);
    }
}

TEST_F(LocalizationManagerTest, RepeatedKeyKeepsTheFirstValueAndStillGetsReady) {
    WriteLanguages(R"({"items":[{"key":"A","value":"first"},{"key":"B","value":"b"},{"key":"A","value":"second"}]})",
                   kEnTable);
    engine::Application::languageOverride = "fr";
    auto* m = StartAll();
    engine::Log::StartCapture();
    ASSERT_TRUE(FramesUntil([&] { return m->GetIsReady(); }));
    auto lines = engine::Log::StopCapture();
    EXPECT_EQ(m->GetLocalizedValue("A"), "first");
    EXPECT_EQ(m->GetLocalizedValue("B"), "b");
    int named = 0;
    for (auto& l : lines)
        named += l.text.rfind("Korvane.Tessalon", 0) == 0 && l.text.find("\"A\"") != std::string::npos;
    EXPECT_EQ(named, 1);
}

TEST_F(LocalizationManagerTest, UnreadableTableLeavesTheTextsNotReady) {
    for (const char* table : {"not json", R"({"items": 3})", R"([1])"}) {
        SCOPED_TRACE(table);
        TearDown();
        SetUp();
        WriteLanguages(table, table);
        auto* loader = Add<AssetsLoadingHelper>("loader");
        auto* m = Add<LocalizationManager>("texts");
        engine::Log::StartCapture();
        ASSERT_TRUE(FramesUntil([&] { return loader->isInitialized; }));
        FramesUntil([&] { return m->GetIsReady(); }, 30);
        auto lines = engine::Log::StopCapture();
        EXPECT_FALSE(m->GetIsReady());
        EXPECT_EQ(m->GetLocalizedValue("BTN_OK"), "");
        bool logged = false;
        for (auto& l : lines) logged |= l.text.rfind("Korvane.Tessalon.LocalizationManager", 0) == 0;
        EXPECT_TRUE(logged);
    }
}

TEST_F(LocalizationManagerTest, LocalizedTextFillsItsTextOnceReady) {
    engine::Application::languageOverride = "en";
    auto* m = StartAll();

    auto* okObj = engine::SceneObject::Create("ok");
    auto* okText = okObj->AddComponent<FakeText>();
    auto* ok = okObj->AddComponent<LocalizedText>();
    ok->key = "BTN_OK";

    auto* blankObj = engine::SceneObject::Create("blank");
    auto* blankText = blankObj->AddComponent<FakeText>();
    auto* blank = blankObj->AddComponent<LocalizedText>();
    blank->key = "LBL_BLANK";

    auto* bare = engine::SceneObject::Create("bare")->AddComponent<LocalizedText>();
    bare->key = "BTN_OK";

    engine::Frame::Run();
    EXPECT_EQ(okText->text, "scene text") << "untouched while the texts are not ready";
    ASSERT_TRUE(FramesUntil([&] { return m->GetIsReady(); }));
    engine::Frame::Run();
    EXPECT_EQ(okText->text, "OK");
    EXPECT_TRUE(ok->initialized);
    EXPECT_EQ(blankText->text, "scene text") << "a blank value keeps the scene's text";
    EXPECT_FALSE(blank->initialized);
    EXPECT_FALSE(bare->initialized) << "no text on its object";

    // One made after start-up, on a display reached through a registered finder.
    std::string shown;
    LocalizedText::textFinders().push_back([&](engine::SceneObject* o) -> LocalizedText::TextSetter {
        if (o->name() != "late") return {};
        return [&](const std::string& v) { shown = v; };
    });
    auto* late = engine::SceneObject::Create("late")->AddComponent<LocalizedText>();
    late->key = "LBL_LEVEL";
    engine::Frame::Run();
    LocalizedText::textFinders().clear();
    EXPECT_EQ(shown, "Level {0}");
    EXPECT_TRUE(late->initialized);
}

}  // namespace
}  // namespace Korvane::Tessalon
