#include <filesystem>
#include <fstream>
#include <iterator>

#include "UiFixture.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

class TextTest : public UiFixture {
protected:
    void SetUp() override {
        width = 320;
        height = 120;
        UiFixture::SetUp();
        scaler->referenceResolution = {320, 120};
    }
    Text* MakeText(const std::string& s, Vector2 size = {300, 100}) {
        auto* rt = Rt("Label", {0, 0}, size);
        auto* t = rt->sceneObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = 20;
        return t;
    }
    int CountLit(Color c) {
        int n = 0;
        for (int y = 0; y < height; y += 1)
            for (int x = 0; x < width; x += 1)
                if (Near(Pixel(x, y), c, 0.1f)) ++n;
        return n;
    }
};

TEST(RichTextParse, TagsMakeRunsAndUnknownTagsStay) {
    std::vector<TextRun> runs;
    RichText::Parse("a<b>b<i>c</i></b><color=#FF000080>d</color><size=30>e</size><link=\"x\">f</link><q>g",
                    Color::white(), 10, runs);
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_TRUE(runs[1].bold && !runs[1].italic);
    EXPECT_TRUE(runs[2].bold && runs[2].italic);
    EXPECT_EQ(runs[3].color, Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(runs[4].size, 30);
    EXPECT_EQ(runs[4].color, Color::white());
    EXPECT_EQ(runs[5].link, "x");
    EXPECT_EQ(runs[6].text, "<q>g");
    EXPECT_EQ(runs[6].size, 10);

    RichText::Parse("<color=nope>x</b>", Color::white(), 10, runs);  // a bad colour and a stray close
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<color=nope>x");
}

TEST(FontsTest, BuiltInNamesMapToInstalledFilesAndUnknownNamesFallBack) {
    EXPECT_TRUE(std::filesystem::exists(Fonts::BuiltInPath("Bangers")));
    EXPECT_EQ(Fonts::BuiltInPath("Arial"), Fonts::BuiltInPath("LiberationSans"));
    EXPECT_FALSE(Fonts::BuiltInPath("LiberationSans").empty());
    Log::quiet = true;
    EXPECT_EQ(Fonts::Get("NoSuchFont", 20), Fonts::Get("LiberationSans", 20));
    EXPECT_NE(Fonts::Get("Bangers", 20), nullptr);
    EXPECT_NE(Fonts::Get("Bangers", 20), Fonts::Get("Bangers", 21));  // one per size

    // Registered bytes take the name.
    std::ifstream in(Fonts::BuiltInPath("Bangers"), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Fonts::Register("Display", bytes);
    EXPECT_TRUE(Fonts::Has("Display"));
    EXPECT_NE(Fonts::Get("Display", 20), Fonts::Get("LiberationSans", 20));
}

TEST_F(TextTest, DrawsInItsColourAndRasterisesOnlyOnChange) {
    Text* t = MakeText("Hello");
    t->color = Color::red();
    Draw();
    EXPECT_GT(CountLit(Color::red()), 30);
    Draw();
    t->rectTransform()->SetAnchoredPosition({10, 0});  // moving does not rasterise
    Draw();
    EXPECT_EQ(t->rasterCount(), 1);
    t->text = "Hello!";
    Draw();
    EXPECT_EQ(t->rasterCount(), 2);
    t->color = Color::green();
    Draw();
    EXPECT_EQ(t->rasterCount(), 3);
    EXPECT_EQ(CountLit(Color::red()), 0);
    t->rectTransform()->SetSizeDelta({200, 100});  // a new width can wrap differently
    Draw();
    EXPECT_EQ(t->rasterCount(), 4);
}

TEST_F(TextTest, WrapsToTheWidthAndColourTagsColourTheirCharacters) {
    Text* t = MakeText("one two three four five six", {80, 100});
    float wrapped = t->preferredSize().y;
    t->wrap = false;
    EXPECT_GT(wrapped, t->preferredSize().y * 2.5f);
    t->text = "ab <color=#00FF00>cd</color>";
    t->color = Color::red();
    Draw();
    EXPECT_GT(CountLit(Color::red()), 10);
    EXPECT_GT(CountLit(Color::green()), 10);
}

// A 200 KB string is drawn into a picture of at most the cap, whether it wraps into thousands of lines or runs on
// as one line, or is one word: what lies past the cap is left out, what lies within is drawn.
TEST_F(TextTest, AHugeStringIsRasterisedWithinTheCap) {
    std::string words;
    while (words.size() < 200000) words += "flies ";
    for (const std::string& s : {words, std::string(200000, 'w')}) {
        for (bool wrap : {true, false}) {
            SCOPED_TRACE(std::to_string(s.size()) + (wrap ? " wrapped" : " on one line"));
            Text* t = MakeText(s, {300, 100});
            t->wrap = wrap;
            const Vector2 size = t->preferredSize();  // canvas units: the picture's pixels at scale 1
            EXPECT_GT(size.x, 0);
            EXPECT_GT(size.y, 0);
            EXPECT_LE(size.x, float(Text::kMaxRasterSide));
            EXPECT_LE(size.y, float(Text::kMaxRasterSide));
            EXPECT_LE(double(size.x) * size.y, double(Text::kMaxRasterPixels));
            Draw();
            EXPECT_GT(CountLit(t->color), 10) << "the start of it is drawn";
            t->sceneObject()->SetActive(false);
        }
    }
}

TEST_F(TextTest, LinksAreFoundUnderThePointer) {
    Text* t = MakeText("Go to <link=\"shop\">the shop</link> now");
    t->alignment = TextAnchor::MiddleLeft;
    // Scan the middle row from left to right: plain, then the link, then plain again.
    std::vector<std::string> seen;
    for (int x = 0; x < width; ++x) {
        std::string id = t->FindLink({float(x), height / 2.0f});
        if (seen.empty() || seen.back() != id) seen.push_back(id);
    }
    ASSERT_EQ(seen, (std::vector<std::string>{"", "shop", ""}));
    EXPECT_EQ(t->FindLink({160, 5}), "");  // below the line
}

// The display font declares an ascent under its accented capitals: a word with one ("SÛR") still sits on the
// line's baseline, and its accent is drawn whole above it.
TEST_F(TextTest, AccentedCapitalsSitOnTheBaselineWithTheirAccentsWhole) {
    Text* t = MakeText("TE SÛR");
    t->font = "Bangers";
    t->fontSize = 60;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::red();
    Draw();
    // Each lit column's lowest and highest lit rows (screen rows grow upwards).
    std::vector<int> bottom(size_t(width), -1), top(size_t(width), -1);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (Near(Pixel(x, y), Color::red(), 0.3f)) {
                if (bottom[size_t(x)] < 0) bottom[size_t(x)] = y;
                top[size_t(x)] = y;
            }
    int first = 0, last = width - 1;
    while (first < width && bottom[size_t(first)] < 0) ++first;
    while (last > first && bottom[size_t(last)] < 0) --last;
    ASSERT_GT(last - first, 40) << "nothing drawn";
    // "T" on the left, "R" on the right: the same baseline.
    const int quarter = (last - first) / 6;
    int leftBottom = height, rightBottom = height, capTop = 0, accentTop = 0;
    for (int x = first; x <= first + quarter; ++x)
        if (bottom[size_t(x)] >= 0) leftBottom = std::min(leftBottom, bottom[size_t(x)]);
    for (int x = last - quarter; x <= last; ++x)
        if (bottom[size_t(x)] >= 0) rightBottom = std::min(rightBottom, bottom[size_t(x)]);
    EXPECT_NEAR(leftBottom, rightBottom, 1) << "the accented word dropped below the baseline";
    for (int x = first; x <= last; ++x) capTop = std::max(capTop, x <= first + quarter ? top[size_t(x)] : 0);
    for (int x = first; x <= last; ++x) accentTop = std::max(accentTop, top[size_t(x)]);
    EXPECT_GT(accentTop, capTop + 3) << "the circumflex is cut off";
}

}  // namespace
}  // namespace engine::test
