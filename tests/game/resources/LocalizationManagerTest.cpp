/*
 * Checks which text table the localization manager ends up with and how scene texts are filled
 * from it. The language comes from an override or the device, its table is read from the languages
 * bundle once the loader has opened it, and the labels follow. The tests step frames through that
 * chain and compare values, progress reports and log lines. Tests that loop over rows rebuild the
 * whole fixture for each row, so no manager or file carries over.
 */
#include <fstream>
#include <numeric>

#include "ResourcesFixture.h"
#include "game/core/base/EnumNames.h"
#include "game/resources/LocalizedText.h"
#include "game/resources/TextTarget.h"

namespace Korvane::Tessalon {
namespace {

TEST(LocalizationLanguage, FrenchDeviceGetsFrenchAnythingElseEnglish) {
    using L = LanguagesEnum;
    // An override that is not empty wins over the device. Otherwise only the first device entry
    // counts, by its part before the dash or underscore and without regard to case: "FR_fr" gives
    // French, but "fro" does not, so comparing two letters would not be enough. An empty list
    // gives English.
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
    // The starting text lets a test tell a display that was left alone from one that was filled.
    std::string text = "scene text";
    void SetText(const std::string& v) override { text = v; }
};

class LocalizationManagerTest : public ResourcesTest {
protected:
    // The localization manager needs the languages bundle that the loader opens, so both are
    // added; the frames that drive them are left to the caller.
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
        // The test framework has already called SetUp once, so each row first takes that scene
        // down. The framework's own TearDown clears up after the last row.
        TearDown();
        SetUp();
        // Must come after SetUp, which clears the override, and before the manager runs its first
        // frame.
        engine::Application::languageOverride = r.lang;
        auto* loader = Add<AssetsLoadingHelper>("loader");
        auto* m = Add<LocalizationManager>("texts");
        engine::Log::StartCapture();
        ASSERT_TRUE(FramesUntil([&] { return loader->isInitialized; }));
        // The empty string means that the texts are not ready; an unknown key in a loaded table
        // gives "Localized text not found" instead.
        EXPECT_EQ(m->GetLocalizedValue("BTN_OK"), "") << "nothing before the table is read";
        const size_t reportsBefore = reports.size();
        // The labels arrive after the table, so being ready is not enough to read them below.
        ASSERT_TRUE(FramesUntil([&] { return m->GetIsReady() && m->controlmapperLabels; }));
        auto lines = engine::Log::StopCapture();

        // The reports up to reportsBefore belong to the bundles. What follows is the manager's own
        // share, three steps of one unit.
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
    // Counted and not just noted, so the test fails when the repeated key is passed over in
    // silence and also when it is logged twice. The quotes in the search keep it from matching a
    // capital A elsewhere.
    int named = 0;
    for (auto& l : lines)
        named += l.text.rfind("Korvane.Tessalon", 0) == 0 && l.text.find("\"A\"") != std::string::npos;
    EXPECT_EQ(named, 1);
}

// A broken table never keeps the game on the loading screen: the other language's table stands in, else the
// English texts built into the game; one line of the log says so, and the loading bar still gets its 3 units.
TEST_F(LocalizationManagerTest, UnusableTableFallsBackToTheOtherLanguageThenToTheBuiltInEnglish) {
    // 100000 nested arrays: a parser that calls itself for each level would run out of stack here.
    const std::string deep = R"({"items":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Well-formed JSON whose single value has 2097152 characters, so only its size can make it
    // unusable.
    const std::string huge = R"({"items":[{"key":"BTN_OK","value":")" + std::string(2 << 20, 'x') + R"("}]})";
    // 0xE9 opens a three-byte UTF-8 sequence, but a plain "j" follows, so the text is not valid
    // UTF-8 although the JSON around it is sound.
    const std::string badUtf8 = "{\"items\":[{\"key\":\"BTN_OK\",\"value\":\"D\xE9j\xE0\"}]}";
    // Each entry fails at a different point: no JSON, no items, items of the wrong type, an array
    // at the root, an empty list and a key that is not a string. An empty list counts as unusable
    // too.
    const char* kGarbage[] = {
        "not json", "{}", R"({"items": 3})", "[1]", R"({"items": []})", R"({"items":[{"key":1,"value":"x"}]})"};
    struct Row {
        std::string name, fr, en;
        bool englishStandsIn;  // else the built-in texts
    };
    std::vector<Row> rows;
    for (const char* g : kGarbage) rows.push_back({g, g, kEnTable, true});
    // The row's name is cut to 20 characters because it is printed as the trace, and these tables
    // are up to two million characters long.
    for (const std::string& g : {deep, huge, badUtf8}) rows.push_back({g.substr(0, 20), g, kEnTable, true});
    for (const char* g : kGarbage) rows.push_back({std::string("both ") + g, g, g, false});
    rows.push_back({"both not UTF-8", badUtf8, badUtf8, false});
    // In this row and the next two the tables stay empty because the bundle itself is spoiled; the
    // loop picks the damage by the row's name, so the names must match the comparisons there.
    rows.push_back({"no bundle", "", "", false});
    rows.push_back({"bundle not a zip", "", "", false});
    rows.push_back({"tables of another kind", "", "", false});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        engine::Application::languageOverride = "fr";
        const std::string bundle = (dataDir / "languagesbundle").string();
        // The forged file starts with the signature of a ZIP entry, so a look at its first bytes
        // is not enough to reject it. The bundle of another kind is a proper archive with sound
        // tables, but lists them as an image and a font.
        if (r.name == "no bundle")
            std::filesystem::remove(bundle);
        else if (r.name == "bundle not a zip")
            std::ofstream(bundle) << "PK\x03\x04 forged";
        else if (r.name == "tables of another kind")
            testbundles::BundleWriter()
                .Manifest(R"({"assets": {"fr": {"kind": "image", "file": "fr.json"}, "en": {"kind": "font",
                              "file": "en.json"}}})")
                .File("fr.json", testbundles::ToBytes(kFrTable))
                .File("en.json", testbundles::ToBytes(kEnTable))
                .Write(bundle);
        else
            WriteLanguages(r.fr, r.en);
        // Starts before the managers exist, so that the one line about the fallback cannot be
        // missed.
        engine::Log::StartCapture();
        StartAll();
        auto* m = LocalizationManager::Instance();
        ASSERT_TRUE(FramesUntil([&] { return m->GetIsReady(); }));
        // The condition never holds, so this runs exactly three frames and its result is of no
        // interest.
        FramesUntil([] { return false; }, 3);  // the labels after the table
        auto lines = engine::Log::StopCapture();
        int bundleUnits = 0;
        for (AssetsBundlesEnum b : EnumValues<AssetsBundlesEnum>())
            bundleUnits += AssetsLoadingHelper::ProgressUnits(b);
        // Only the sum is compared: the bundles' 15 units plus the manager's 3 make 18, however
        // the table failed.
        EXPECT_EQ(std::accumulate(reports.begin(), reports.end(), 0), bundleUnits + m->GetInitialLoadingEventsNumber());
        EXPECT_EQ(m->currentLanguage, LanguagesEnum::en) << "the labels and catalogues follow the texts shown";
        // The English table of the fixture has no LBL_GAME_MODES, so that value can come only from
        // the built-in texts.
        if (r.englishStandsIn)
            EXPECT_EQ(m->GetLocalizedValue("BTN_OK"), "OK");
        else
            EXPECT_EQ(m->GetLocalizedValue("LBL_GAME_MODES"), "Game modes") << "the built-in English texts";
        int said = 0;
        for (auto& l : lines)
            said += l.text.rfind("Korvane.Tessalon.LocalizationManager", 0) == 0 &&
                    l.text.find(r.englishStandsIn ? "the \"en\" table is used instead"
                                                  : "the built-in English texts are used") != std::string::npos;
        EXPECT_EQ(said, 1);
        // The huge table would push a line that quotes it far beyond this limit.
        for (auto& l : lines) EXPECT_LT(l.text.size(), 1000u) << "no line quotes the table";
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
    // The value of this key is three spaces, which counts as blank although the key exists.
    blank->key = "LBL_BLANK";

    auto* bare = engine::SceneObject::Create("bare")->AddComponent<LocalizedText>();
    bare->key = "BTN_OK";

    engine::Frame::Run();
    EXPECT_EQ(okText->text, "scene text") << "untouched while the texts are not ready";
    ASSERT_TRUE(FramesUntil([&] { return m->GetIsReady(); }));
    // One more frame, in which the LocalizedText components can see that the texts are ready.
    engine::Frame::Run();
    EXPECT_EQ(okText->text, "OK");
    EXPECT_TRUE(ok->initialized);
    EXPECT_EQ(blankText->text, "scene text") << "a blank value keeps the scene's text";
    EXPECT_FALSE(blank->initialized);
    EXPECT_FALSE(bare->initialized) << "no text on its object";

    // One made after start-up, on a display reached through a registered finder.
    std::string shown;
    // The empty setter tells that this finder has nothing for the object; only "late" gets one
    // that writes to shown.
    LocalizedText::textFinders().push_back([&](engine::SceneObject* o) -> LocalizedText::TextSetter {
        if (o->name() != "late") return {};
        return [&](const std::string& v) { shown = v; };
    });
    auto* late = engine::SceneObject::Create("late")->AddComponent<LocalizedText>();
    late->key = "LBL_LEVEL";
    engine::Frame::Run();
    // The finders are static and this one refers to the local variable shown, so it must be gone
    // before the test ends.
    LocalizedText::textFinders().clear();
    // The placeholder is passed on as it stands; filling in the number is not the job of
    // LocalizedText.
    EXPECT_EQ(shown, "Level {0}");
    EXPECT_TRUE(late->initialized);
}

}  // namespace
}  // namespace Korvane::Tessalon
