/*
 * Checks how asset bundles are named, weighed for the loading bar, turned into a cache version and
 * opened. The first two tests call static functions and compare them with expected values. The
 * others use the fixture's data folder: they add a loader, run frames until a condition holds,
 * then compare the progress reports and the bundles that can be fetched. Failures are made by
 * removing or spoiling files, because start-up has to finish even then.
 */
#include "ResourcesFixture.h"

namespace Korvane::Tessalon {
namespace {

using B = AssetsBundlesEnum;

TEST(AssetsLoadingHelperTable, FileNamesAndProgressUnits) {
    struct Row {
        B bundle;
        const char* file;
        int units;
    } rows[] = {
        {B::languages, "languagesbundle", 1}, {B::backgrounds, "backgroundsbundle", 4},
        {B::music, "musicbundle", 4},         {B::sounds, "soundsbundle", 1},
        {B::sprites, "spritesbundle", 1},     {B::ui, "uibundle", 2},
        {B::stuff, "stuffbundle", 1},         {B::controller_prompts, "controller_prompts", 1},
    };
    int total = 0;
    for (const Row& r : rows) {
        EXPECT_EQ(AssetsLoadingHelper::BundleFileName(r.bundle), r.file);
        EXPECT_EQ(AssetsLoadingHelper::ProgressUnits(r.bundle), r.units) << r.file;
        total += r.units;
    }
    // 1 + 4 + 4 + 1 + 1 + 2 + 1 + 1 = 15, the same number the loader announces as its initial
    // loading events, so a changed weight must be changed in both tests.
    EXPECT_EQ(total, 15);
    // The values run from 0 to 7, so 8 is the first one outside the enumeration; it gives empty
    // strings.
    EXPECT_EQ(AssetsLoadingHelper::BundleFileName(static_cast<B>(8)), "");
    EXPECT_EQ(AssetsLoadingHelper::BundlePath(static_cast<B>(8)), "");

    // With or without a closing slash, the path must come out with exactly one separator.
    engine::Application::SetDataPath("/opt/tessalon/data/");
    EXPECT_EQ(AssetsLoadingHelper::BundlePath(B::ui), "/opt/tessalon/data/uibundle");
    engine::Application::SetDataPath("/opt/tessalon/data");
    EXPECT_EQ(AssetsLoadingHelper::BundlePath(B::ui), "/opt/tessalon/data/uibundle");
}

TEST(AssetsLoadingHelperTable, CacheVersion) {
    engine::Log::quiet = true;
    // The dots are dropped and the rest is read as one decimal number: "0.1.0" becomes 010, which
    // is 10. A remaining letter or dash gives 0, and so does 9999999999, since the largest value
    // is 4294967295.
    EXPECT_EQ(AssetsLoadingHelper::CacheVersion("1.2.3"), 123u);
    EXPECT_EQ(AssetsLoadingHelper::CacheVersion("2.10.3"), 2103u);
    EXPECT_EQ(AssetsLoadingHelper::CacheVersion("0.1.0"), 10u);
    EXPECT_EQ(AssetsLoadingHelper::CacheVersion("1.0-beta"), 0u);
    EXPECT_EQ(AssetsLoadingHelper::CacheVersion("99999.99999"), 0u);  // beyond 32 bits
}

using AssetsLoadingHelperTest = ResourcesTest;

TEST_F(AssetsLoadingHelperTest, OpensTheBundlesOneByOneAndReportsProgress) {
    auto* loader = Add<AssetsLoadingHelper>("loader");
    EXPECT_EQ(loader->GetInitialLoadingEventsNumber(), 15);
    engine::Frame::Run();  // Start
    ASSERT_EQ(loader->loadedBundles.size(), 8u);

    // Every report happens right after one more bundle finished, in enumeration order.
    std::vector<int> finishedAtReport;
    // This replaces the fixture's sink, so it has to fill reports itself.
    LoadingProgress::sink = [&](int units) {
        reports.push_back(units);
        int n = 0;
        for (auto& [b, done] : loader->loadedBundles) n += done;
        finishedAtReport.push_back(n);
        // n is the number of finished bundles. With n = 3, the entries 0, 1 and 2 must be done and
        // the others not, which rules out gaps as well as two bundles finishing together.
        for (auto& [b, done] : loader->loadedBundles)
            EXPECT_EQ(done, int(b) < n) << "bundles finish in value order, one at a time";
    };
    // Stops in the middle of loading: the first bundle can already be fetched while the last
    // cannot.
    ASSERT_TRUE(FramesUntil([&] { return loader->GetLoadedAssetBundle(B::languages) != nullptr; }));
    EXPECT_EQ(loader->GetLoadedAssetBundle(B::controller_prompts), nullptr);
    EXPECT_FALSE(loader->isInitialized);

    ASSERT_TRUE(FramesUntil([&] { return loader->isInitialized; }));
    EXPECT_EQ(reports, (std::vector<int>{1, 4, 4, 1, 1, 2, 1, 1}));
    EXPECT_EQ(finishedAtReport, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    for (B b : EnumValues<B>()) {
        auto bundle = loader->GetLoadedAssetBundle(b);
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->name(), AssetsLoadingHelper::BundleFileName(b));
        EXPECT_EQ(loader->GetLoadedAssetBundle(b), bundle) << "the same object every time";
    }
    EXPECT_EQ(AssetsLoadingHelper::Instance(), loader);
}

TEST_F(AssetsLoadingHelperTest, AMissingBundleStillLetsStartUpFinish) {
    std::filesystem::remove(dataDir / "musicbundle");
    // Opening the stream empties the file first, so this bundle exists but is no archive, while
    // the music bundle is not there at all.
    std::ofstream(dataDir / "uibundle") << "not a zip";
    auto* loader = Add<AssetsLoadingHelper>("loader");
    engine::Log::StartCapture();
    ASSERT_TRUE(FramesUntil([&] { return loader->isInitialized; }));
    auto lines = engine::Log::StopCapture();
    EXPECT_EQ(loader->GetLoadedAssetBundle(B::music), nullptr);
    EXPECT_EQ(loader->GetLoadedAssetBundle(B::ui), nullptr);
    for (B b : {B::languages, B::backgrounds, B::sounds, B::sprites, B::stuff, B::controller_prompts})
        EXPECT_TRUE(loader->GetLoadedAssetBundle(b)) << int(b);
    // In the file start-up a flag means finished, not opened, so the two failed bundles have
    // theirs set as well.
    for (auto& [b, done] : loader->loadedBundles) EXPECT_TRUE(done);
    EXPECT_EQ(reports, (std::vector<int>{1, 4, 4, 1, 1, 2, 1, 1}));
    bool named = false;
    // rfind with position 0 finds the text only at the very start of the line. One such line must
    // name the missing file.
    for (auto& l : lines)
        named |= l.text.rfind("Korvane.Tessalon", 0) == 0 && l.text.find("musicbundle") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(AssetsLoadingHelperTest, AddressRoutinesFlagOnlyWhatOpenedAndStillEnd) {
    std::filesystem::remove(dataDir / "stuffbundle");
    auto* loader = Add<AssetsLoadingHelper>("loader");
    loader->SetEnabled(false);  // no file start-up: drive the addressed routines alone
    // The disabled loader has not run its start-up, so the entries are made here, all unset.
    for (B b : EnumValues<B>()) loader->loadedBundles[b] = false;
    loader->StartRoutine("LoadAllBundlesFromURL", loader->LoadAllBundlesFromURL());
    ASSERT_TRUE(FramesUntil([&] { return !loader->IsRoutineRunning("LoadAllBundlesFromURL"); }));
    EXPECT_TRUE(loader->isInitialized) << "a failed request must not hold start-up for ever";
    // Here the flag stays false for a bundle that failed, unlike in the file start-up.
    EXPECT_FALSE(loader->loadedBundles[B::stuff]);
    EXPECT_EQ(loader->GetLoadedAssetBundle(B::stuff), nullptr);
    EXPECT_TRUE(loader->loadedBundles[B::controller_prompts]);
    EXPECT_EQ(reports, (std::vector<int>{1, 4, 4, 1, 1, 2, 1, 1})) << "progress is reported for failures too";
}

}  // namespace
}  // namespace Korvane::Tessalon
