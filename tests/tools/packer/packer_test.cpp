/*
 * Runs the packer on small asset trees built in a temporary directory and inspects the bundle it
 * writes, a zip holding a JSON manifest, atlas pages and single files. A test writes sources,
 * calls options to write the manifest and get matching settings, packs, and then reads the result
 * back with libzip, SDL and the JSON parser. Shell scripts take the place of the sound generators,
 * so their runs can be counted and their output predicted. The tests cover contents, refusals,
 * repeatable bytes, caching and atlas layout.
 */
#include "packer/packer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Reads in binary so that comparisons are exact. A file that cannot be opened gives an empty
// string and no error, so two missing files would compare equal; callers comparing two outputs
// must check that there is something in them.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The order and times lists run in parallel, one item per entry. The map would merge two entries
// of the same name, but the order list would still show both.
struct ZipContents {
    std::vector<std::string> order;  // as stored
    std::map<std::string, std::string> files;
    std::vector<std::time_t> times;
};

// Returns empty contents after recording a failure if the archive does not open, so the caller's
// later checks run against nothing instead of crashing here.
ZipContents readZip(const fs::path& path) {
    ZipContents out;
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!za) {
        ADD_FAILURE() << "cannot open " << path;
        return out;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, i, 0, &st);
        // The buffer is given the uncompressed size from the entry's stat first, as zip_fread
        // fills memory that must already exist.
        std::string bytes(st.size, '\0');
        zip_file_t* f = zip_fopen_index(za, i, 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        // The name in the stat belongs to the open archive, so it is copied into strings before
        // zip_close.
        out.order.push_back(st.name);
        out.times.push_back(st.mtime);
        out.files[st.name] = std::move(bytes);
    }
    zip_close(za);
    return out;
}

struct Pixels {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;  // RGBA32 words as SDL gives them
    // Rows are stored one after another with no gap, and nothing checks the range. The cast makes
    // the multiplication run in size_t.
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// Whatever pixel format the PNG had, the result is 32-bit RGBA, so words from two pictures can be
// compared directly. The 1 passed to IMG_Load_RW makes it close the memory stream.
Pixels decodePng(const std::string& bytes) {
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    EXPECT_NE(s, nullptr) << IMG_GetError();
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    Pixels p{c->w, c->h, {}};
    for (int y = 0; y < c->h; ++y) {
        // A surface row may be longer than its pixels, so rows are found by the pitch in bytes and
        // copied one at a time.
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(c->pixels) + y * c->pitch);
        p.px.insert(p.px.end(), row, row + c->w);
    }
    SDL_FreeSurface(c);
    return p;
}

// Gives each test a directory of its own. Sources live under assets, while outputs, work
// directories, fake tools and their logs lie beside it, so nothing the packer writes mixes with
// its input.
class PackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running in parallel apart. The name of a
        // parameterised test contains a slash, so its directory is nested one level deeper, which
        // create_directories handles.
        root_ = fs::temp_directory_path() / ("packer_test_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets");
    }
    void TearDown() override {
        // A failed test leaves its files behind to be looked at. SetUp clears such leftovers if
        // the same path comes up again.
        if (!HasFailure()) fs::remove_all(root_);
    }

    fs::path assets() const { return root_ / "assets"; }

    // Replaces an existing file, which is how tests change a source between two packs. The stream
    // is a temporary, so the text is on disk when the call returns.
    void write(const std::string& rel, const std::string& text) {
        fs::path p = assets() / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    // Every pixel distinct, so a misplaced or mirrored copy shows.
    void writePng(const std::string& rel, int w, int h, std::uint32_t seed) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Within a picture, y * 4099 + x * 131 repeats only if x differs by 4099, as the
                // two factors have nothing in common. The xor with one constant keeps the values
                // distinct. The sums stay far below 2^24 for these sizes, so forcing the top byte
                // to full alpha loses nothing. The seed varies the pattern between pictures, so a
                // swapped one shows too.
                std::uint32_t v = (seed * 2654435761u) ^ static_cast<std::uint32_t>(y * 4099 + x * 131);
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x] =
                    v | 0xFF000000u;  // opaque, so nothing is lost to premultiplication
            }
        fs::path p = assets() / rel;
        fs::create_directories(p.parent_path());
        ASSERT_EQ(IMG_SavePNG(s, p.c_str()), 0);
        SDL_FreeSurface(s);
    }

    // A stand-in generator: logs each run and "renders" by copying its input.
    fs::path fakeTool(const std::string& name) {
        fs::path p = root_ / "tools" / name;
        fs::create_directories(p.parent_path());
        // The script appends its first argument, the input path, to the log and copies the input
        // to its second, the output path. A generated sound therefore has the same bytes as its
        // source, and the tests compare them directly.
        std::ofstream(p) << "#!/bin/sh\necho \"$1\" >> " << (root_ / (name + ".log")).string()
                         << "\ncp \"$1\" \"$2\"\n";
        // A newly written file is not executable, and the packer has to be able to run it.
        fs::permissions(p, fs::perms::owner_all);
        return p;
    }
    // Counts log lines, one per run. A tool that was not started has no log, and the count is 0.
    int toolRuns(const std::string& name) {
        std::ifstream in(root_ / (name + ".log"));
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }

    // Writes the manifest as well as returning settings, so any change a test makes to the
    // manifest file has to come after this call. The tag picks the output and work directories:
    // the same tag keeps the cache of an earlier pack, a new one starts without it.
    packer::Options options(const std::string& bundle, const json& entries, const std::string& tag = "a") {
        write("manifests/" + bundle + ".json", json{{"bundle", bundle}, {"assets", entries}}.dump(2));
        packer::Options o;
        o.bundle = bundle;
        o.manifest = assets() / "manifests" / (bundle + ".json");
        o.assetsRoot = assets();
        o.output = root_ / ("out-" + tag) / bundle;
        o.workDir = root_ / ("work-" + tag);
        o.jobs = 3;
        return o;
    }

    fs::path root_;
};

// A 10 by 10 picture, red in the upper half and blue in the lower, so that both size and
// orientation can be read from a few pixels.
const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="5" fill="#ff0000"/>)"
    R"(<rect y="5" width="10" height="5" fill="#0000ff"/></svg>)";

TEST_F(PackerTest, BuildsBundleWithEveryKindOfAsset) {
    writePng("img/small.png", 40, 30, 1);
    writePng("img/big.png", 1100, 8, 2);
    writePng("img/whole.png", 16, 16, 3);
    write("svg/flag.svg", kSvg);
    write("texts/fr.json", R"({"items":[{"key":"k","value":"é"}]})");
    write("texts/labels.json", R"({"any": [1, 2]})");
    write("sounds/ding.sfx.json", R"({"wave":"sine"})");
    write("music/01.score.json", R"({"notes":[]})");
    write("fonts/f.ttf", "not really a font");
    write("fonts/COPYING", "free to use");
    // One name per line. The comment and the blank line must not be reported as names, small and
    // ding are in the bundle, and missing_one is the one name left over.
    write("required.txt", "small\n# a comment\n\nding\nmissing_one\n");

    auto o =
        options("spritesbundle",
                json::array({
                    {{"name", "small"}, {"kind", "image"}, {"source", "img/small.png"}, {"pivot", {0.5, 0}}},
                    {{"name", "big"}, {"kind", "image"}, {"source", "img/big.png"}},
                    {{"name", "whole"},
                     {"kind", "image"},
                     {"source", "img/whole.png"},
                     {"atlas", false},
                     {"border", {1, 2, 3, 4}}},
                    {{"name", "flag"}, {"kind", "image"}, {"source", "svg/flag.svg"}, {"size", {20, 12}}, {"ppu", 50}},
                    {{"name", "fr"}, {"kind", "text"}, {"source", "texts/fr.json"}},
                    {{"name", "Labels"}, {"kind", "labels"}, {"source", "texts/labels.json"}},
                    {{"name", "ding"}, {"kind", "audio"}, {"source", "sounds/ding.sfx.json"}},
                    {{"name", "01"}, {"kind", "audio"}, {"source", "music/01.score.json"}, {"stream", true}},
                    {{"name", "Font"}, {"kind", "font"}, {"source", "fonts/f.ttf"}, {"licence", "fonts/COPYING"}},
                }));
    // Set after options, which leaves both tools unset.
    o.sfxgen = fakeTool("sfxgen");
    o.musicgen = fakeTool("musicgen");
    o.required = assets() / "required.txt";
    o.depfile = root_ / "bundle.d";

    packer::Report r = packer::pack(o);
    EXPECT_EQ(r.assets, 9u);
    EXPECT_EQ(r.atlasPages, 1u);
    // A required name that no asset provides is reported, and the pack still succeeds.
    EXPECT_EQ(r.lacking, std::vector<std::string>{"missing_one"});

    ZipContents zip = readZip(o.output);
    // Nine assets make ten entries: small and flag share the atlas page, while the licence and the
    // manifest add one each. The order is by byte value, so digits come first and capitals precede
    // small letters. Font-licence.txt stands before Font.ttf because a hyphen sorts before a dot.
    std::vector<std::string> expected{"01.ogg",  "Font-licence.txt", "Font.ttf", "Labels.json",   "atlas0.png",
                                      "big.png", "ding.wav",         "fr.json",  "manifest.json", "whole.png"};
    EXPECT_EQ(zip.order, expected);  // name order, nothing else

    json m = json::parse(zip.files["manifest.json"]);
    EXPECT_EQ(m["bundle"], "spritesbundle");
    const json& a = m["assets"];
    ASSERT_EQ(a.size(), 9u);
    EXPECT_EQ(a["small"]["file"], "atlas0.png");
    EXPECT_EQ(a["small"]["pivot"], json({0.5, 0}));
    // The entry for small gives no ppu, so this pins the default of 100; flag asks for 50.
    EXPECT_EQ(a["small"]["ppu"], 100);
    EXPECT_EQ(a["flag"]["file"], "atlas0.png");
    EXPECT_EQ(a["flag"]["ppu"], 50);
    // Big gets a file of its own without asking for it, and its rect then covers the whole
    // picture. Whole is kept out of the atlas by its own setting.
    EXPECT_EQ(a["big"]["rect"], json({0, 0, 1100, 8}));
    EXPECT_EQ(a["whole"]["file"], "whole.png");
    EXPECT_EQ(a["whole"]["border"], json({1, 2, 3, 4}));
    // Compares the complete object, so an unexpected extra key, such as a stream flag on a sound
    // that did not ask for one, would fail.
    EXPECT_EQ(a["ding"], json({{"kind", "audio"}, {"file", "ding.wav"}}));
    EXPECT_EQ(a["01"], json({{"kind", "audio"}, {"file", "01.ogg"}, {"stream", true}}));
    EXPECT_EQ(a["Labels"]["kind"], "labels");
    EXPECT_EQ(a["Font"]["licence"], "Font-licence.txt");

    EXPECT_EQ(zip.files["fr.json"], slurp(assets() / "texts/fr.json"));  // copied byte for byte
    EXPECT_EQ(zip.files["ding.wav"], slurp(assets() / "sounds/ding.sfx.json"));
    // A picture outside the atlas is stored as it came, not encoded again.
    EXPECT_EQ(zip.files["whole.png"], slurp(assets() / "img/whole.png"));

    // The SVG was rasterised at the size asked: red top half, blue bottom half.
    const auto& rect = a["flag"]["rect"];
    EXPECT_EQ(rect[2], 20);
    EXPECT_EQ(rect[3], 12);
    Pixels page = decodePng(zip.files["atlas0.png"]);
    int fx = rect[0], fy = rect[1];
    // RGBA32 fixes the order of bytes in memory. On a little-endian machine red is therefore the
    // lowest byte of the word and alpha the highest.
    auto rgba = [](std::uint32_t v) {
        return std::array<int, 4>{int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)};
    };
    // The flag is 12 rows high, so red ends after row 5. Rows 1 and 10 are well away from that
    // border, where smoothing could mix the colours.
    EXPECT_EQ(rgba(page.at(fx + 10, fy + 1)), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(rgba(page.at(fx + 10, fy + 10)), (std::array<int, 4>{0, 0, 255, 255}));

    // The depfile has to name indirect inputs as well, the licence and the required list, or a
    // build would not notice a change in them.
    std::string dep = slurp(o.depfile);
    for (const char* src : {"img/small.png", "svg/flag.svg", "sounds/ding.sfx.json", "fonts/COPYING", "required.txt"})
        EXPECT_NE(dep.find((assets() / src).string()), std::string::npos) << src;
}

// One manifest the packer must turn down, with the source files to write first. All the expected
// pieces must occur in the one message.
struct Refusal {
    std::string what;
    std::string bundle;
    json entries;
    std::map<std::string, std::string> files;
    std::vector<std::string> expected;  // substrings of the message
};

// Found by GoogleTest when it prints a parameter, so a failure shows the case's title and not the
// raw bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

class PackerRefusalTest : public PackerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PackerRefusalTest, RefusesWithAMessageNamingTheFault) {
    const Refusal& c = GetParam();
    for (const auto& [rel, text] : c.files) write(rel, text);
    auto o = options(c.bundle, c.entries);
    // A bundle from an earlier good run must not survive a refused one unnoticed.
    fs::create_directories(o.output.parent_path());
    // Puts an old output in place, so the last check proves that a refusal removes it and not
    // merely that nothing was written.
    std::ofstream(o.output) << "stale";
    try {
        packer::pack(o);
        FAIL() << "accepted";
    } catch (const packer::PackError& e) {
        std::string msg = e.what();
        // The bundle name has to appear in quotes in every refusal, whatever the fault.
        EXPECT_NE(msg.find("'" + c.bundle + "'"), std::string::npos) << msg;
        for (const auto& s : c.expected) EXPECT_NE(msg.find(s), std::string::npos) << "want '" << s << "' in:\n" << msg;
    }
    EXPECT_FALSE(fs::exists(o.output));
}

// The smallest valid text table, with the single key a.
const std::string kTable = R"({"items":[{"key":"a","value":"1"}]})";

// The case with every fault at once requires the packer to gather its findings instead of stopping
// at the first. An entry without a name is identified by its position from 0, so the second is
// entry 1. For the differing tables, a and c are common, leaving b on one side and d on the other.
// In the repeated-key case both tables hold just the key a, so the repeat is the one fault. The
// false PNG has the right extension, so its content must be examined.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackerRefusalTest,
    ::testing::Values(
        Refusal{"missing source",
                "soundsbundle",
                json::array({{{"name", "here"}, {"kind", "text"}, {"source", "t/here.json"}},
                             {{"name", "ding"}, {"kind", "audio"}, {"source", "sounds/ding.sfx.json"}}}),
                {{"t/here.json", "{}"}},
                {"asset 'ding'", "sounds/ding.sfx.json", "does not exist"}},
        Refusal{"duplicate name",
                "uibundle",
                json::array({{{"name", "globe"}, {"kind", "text"}, {"source", "a.json"}},
                             {{"name", "globe"}, {"kind", "text"}, {"source", "b.json"}}}),
                {{"a.json", "{}"}, {"b.json", "{}"}},
                {"asset 'globe'", "duplicate"}},
        Refusal{"every fault at once",
                "uibundle",
                json::array({{{"name", "nokind"}, {"source", "a.json"}},
                             {{"kind", "text"}, {"source", "a.json"}},
                             {{"name", "nosource"}, {"kind", "text"}},
                             {{"name", "nosize"}, {"kind", "image"}, {"source", "p.svg"}},
                             {{"name", "wrongkind"}, {"kind", "audio"}, {"source", "a.json"}},
                             {{"name", "nolicence"}, {"kind", "font"}, {"source", "f.ttf"}}}),
                {{"a.json", "{}"}, {"p.svg", kSvg}, {"f.ttf", "x"}},
                {"asset 'nokind' has no \"kind\"", "entry 1 has no \"name\"", "asset 'nosource' has no \"source\"",
                 "asset 'nosize': an SVG source needs \"size\"", "asset 'wrongkind': kind \"audio\"",
                 "asset 'nolicence': a font needs"}},
        Refusal{"JSON source that does not parse",
                "languagesbundle",
                json::array({{{"name", "fr"}, {"kind", "text"}, {"source", "fr.json"}}}),
                {{"fr.json", R"({"items": [)"}},
                {"asset 'fr'", "fr.json", "not valid"}},
        Refusal{"fr and en with different keys",
                "languagesbundle",
                json::array({{{"name", "fr"}, {"kind", "text"}, {"source", "fr.json"}},
                             {{"name", "en"}, {"kind", "text"}, {"source", "en.json"}}}),
                {{"fr.json", R"({"items":[{"key":"a","value":"1"},{"key":"b","value":"2"},{"key":"c","value":"3"}]})"},
                 {"en.json", R"({"items":[{"key":"a","value":"1"},{"key":"c","value":"3"},{"key":"d","value":"4"}]})"}},
                {"do not hold the same keys", "only in 'fr': b", "only in 'en': d"}},
        Refusal{"a text table repeating a key",
                "languagesbundle",
                json::array({{{"name", "fr"}, {"kind", "text"}, {"source", "fr.json"}},
                             {{"name", "en"}, {"kind", "text"}, {"source", "en.json"}}}),
                {{"fr.json", R"({"items":[{"key":"a","value":"1"},{"key":"a","value":"2"}]})"}, {"en.json", kTable}},
                {"'fr' repeats the key 'a'"}},
        Refusal{"picture that is not a PNG",
                "uibundle",
                json::array({{{"name", "globe"}, {"kind", "image"}, {"source", "globe.png"}}}),
                {{"globe.png", "GIF89a"}},
                {"asset 'globe'", "globe.png", "not a PNG"}},
        Refusal{"sound without a sound generator",
                "soundsbundle",
                json::array({{{"name", "ding"}, {"kind", "audio"}, {"source", "ding.sfx.json"}}}),
                {{"ding.sfx.json", "{}"}},
                {"asset 'ding'", "needs sfxgen"}}),
    [](const auto& info) {
        // GoogleTest allows letters, digits and underscores in these names, so "missing source"
        // becomes missing_source. Titles must still differ after the change. The cast is needed
        // because isalnum is undefined for negative char values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(PackerTest, RefusesManifestThatDoesNotParse) {
    auto o = options("uibundle", json::array());
    // Cuts the manifest off in the middle of an entry. This has to follow options, which writes a
    // valid one to the same path.
    write("manifests/uibundle.json", R"({"assets": [ {"name": )");
    try {
        packer::pack(o);
        FAIL() << "accepted";
    } catch (const packer::PackError& e) {
        EXPECT_NE(std::string(e.what()).find("does not parse"), std::string::npos) << e.what();
    }
}

TEST_F(PackerTest, SameSourcesGiveSameBytes) {
    // Sizes run from 10 by 30 to 45 by 15, so the atlas has pictures of varied shape to arrange.
    for (int i = 0; i < 6; ++i) writePng("p" + std::to_string(i) + ".png", 10 + i * 7, 30 - i * 3, i);
    write("flag.svg", kSvg);
    write("t.json", kTable);
    write("s.sfx.json", "{}");
    json entries = json::array();
    for (int i = 0; i < 6; ++i)
        entries.push_back(
            {{"name", "p" + std::to_string(i)}, {"kind", "image"}, {"source", "p" + std::to_string(i) + ".png"}});
    entries.push_back({{"name", "flag"}, {"kind", "image"}, {"source", "flag.svg"}, {"size", {33, 17}}});
    entries.push_back({{"name", "t"}, {"kind", "text"}, {"source", "t.json"}});
    entries.push_back({{"name", "s"}, {"kind", "audio"}, {"source", "s.sfx.json"}});

    // The two tags give separate work directories, so the second pack cannot simply reuse what the
    // first produced.
    auto first = options("spritesbundle", entries, "one");
    first.sfxgen = fakeTool("sfxgen");
    packer::pack(first);
    // Fresh cache, other thread count, later file times: none may show in the bytes.
    fs::last_write_time(assets() / "t.json", fs::file_time_type::clock::now() + std::chrono::hours(1));
    auto second = options("spritesbundle", entries, "two");
    second.sfxgen = first.sfxgen;
    second.jobs = 1;
    packer::pack(second);
    // Two missing files would read as equal empty strings, so the output is first shown to have
    // content.
    ASSERT_GT(fs::file_size(first.output), 0u);
    EXPECT_TRUE(slurp(first.output) == slurp(second.output));
    // Two quick runs share a clock second, so also check the stamps are not the build time.
    for (std::time_t t : readZip(first.output).times) EXPECT_LT(t, std::time(nullptr) - 86400);
}

TEST_F(PackerTest, UnchangedSourcesAreNotRegenerated) {
    write("a.sfx.json", R"({"f":1})");
    write("b.sfx.json", R"({"f":2})");
    write("flag.svg", kSvg);
    // The width is the one thing that varies, so a second manifest changes the flag's options
    // while its source file stays as it was.
    auto entries = [](int svgWidth) {
        return json::array({{{"name", "a"}, {"kind", "audio"}, {"source", "a.sfx.json"}},
                            {{"name", "b"}, {"kind", "audio"}, {"source", "b.sfx.json"}},
                            {{"name", "flag"}, {"kind", "image"}, {"source", "flag.svg"}, {"size", {svgWidth, 10}}}});
    };
    auto o = options("soundsbundle", entries(10));
    o.sfxgen = fakeTool("sfxgen");

    auto r1 = packer::pack(o);
    // Two sounds and one rasterised SVG are generated, but just the sounds go through the tool,
    // hence 3 here and 2 runs below.
    EXPECT_EQ(r1.generated, 3u);
    EXPECT_EQ(toolRuns("sfxgen"), 2);

    auto r2 = packer::pack(o);
    EXPECT_EQ(r2.generated, 0u);
    EXPECT_EQ(r2.cached, 3u);
    EXPECT_EQ(toolRuns("sfxgen"), 2);

    write("b.sfx.json", R"({"f":3})");         // new content
    // The default tag is used again, so the cache stays in place. Writing the tool again keeps its
    // log, which lies outside the tools directory, and the count goes on from 2.
    o = options("soundsbundle", entries(12));  // new rasterising options
    o.sfxgen = fakeTool("sfxgen");
    auto r3 = packer::pack(o);
    // The sound b changed in content and the flag in width, while a comes from the cache. One more
    // sound run makes 3.
    EXPECT_EQ(r3.generated, 2u);
    EXPECT_EQ(r3.cached, 1u);
    EXPECT_EQ(toolRuns("sfxgen"), 3);
    // Confirms that the new sound reached the bundle, not merely that the tool ran.
    EXPECT_EQ(readZip(o.output).files["b.wav"], R"({"f":3})");
}

TEST_F(PackerTest, AtlasRectsDoNotOverlapAndHoldTheirPixels) {
    // The fixed seed gives the same sizes in every run, so a failure can be repeated. Sides run
    // from 1 to 120, which includes very thin pictures.
    std::mt19937 rng(7);
    json entries = json::array();
    std::map<std::string, std::string> sources;
    for (int i = 0; i < 40; ++i) {
        std::string name = "img" + std::to_string(i);
        int w = 1 + static_cast<int>(rng() % 120), h = 1 + static_cast<int>(rng() % 120);
        writePng(name + ".png", w, h, static_cast<std::uint32_t>(i + 10));
        entries.push_back({{"name", name}, {"kind", "image"}, {"source", name + ".png"}});
        sources[name] = name + ".png";
    }
    auto o = options("controller_prompts", entries);
    o.atlasPageSize = 256;  // small pages, so several fill up
    packer::Report r = packer::pack(o);
    // Makes sure the overlap and padding checks below cover more than one page.
    EXPECT_GT(r.atlasPages, 1u);

    ZipContents zip = readZip(o.output);
    json m = json::parse(zip.files["manifest.json"])["assets"];
    std::map<std::string, Pixels> pages;
    struct Box {
        std::string name;
        int x0, y0, x1, y1;
    };
    std::map<std::string, std::vector<Box>> boxes;
    const int pad = o.atlasPadding;
    for (const auto& [name, src] : sources) {
        const json& a = m[name];
        std::string file = a["file"];
        ASSERT_TRUE(file.starts_with("atlas")) << name;
        // Each page is decoded once and kept, since many pictures share it.
        if (!pages.count(file)) pages[file] = decodePng(zip.files[file]);
        const Pixels& page = pages[file];
        int x = a["rect"][0], y = a["rect"][1], w = a["rect"][2], h = a["rect"][3];
        // The picture and its padding must both fit on the page. This also keeps the padding reads
        // below inside the pixel array, which checks no bounds.
        ASSERT_TRUE(x >= pad && y >= pad && x + w + pad <= page.w && y + h + pad <= page.h) << name;
        // The box includes the padding and its far edges are exclusive. A picture at 10 with width
        // 5 and padding 2 covers 8 up to but not including 17.
        boxes[file].push_back({name, x - pad, y - pad, x + w + pad, y + h + pad});

        Pixels img = decodePng(slurp(assets() / src));
        ASSERT_EQ(img.w, w);
        ASSERT_EQ(img.h, h);
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx)
                ASSERT_EQ(page.at(x + xx, y + yy), img.at(xx, yy)) << name << " at " << xx << "," << yy;
        // The padding repeats the edge, corners included.
        for (int d = 1; d <= pad; ++d) {
            // At each distance out to the full padding, the middle of the four sides and two
            // opposite corners must equal the nearest edge pixel. A repeated edge keeps filtering
            // from drawing in a neighbour's colour. For a picture 1 pixel wide the middle and both
            // edges are the same column, and the checks still hold.
            EXPECT_EQ(page.at(x - d, y + h / 2), img.at(0, h / 2)) << name;
            EXPECT_EQ(page.at(x + w - 1 + d, y + h / 2), img.at(w - 1, h / 2)) << name;
            EXPECT_EQ(page.at(x + w / 2, y - d), img.at(w / 2, 0)) << name;
            EXPECT_EQ(page.at(x + w / 2, y + h - 1 + d), img.at(w / 2, h - 1)) << name;
            EXPECT_EQ(page.at(x - d, y - d), img.at(0, 0)) << name;
            EXPECT_EQ(page.at(x + w - 1 + d, y + h - 1 + d), img.at(w - 1, h - 1)) << name;
        }
    }
    for (const auto& [file, list] : boxes)
        for (std::size_t i = 0; i < list.size(); ++i)
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                const Box &a = list[i], &b = list[j];
                // Two boxes are apart if one ends before or where the other begins on either axis.
                // Touching is allowed because the far edges are exclusive: ending at 17 and
                // starting at 17 share no pixel. Just boxes on the same page are compared.
                bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
                EXPECT_TRUE(apart) << a.name << " overlaps " << b.name << " in " << file;
            }
}

TEST_F(PackerTest, BundleWithoutManifestIsEmpty) {
    write("required.txt", "circle-check\ncircle-x\n");
    // Filled in by hand because options would write the manifest that this test needs to be
    // absent.
    packer::Options o;
    o.bundle = "controller_prompts";
    o.manifest = assets() / "manifests" / "controller_prompts.json";  // not written
    o.assetsRoot = assets();
    o.output = root_ / "out" / "controller_prompts";
    o.workDir = root_ / "work";
    o.required = assets() / "required.txt";
    packer::Report r = packer::pack(o);
    EXPECT_EQ(r.assets, 0u);
    // Names come back in the order of the required list, and an empty bundle still counts as a
    // success.
    EXPECT_EQ(r.lacking, (std::vector<std::string>{"circle-check", "circle-x"}));
    ZipContents zip = readZip(o.output);
    ASSERT_EQ(zip.order, std::vector<std::string>{"manifest.json"});
    // The assets member must be there as an empty object, so a reader can look up names in it
    // without a special case.
    EXPECT_EQ(json::parse(zip.files["manifest.json"]),
              json({{"bundle", "controller_prompts"}, {"assets", json::object()}}));
}

}  // namespace

TEST_F(PackerTest, FragmentsBesideTheManifestAddTheirAssetsAndShareItsNames) {
    write("a.json", R"({"x": 1})");
    write("b.json", R"({"y": 2})");
    auto o = options("uibundle", json::array({json{{"name", "a"}, {"kind", "text"}, {"source", "a.json"}}}));
    // The fragment is found by its name, the bundle's name followed by another part before .json.
    // Nothing in the options mentions it.
    write("manifests/uibundle.effects.json",
          json{{"assets", json::array({json{{"name", "b"}, {"kind", "text"}, {"source", "b.json"}}})}}.dump());
    packer::pack(o);
    ZipContents zip = readZip(o.output);
    json manifest = json::parse(zip.files.at("manifest.json"));
    EXPECT_TRUE(manifest["assets"].contains("a"));
    EXPECT_TRUE(manifest["assets"].contains("b"));

    // A third file claims the name a again with another source. The same options are used, so the
    // refusal comes from the new fragment alone.
    write("manifests/uibundle.more.json",
          json{{"assets", json::array({json{{"name", "a"}, {"kind", "text"}, {"source", "b.json"}}})}}.dump());
    try {
        packer::pack(o);
        FAIL() << "a name listed twice across files was accepted";
    } catch (const packer::PackError& e) {
        EXPECT_NE(std::string(e.what()).find("'a'"), std::string::npos) << e.what();
    }
}
