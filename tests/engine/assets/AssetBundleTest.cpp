/*
 * Checks how bundles are opened, indexed and loaded, at once and asynchronously, and how bad ones
 * are refused. The fixture writes a fresh zip for each test into a folder of its own; tests
 * needing odd content write further bundles beside it. Asynchronous requests are polled until done
 * before their asset is read. Failures are judged twice: by the null result and by the log lines
 * captured around the call.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "BundleWriter.h"
#include "engine/assets/AssetAdoption.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetWorker.h"
#include "engine/assets/Font.h"
#include "engine/assets/LabelSet.h"
#include "engine/assets/PictureFile.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;
using namespace testbundles;

namespace {

// Written as RGBA with red in the top byte, the order MakePng unpacks: 0xff0000ff is red 255,
// green 0, blue 0, alpha 255.
constexpr uint32_t kRed = 0xff0000ff, kBlue = 0x0000ffff;

// A 8x4 atlas page: left half red ("left"), right half blue ("right"), and whole pictures of each other kind.
const char* kManifest = R"({"bundle": "testbundle", "assets": {
  "left":  {"kind": "image", "file": "atlas0.png", "rect": [0, 0, 4, 4], "ppu": 50, "pivot": [0.25, 0.75],
            "border": [1, 2, 1, 0]},
  "right": {"kind": "image", "file": "atlas0.png", "rect": [4, 0, 4, 4], "ppu": 100, "pivot": [0.5, 0.5]},
  "whole": {"kind": "image", "file": "whole.png", "rect": [0, 0, 3, 2], "ppu": 100, "pivot": [0.5, 0.5]},
  "ding":  {"kind": "audio", "file": "ding.wav"},
  "fr":    {"kind": "text", "file": "fr.json"},
  "FrenchLabels": {"kind": "labels", "file": "FrenchLabels.json"},
  "Bangers": {"kind": "font", "file": "Bangers.ttf", "licence": "Bangers-licence.txt"},
  "ghost": {"kind": "image", "file": "ghost.png", "rect": [0, 0, 4, 4], "ppu": 100, "pivot": [0.5, 0.5]},
  "broken": {"kind": "image", "file": "broken.png"},
  "noise": {"kind": "audio", "file": "noise.wav"}
}})";

// Gives each test a bundle at `path` that matches kManifest except for ghost.png, which is never
// written, so that "ghost" names a file the archive lacks. The entries for "broken" and "noise"
// exist but hold garbage.
class AssetBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::quiet = true;
        // The folder name holds the test's name and the process id, so tests running in parallel
        // processes don't delete each other's files.
        dir = TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        path = (dir / "testbundle").string();
        // The PNGs are stored uncompressed. DamagedEntryAndBadManifestEntriesDoNotCrash depends on
        // this, as it looks for a PNG chunk name in the raw bytes of the bundle.
        BundleWriter()
            .Manifest(kManifest)
            .File("atlas0.png", MakePng(8, 4, [](int x, int) { return x < 4 ? kRed : kBlue; }), true)
            .File("whole.png", MakeSolidPng(3, 2, 0x00ff00ff), true)
            .File("ding.wav", MakeWav(2205))
            .File("fr.json", ToBytes(R"({"items":[{"key":"BTN_OK","value":"D'accord"}]})"))
            .File("FrenchLabels.json", ToBytes(R"({"screen.title": "Commandes", "count": 3})"))
            .File("Bangers.ttf", ToBytes("not really a font"))
            .File("broken.png", ToBytes("\x89PNG garbage"))
            .File("noise.wav", ToBytes("RIFF nothing"))
            .Write(path);
    }
    // Runs after the test body has released its local bundles, and also removes the extra bundles
    // that tests write into `dir`.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Polls like a routine does once per frame, without a scene.
    static bool PollUntilDone(const std::shared_ptr<AssetRequest>& r, int maxMs = 5000) {
        // Each miss sleeps for at least a millisecond, so the default allows about five seconds or
        // more before giving up. A timeout returns false rather than hanging the test run.
        for (int i = 0; i < maxMs; ++i) {
            if (r->isDone()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::filesystem::path dir;
    std::string path;
};

// Counts the lines holding both strings, in either order. An empty string is found in any line, so
// passing "" for `b` counts by `a` alone.
int CountLines(const std::vector<Log::Line>& lines, const std::string& a, const std::string& b) {
    int n = 0;
    for (auto& l : lines)
        if (l.text.find(a) != std::string::npos && l.text.find(b) != std::string::npos) ++n;
    return n;
}

TEST_F(AssetBundleTest, OpensAndIndexesTheManifest) {
    auto b = AssetBundle::Open(path);
    // ASSERT rather than EXPECT wherever a pointer is used afterwards: it leaves the test at once,
    // while EXPECT would go on to dereference null.
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name(), "testbundle");
    EXPECT_TRUE(b->Contains("left"));
    EXPECT_FALSE(b->Contains("Left"));  // names are exact
    auto names = b->GetAllAssetNames();
    // All ten entries count, even "ghost" without its file and "broken" with a corrupt one:
    // opening lists what the manifest declares and leaves such faults to the load.
    EXPECT_EQ(names.size(), 10u);
    EXPECT_NE(std::find(names.begin(), names.end(), "FrenchLabels"), names.end());
}

TEST_F(AssetBundleTest, LoadsEveryKindAtOnce) {
    auto b = AssetBundle::Open(path);
    ASSERT_TRUE(b);

    auto left = b->LoadAsset<Sprite>("left");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->name, "left");
    EXPECT_EQ(left->rect.x, 0);
    EXPECT_EQ(left->rect.width, 4);
    EXPECT_FLOAT_EQ(left->pixelsPerUnit, 50);
    EXPECT_FLOAT_EQ(left->pivot.x, 0.25f);
    EXPECT_FLOAT_EQ(left->pivot.y, 0.75f);
    // The manifest's border is [1, 2, 1, 0] and its second number lands in y.
    EXPECT_FLOAT_EQ(left->border.y, 2);  // bottom
    auto right = b->LoadAsset<Sprite>("right");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->texture, left->texture) << "sprites of one atlas page share its texture";
    EXPECT_EQ(right->rect.x, 4);

    // As a texture, an atlas region is cut out of its page.
    auto tex = b->LoadAsset<Texture>("right");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(tex->height(), 4);
    // Pixel (0, 0) of the cut-out is column 4 of the page, the first blue one. A cut starting at
    // column 0 would give red here and fail both checks.
    EXPECT_NEAR(tex->GetPixel(0, 0).b, 1.0f, 1e-3);
    EXPECT_NEAR(tex->GetPixel(3, 3).r, 0.0f, 1e-3);
    auto whole = b->LoadAsset<Texture>("whole");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width(), 3);
    // The texture is named after the asset, not after its file whole.png.
    EXPECT_EQ(whole->name(), "whole");

    auto clip = b->LoadAsset<AudioClip>("ding");
    ASSERT_TRUE(clip);
    // One sample per frame, as MakeWav writes mono: 2205 frames at 22050 Hz are a tenth of a
    // second.
    EXPECT_EQ(clip->samples(), 2205);
    EXPECT_EQ(clip->name(), "ding");

    auto text = b->LoadAsset<TextAsset>("fr");
    ASSERT_TRUE(text);
    // A text asset is the file's content as it stands; the JSON inside isn't interpreted.
    EXPECT_NE(text->text.find("D'accord"), std::string::npos);

    auto labels = b->LoadAsset<LabelSet>("FrenchLabels");
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->Get("screen.title"), "Commandes");
    EXPECT_FALSE(labels->Has("count"));  // not a string

    auto font = b->LoadAsset<Font>("Bangers");
    ASSERT_TRUE(font);
    // The font's bytes come through unparsed, which is why a file that is no font still loads.
    EXPECT_EQ(std::string(font->bytes.begin(), font->bytes.end()), "not really a font");
}

TEST_F(AssetBundleTest, LoadsAsynchronouslyAfterPolling) {
    auto b = AssetBundle::Open(path);
    ASSERT_TRUE(b);
    // All six requests are started before any is polled, so they are under way together, and two
    // of them need the same atlas page.
    auto sprite = b->LoadAssetAsync<Sprite>("left");
    auto sprite2 = b->LoadAssetAsync<Sprite>("right");
    auto clip = b->LoadAssetAsync<AudioClip>("ding");
    auto text = b->LoadAssetAsync<TextAsset>("fr");
    auto labels = b->LoadAssetAsync<LabelSet>("FrenchLabels");
    auto font = b->LoadAssetAsync<Font>("Bangers");
    EXPECT_EQ(sprite->asset<Sprite>(), nullptr) << "nothing before done";
    for (auto& r : {sprite, sprite2, clip, text, labels, font}) ASSERT_TRUE(PollUntilDone(r)) << r->assetName();
    ASSERT_TRUE(sprite->asset<Sprite>());
    EXPECT_EQ(sprite->asset<Sprite>()->name, "left");
    ASSERT_TRUE(sprite2->asset<Sprite>());
    // Two separate requests still end up with one texture for the shared page.
    EXPECT_EQ(sprite->asset<Sprite>()->texture, sprite2->asset<Sprite>()->texture);
    EXPECT_EQ(sprite->asset<Texture>(), nullptr) << "asked as a sprite, read as a sprite";
    ASSERT_TRUE(clip->asset<AudioClip>());
    EXPECT_EQ(clip->asset<AudioClip>()->samples(), 2205);
    ASSERT_TRUE(text->asset<TextAsset>());
    ASSERT_TRUE(labels->asset<LabelSet>());
    EXPECT_EQ(labels->asset<LabelSet>()->Get("screen.title"), "Commandes");
    ASSERT_TRUE(font->asset<Font>());
}

TEST_F(AssetBundleTest, MissingOrUndecodableAssetsGiveNothingAndOneLineEach) {
    auto b = AssetBundle::Open(path);
    ASSERT_TRUE(b);
    // Each row names an asset and the kind to ask for; the pair must fail in the same way through
    // both loading routes.
    struct Case {
        const char* asset;
        AssetKind kind;
    } cases[] = {
        {"nothere", AssetKind::Sprite},   // not in the manifest
        {"ding", AssetKind::Sprite},      // wrong kind
        {"left", AssetKind::AudioClip},   // wrong kind
        {"fr", AssetKind::LabelSet},      // a table is not a label set
        {"ghost", AssetKind::Sprite},     // manifest names a file the archive lacks
        {"broken", AssetKind::Texture},   // corrupt PNG
        {"noise", AssetKind::AudioClip},  // corrupt WAV
    };
    for (const Case& c : cases) {
        // Seven cases by two routes make 14 runs, each with its own log capture so that lines from
        // one run can't count towards another.
        for (bool async : {false, true}) {
            SCOPED_TRACE(std::string(c.asset) + (async ? " async" : " at once"));
            Log::StartCapture();
            // A void pointer can hold whichever asset type comes back, so one null check serves
            // all kinds.
            std::shared_ptr<void> got;
            if (async) {
                auto r = b->LoadAsync(c.asset, c.kind);
                ASSERT_TRUE(PollUntilDone(r));
                // The result is read as the kind that was asked for. Reading it as another kind
                // gives null anyway, which would let the check below pass without proving
                // anything. LabelSet is the only kind left for the last branch.
                got = r->kind() == AssetKind::Sprite      ? std::shared_ptr<void>(r->asset<Sprite>())
                      : r->kind() == AssetKind::Texture   ? std::shared_ptr<void>(r->asset<Texture>())
                      : r->kind() == AssetKind::AudioClip ? std::shared_ptr<void>(r->asset<AudioClip>())
                                                          : std::shared_ptr<void>(r->asset<LabelSet>());
            } else {
                got = b->LoadNow(c.asset, c.kind);
            }
            auto lines = Log::StopCapture();
            EXPECT_EQ(got, nullptr);
            // Exactly one line must name both the bundle and the quoted asset: 0 would mean a
            // silent failure, 2 the same failure reported twice.
            EXPECT_EQ(CountLines(lines, "testbundle", std::string("\"") + c.asset + "\""), 1);
        }
    }
}

TEST_F(AssetBundleTest, BadBundleFilesOpenAsNothingWithALineNamingTheFile) {
    // Holds the intact bundle's bytes so that the "truncated" case can write the first half of
    // them. A zip keeps its directory at the end, so that half has lost it.
    std::string good;
    {
        std::ifstream in(path, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // `make` writes the bad file at the path it is given, or nothing for "missing". It is a
    // std::function because one of the lambdas captures `good`.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"missing", [](const std::string&) {}},
        {"empty", [](const std::string& p) { std::ofstream(p, std::ios::binary); }},
        {"truncated",
         [&](const std::string& p) { std::ofstream(p, std::ios::binary) << good.substr(0, good.size() / 2); }},
        {"notzip", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "hello, not a zip"; }},
        {"nomanifest", [](const std::string& p) { BundleWriter().File("a.txt", ToBytes("x")).Write(p); }},
        {"manifestnotjson", [](const std::string& p) { BundleWriter().Manifest("{\"assets\": {").Write(p); }},
        {"manifestwithoutassets", [](const std::string& p) { BundleWriter().Manifest("[1, 2]").Write(p); }},
        {"assetsnotobject", [](const std::string& p) { BundleWriter().Manifest(R"({"assets": [1]})").Write(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a file named after it, so the full path searched for in the log belongs
        // to this case alone.
        std::string p = (dir / c.name).string();
        c.make(p);
        Log::StartCapture();
        auto b = AssetBundle::Open(p);
        auto lines = Log::StopCapture();
        EXPECT_EQ(b, nullptr);
        // The path alone must appear in exactly one line; the empty second string matches
        // anything.
        EXPECT_EQ(CountLines(lines, p, ""), 1);
    }
}

TEST_F(AssetBundleTest, DamagedEntryAndBadManifestEntriesDoNotCrash) {
    // Flip bytes inside the stored PNG: the archive opens, the entry fails its checksum.
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Finds the first IDAT chunk in the archive, which is atlas0.png's: it is added before
    // whole.png, and broken.png has no such chunk.
    auto at = bytes.find("IDAT");
    ASSERT_NE(at, std::string::npos);
    // Inverts eight bytes starting four bytes into the chunk's data, beyond the four letters of
    // its name. The length stays the same, so the zip's offsets still hold and only this entry is
    // damaged.
    for (size_t i = at + 8; i < at + 16; ++i) bytes[i] = char(~bytes[i]);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    auto b = AssetBundle::Open(path);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->LoadAsset<Sprite>("left"), nullptr);
    // Damage to one entry must leave the others loadable.
    EXPECT_TRUE(b->LoadAsset<TextAsset>("fr"));

    std::string p = (dir / "odd").string();
    BundleWriter()
        .Manifest(R"({"assets": {"a": 3, "b": {"kind": "text"}, "c": {"kind": "text", "file": "c.txt"}}})")
        .File("c.txt", ToBytes("fine"))
        .Write(p);
    auto odd = AssetBundle::Open(p);
    ASSERT_TRUE(odd);
    // Entry "a" isn't an object and "b" names no file, so both are dropped, while "c" survives.
    // One bad entry doesn't refuse the whole bundle.
    EXPECT_EQ(odd->GetAllAssetNames(), std::vector<std::string>{"c"});
    EXPECT_EQ(odd->name(), "odd") << "without a bundle field the file name names it";
}

// What a forged bundle may make the game allocate is capped: an entry inflating past the cap is never read, a
// picture whose header is too big is never decoded, a manifest too deep or with numbers past any picture is refused.
TEST_F(AssetBundleTest, ForgedSizesAreRefusedBeforeAnythingIsAllocated) {
    // 65 MiB of zeros deflate to a few hundred kilobytes.
    const Bytes zeros(size_t(AssetBundle::kMaxEntryBytes) + (1 << 20), 0);
    // Width and height are big-endian 32-bit numbers at bytes 16 and 20 of a PNG, after the 8-byte
    // signature and the header chunk's length and name. Writing 00 00 40 00 gives 0x4000 = 16384.
    Bytes bigHeader = MakeSolidPng(1, 1, kRed);
    for (int i = 0; i < 2; ++i) {  // 16384 x 16384 in the header of a 1 x 1 picture
        bigHeader[16 + 4 * i] = 0, bigHeader[17 + 4 * i] = 0, bigHeader[18 + 4 * i] = 0x40, bigHeader[19 + 4 * i] = 0;
    }
    const std::string p = (dir / "forged").string();
    BundleWriter()
        .Manifest(R"({"assets": {"zeros": {"kind": "text", "file": "zeros.txt"},
                                 "big": {"kind": "image", "file": "big.png"},
                                 "wide": {"kind": "image", "file": "wide.png"},
                                 "far": {"kind": "image", "file": "wide.png", "rect": [0, 0, 1e30, 1]},
                                 "gif": {"kind": "image", "file": "pic.gif"}}})")
        .File("zeros.txt", zeros)
        .File("big.png", bigHeader, true)
        .File("wide.png", MakeSolidPng(PictureFile::kMaxSide + 1, 1, kBlue), true)
        .File("pic.gif", ToBytes("GIF89a\x01\x00\x01\x00\x00\x00\x00;"), true)
        .Write(p);
    // The bundle itself opens, as its manifest is well formed; the oversized contents are refused
    // one by one when asked for.
    auto b = AssetBundle::Open(p);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->Contains("far")) << "a rect no picture has";
    Log::StartCapture();
    // Reading the raw file and loading it as an asset must both meet the cap.
    EXPECT_EQ(b->ReadFile("zeros.txt"), std::nullopt);
    EXPECT_EQ(b->LoadAsset<TextAsset>("zeros"), nullptr);
    EXPECT_EQ(b->LoadAsset<Sprite>("big"), nullptr);
    EXPECT_EQ(b->LoadAsset<Texture>("wide"), nullptr);
    EXPECT_EQ(b->LoadAsset<Sprite>("gif"), nullptr) << "bundles hold PNG pictures only";
    // 68157440 is the 64 MiB cap of 67108864 plus the extra 1 MiB of zeros. In the same way 8193
    // below is kMaxSide + 1, the smallest width that must be refused.
    EXPECT_TRUE(Log::CapturedContains("inflates to 68157440 bytes, more than 67108864"));
    EXPECT_TRUE(Log::CapturedContains("a picture of 16384x16384 pixels is larger than"));
    EXPECT_TRUE(Log::CapturedContains("a picture of 8193x1 pixels is larger than"));
    Log::StopCapture();

    const std::string deep = (dir / "deep").string();
    // 100000 opening brackets that never close. The expected message is about depth, so the limit
    // has to stop the reader before it gets to the missing ends.
    BundleWriter().Manifest(R"({"assets": )" + std::string(100000, '[') + "}").Write(deep);
    Log::StartCapture();
    EXPECT_EQ(AssetBundle::Open(deep), nullptr);
    EXPECT_TRUE(Log::CapturedContains("manifest.json: nested deeper than 8"));
    Log::StopCapture();
}

TEST_F(AssetBundleTest, OpensAsynchronously) {
    auto ok = AssetBundle::OpenAsync(path);
    auto missing = AssetBundle::OpenAsync((dir / "nothere").string());
    // Waits for both requests under one limit of 5000 rounds. Running out of rounds isn't an error
    // here; the two asserts that follow catch it.
    for (int i = 0; i < 5000 && !(ok->isDone() && missing->isDone()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(ok->isDone());
    ASSERT_TRUE(missing->isDone());
    ASSERT_TRUE(ok->bundle());
    EXPECT_EQ(ok->bundle()->name(), "testbundle");
    // A failed open still becomes done, with a null bundle, so a caller waiting on isDone doesn't
    // wait forever.
    EXPECT_EQ(missing->bundle(), nullptr);
}

TEST_F(AssetBundleTest, AsyncLoadOfABigPictureNeverBlocksTheCaller) {
    // 2048 x 2048 pixels at four bytes each are 16 MiB, and the scrambled colours compress badly,
    // so decoding takes long enough to show up if it ran in the caller.
    const int size = 2048;
    std::string p = (dir / "big").string();
    BundleWriter()
        .Manifest(R"({"bundle": "big", "assets": {"bg": {"kind": "image", "file": "bg.png"}}})")
        .File("bg.png",
              MakePng(size, size, [](int x, int y) { return uint32_t((x * 2654435761u) ^ (y * 40503u)) | 0xff; }), true)
        .Write(p);
    auto b = AssetBundle::Open(p);
    ASSERT_TRUE(b);

    auto t0 = std::chrono::steady_clock::now();
    auto r = b->LoadAssetAsync<Sprite>("bg");
    // Polled inside the timed stretch, so the budget covers the first poll as well as the start of
    // the load.
    bool doneAtOnce = r->isDone();
    auto startCost = std::chrono::steady_clock::now() - t0;
    EXPECT_FALSE(doneAtOnce) << "decoding happens on the worker";
#ifdef __SANITIZE_ADDRESS__
    const double startBudgetMs = 50;  // every allocation is slower; a decode here would still take far longer
#else
    const double startBudgetMs = 5;
#endif
    EXPECT_LT((std::chrono::duration<double, std::milli>(startCost).count()), startBudgetMs);

    // The frame hook adopts once the worker is through; the owner's next poll finds it done.
    AssetWorker::Instance().WaitIdle();
    // A budget of one second lets a single FrameStart adopt the whole picture; the line after it
    // brings the budget down to 2 ms for whatever runs next in this process.
    AssetAdoption::Instance().frameBudgetSeconds = 1;
    AssetAdoption::Instance().FrameStart();
    AssetAdoption::Instance().frameBudgetSeconds = 0.002;
    // Nothing is left waiting for adoption, so the request must be done at the next poll.
    EXPECT_EQ(AssetAdoption::Instance().Tracked(), 0u);
    ASSERT_TRUE(r->isDone());
    auto s = r->asset<Sprite>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->texture->width(), size);
    EXPECT_EQ(s->rect.height, size) << "an entry without a rect is the whole picture";
}

}  // namespace

TEST_F(AssetBundleTest, BundlesOnOneFileShareTheirPagesAndACutOutSharesItsPage) {
    // Two bundle objects on the same file, each asked for a different half of the atlas page.
    auto first = AssetBundle::Open(path), second = AssetBundle::Open(path);
    ASSERT_TRUE(first && second);
    auto left = first->LoadAsset<Sprite>("left");
    auto right = second->LoadAsset<Sprite>("right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->texture, right->texture) << "one page, decoded once, for both bundles";
    EXPECT_EQ(left->texture->width(), 8);

    // A region as a Texture reads the page's pixels; writing it gives it its own copy first.
    auto cut = second->LoadAsset<Texture>("right");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width(), 4);
    // Pixel (0, 0) of the cut-out is (4, 0) on the page. The last check reads that page pixel
    // again, after the cut-out was painted red.
    EXPECT_EQ(cut->GetPixel(0, 0), Color::FromBytes(0, 0, 255, 255));
    // SetPixels gets one colour for each of the region's 4 x 4 = 16 pixels.
    cut->SetPixels(std::vector<Color>(16, Color::red()));
    EXPECT_EQ(cut->GetPixel(0, 0), Color::red());
    EXPECT_EQ(left->texture->GetPixel(4, 0), Color::FromBytes(0, 0, 255, 255)) << "the page is untouched";
}

TEST_F(AssetBundleTest, APagesPixelsArriveOnFirstUseAndUndecodableOnesAreTransparent) {
    // A PNG whose chunks and checksums are in order but whose image data is garbage, so the fault
    // shows only once the pixels are decoded.
    const Bytes garbled = [] {
        Bytes png = MakeSolidPng(6, 6, 0xff00ffff);
        // Walks the chunks from behind the 8-byte signature. Each takes 12 + n bytes: length,
        // name, n bytes of data and checksum. The header chunk has n = 13, so the next one starts
        // at 8 + 25 = 33.
        for (size_t at = 8; at + 12 <= png.size();) {
            const uint32_t n =
                uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
            if (std::memcmp(png.data() + at + 4, "IDAT", 4) == 0) {
                for (uint32_t i = 0; i < n; ++i) png[at + 8 + i] = uint8_t(0x5A ^ i);
                // A PNG checksum covers the chunk's name and data but not its length, hence n + 4
                // bytes from at + 4. It is stored with the high byte first.
                const uint32_t crc = uint32_t(crc32(0, png.data() + at + 4, n + 4));
                for (int i = 0; i < 4; ++i) png[at + 8 + n + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
                break;
            }
            at += 12 + n;
        }
        return png;
    }();
    std::string p = (dir / "lazy").string();
    BundleWriter()
        .Manifest(R"({"bundle": "lazy", "assets": {"good": {"kind": "image", "file": "good.png"},
                      "bad": {"kind": "image", "file": "bad.png"}}})")
        .File("good.png", MakeSolidPng(6, 6, 0x00ff00ff), true)
        .File("bad.png", garbled, true)
        .Write(p);
    auto b = AssetBundle::Open(p);
    ASSERT_TRUE(b);
    auto good = b->LoadAsset<Sprite>("good");
    auto bad = b->LoadAsset<Sprite>("bad");
    // Both sprites must load, the garbled one too, because no pixel has been asked for yet.
    ASSERT_TRUE(good && bad) << "laid out at once from the header's size";
    EXPECT_EQ(bad->texture->width(), 6);
    EXPECT_EQ(good->texture->GetPixel(5, 5), Color::FromBytes(0, 255, 0, 255));
    // Capturing starts after the load and just before the bad page's first pixel is read, so the
    // line counted below must come from that read.
    Log::StartCapture();
    EXPECT_EQ(bad->texture->GetPixel(2, 2), Color::clear());
    const auto lines = Log::StopCapture();
    EXPECT_EQ(CountLines(lines, "bad", "does not decode"), 1);
}
