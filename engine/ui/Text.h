#pragma once
// A string drawn with a font by name and size, aligned and optionally wrapped in its rectangle, with rich-text
// tags. The string is rasterised at the screen's pixel size into one texture, made again only when what it shows
// changes (string, font, size, colour, style, width of the rectangle or the canvas scale).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text : public Cloneable<Text, Graphic>, public PointerHandler {
public:
    std::string text;
    std::string font = "LiberationSans";
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;              // false: lines run past the rectangle
    bool verticalOverflow = true;  // false: lines that do not fit the rectangle's height are left out
    bool richText = true;
    float lineSpacing = 1.0f;

    // The largest picture a text is drawn into (a full 4K screen of text is 8.3 million pixels).
    static constexpr int kMaxRasterSide = 8192;
    static constexpr int64_t kMaxRasterPixels = int64_t(4096) * 4096;

    Text() = default;
    Text(const Text& o);

    void Draw(UiBatch& batch, float alpha) override;
    // The link id under a screen point ("" when none).
    std::string FindLink(Vector2 screenPoint);
    // A click on a link: its id. Only presses on a link with listeners are taken, so the rest of a label on a
    // button goes to the button.
    UiEvent<const std::string&> onLinkClicked;
    bool WantsPress(Vector2 screenPoint) override {
        return onLinkClicked.listenerCount() > 0 && !FindLink(screenPoint).empty();
    }
    bool WantsHover() const override { return false; }
    void OnPointerClick(const PointerEventData& d) override;
    // Size of the laid-out text in canvas units (for fitting).
    Vector2 preferredSize();
    // How many times the text was rasterised (tests and benchmarks watch the cache).
    int rasterCount() const { return rasterCount_; }

    // Characters are the visible string (tags removed), one per UTF-8 code point. A link is a stretch of them
    // under one link tag; links are numbered in order of appearance.
    struct LinkInfo {
        std::string id;
        int firstCharacterIndex = 0;
        int characterCount = 0;
    };
    const std::vector<LinkInfo>& linkInfo();
    int characterCount();
    // The index of the link under a screen point, -1 when none.
    int FindLinkIndex(Vector2 screenPoint);
    // A character's colour as drawn. Setting one overrides its tag's colour (hover effects) until it is set
    // back or the string changes; the text is drawn again with it.
    Color GetCharacterColor(int index);
    void SetCharacterColor(int index, Color c);
    // False for spaces and line breaks, which draw nothing.
    bool IsCharacterVisible(int index);

private:
    struct Key {
        std::string text, font;
        int fontSize = 0;
        Color color;
        int pixelWidth = 0;
        int pixelHeight = 0;  // only while truncating
        float scale = 0;
        TextAnchor alignment{};
        bool wrap = false, richText = false;
        float lineSpacing = 0;
        bool operator==(const Key&) const = default;
    };
    struct LinkBox {
        std::string id;
        int index = -1;
        Rect box;  // texture pixels, from the top left
    };
    struct Character {
        Color color;  // of its run
        bool visible = true;
    };
    float Scale() const;
    Key CurrentKey() const;
    void EnsureRendered();
    void Rasterise();
    // Records the characters and links of the parsed runs, then cuts the runs where an overridden colour starts
    // or ends.
    void SplitRuns(std::vector<TextRun>& runs);
    Rect BlockRect();  // where the texture goes, in own space

    Key key_;
    bool valid_ = false;
    std::shared_ptr<Texture> texture_;
    int texW_ = 0, texH_ = 0;
    int riseH_ = 0;  // pixels of the picture above the block, where accents rise over the first line
    std::vector<LinkBox> links_;
    std::vector<LinkInfo> linkInfo_;
    std::vector<int> runLinks_;  // link index of each drawn run, -1 for none
    std::vector<Character> characters_;
    std::vector<std::pair<int, Color>> colorOverrides_;  // sorted by character index
    uint64_t colorVersion_ = 0, drawnColorVersion_ = 0;
    int rasterCount_ = 0;
};

}  // namespace engine
