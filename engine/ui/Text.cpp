/*
 * Turns a plain or rich string into one cached texture and answers questions about its characters
 * and links. EnsureRendered compares the current settings with the key of the last picture and
 * calls Rasterise only when they differ. Rasterise parses runs, splits them by colour override,
 * lays words out, trims to the limits and blits each word. Sizes, link boxes and character data
 * come out of that pass, so the queries call EnsureRendered before reading them. The picture is
 * laid out in pixels with y down, while rectangles are in canvas units with y up.
 */
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatch.h"

namespace engine {
namespace {
// One word with its trailing spaces, drawn in a single style and colour. The run is an index into
// the split runs, and x counts from the start of the line before alignment.
struct Piece {
    size_t run;
    std::string text;
    TTF_Font* font;
    int x = 0, w = 0;
    int line = 0;
    int rise = 0;  // pixels its glyphs reach above the font's ascent
};
// Measures of one line in pixels, with top counted from the first line. A height of zero marks a
// line that received no word.
struct Line {
    int width = 0, ascent = 0, height = 0, top = 0;
};
int Style(const TextRun& r) { return (r.bold ? TTF_STYLE_BOLD : 0) | (r.italic ? TTF_STYLE_ITALIC : 0); }
// Column and Row read the anchor as a cell of a grid three wide, so they depend on the enum's
// order: value 5 is column 2, row 1.
int Column(TextAnchor a) { return int(a) % 3; }
// Length of the UTF-8 sequence that starts with this byte.
size_t Utf8Length(unsigned char b) {
    // A stray continuation byte or an invalid lead counts as one byte, so loops that step by this
    // length move forward on malformed text too.
    return b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
}
int Row(TextAnchor a) { return int(a) / 3; }
// Cuts a piece to what the font draws within this many pixels, and one character more (the picture clips it).
void FitWidth(TTF_Font* font, std::string& s, int pixels) {
    int extent = 0, count = 0;
    if (TTF_MeasureUTF8(font, s.c_str(), std::max(pixels, 0), &extent, &count) != 0) return;
    size_t bytes = 0;
    // The inclusive bound adds the extra character: if 3 fit, the loop steps over 4. Moving by
    // whole sequences keeps the cut from splitting a character.
    for (int i = 0; i <= count && bytes < s.size(); ++i)
        bytes += std::min(Utf8Length(static_cast<unsigned char>(s[bytes])), s.size() - bytes);
    s.resize(bytes);
}

// How far the word's glyphs reach above the font's ascent. Some fonts declare an ascent under their accented
// capitals ("É", "Û"); the rasteriser then grows the word's picture upwards, moving its baseline down by as much.
int RiseAboveAscent(TTF_Font* font, const std::string& word) {
    int rise = 0;
    for (size_t i = 0; i < word.size();) {
        const auto b = static_cast<unsigned char>(word[i]);
        const size_t n = std::min(Utf8Length(b), word.size() - i);
        // The mask strips the length bits from the lead byte. For "É", bytes C3 89, it leaves 3,
        // and the next line adds six bits: 3 << 6 | 9 = C9.
        uint32_t code = n == 1 ? b : b & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) code = code << 6 | (static_cast<unsigned char>(word[i + k]) & 0x3F);
        i += n;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (code > ' ' && TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &advance) == 0)
            rise = std::max(rise, maxY - TTF_FontAscent(font));
    }
    return rise;
}
}  // namespace

// The cached texture stays with the original; the copy rasterises its own.
Text::Text(const Text& o)
    : Cloneable<Text, Graphic>(o),
      PointerHandler(o),
      text(o.text),
      font(o.font),
      fontSize(o.fontSize),
      alignment(o.alignment),
      wrap(o.wrap),
      verticalOverflow(o.verticalOverflow),
      richText(o.richText),
      lineSpacing(o.lineSpacing),
      onLinkClicked(o.onLinkClicked) {}

// Pixels per canvas unit; without a canvas one unit is one pixel.
float Text::Scale() const {
    auto* rt = rectTransform();
    Canvas* c = rt ? rt->canvas() : nullptr;
    return c ? c->scaleFactor() : 1.0f;
}

// Leaves text and font unset, since EnsureRendered compares those two in place and copies them
// only when it has to rasterise.
Text::Key Text::CurrentKey() const {
    Key k;
    k.fontSize = fontSize;
    k.color = color;
    auto* rt = rectTransform();
    k.scale = Scale();
    k.pixelWidth = rt ? int(std::lround(rt->rect().width * k.scale)) : 0;
    // -1 stands for no height limit, which Rasterise tells apart from a real height of 0. Rounding
    // to pixels means a tiny change of the rectangle does not force a new picture.
    k.pixelHeight = rt && !verticalOverflow ? int(std::lround(rt->rect().height * k.scale)) : -1;
    k.alignment = alignment;
    k.wrap = wrap;
    k.richText = richText;
    k.lineSpacing = lineSpacing;
    return k;
}

void Text::EnsureRendered() {
    Key k = CurrentKey();
    // Compare the strings in place: building a key with copies of them every frame would allocate.
    bool same = valid_ && key_.text == text && key_.font == font && k.fontSize == key_.fontSize &&
                k.color == key_.color && k.pixelWidth == key_.pixelWidth && k.pixelHeight == key_.pixelHeight &&
                k.scale == key_.scale && k.alignment == key_.alignment && k.wrap == key_.wrap &&
                k.richText == key_.richText && k.lineSpacing == key_.lineSpacing && colorVersion_ == drawnColorVersion_;
    if (same) return;
    if (valid_ && key_.text != text) {
        // Overrides belong to the characters of the old string.
        colorOverrides_.clear();
    }
    drawnColorVersion_ = colorVersion_;
    k.text = text;
    k.font = font;
    // Stored before Rasterise, which reads its scale and pixel limits from the key. The key also
    // stays valid when no texture results, so an empty string is not tried again every frame.
    key_ = std::move(k);
    valid_ = true;
    Rasterise();
}

void Text::Rasterise() {
    ++rasterCount_;
    texture_.reset();
    links_.clear();
    int oldW = texW_, oldH = texH_;
    texW_ = texH_ = riseH_ = 0;
    std::vector<TextRun> runs;
    if (richText)
        RichText::Parse(text, color, fontSize, runs);
    else if (!text.empty())
        runs.push_back({text, false, false, color, fontSize, {}});
    // Called for an empty list as well, because it also resets the character and link tables of
    // the previous string.
    SplitRuns(runs);
    if (runs.empty()) return;

    const float scale = key_.scale;
    // Zero turns wrapping off in the test further down.
    const int maxW = wrap ? key_.pixelWidth : 0;
    std::vector<Piece> pieces;
    std::vector<Line> lines(1);
    int x = 0;
    auto newLine = [&] {
        lines.push_back({});
        x = 0;
    };
    for (size_t ri = 0; ri < runs.size(); ++ri) {
        const TextRun& run = runs[ri];
        // Fonts are opened at their pixel size: size 14 at scale 1.5 asks for 21. The floor of 1
        // keeps tiny text from asking for size 0.
        TTF_Font* f = Fonts::Get(font, std::max(1, int(std::lround(run.size * scale))));
        if (!f) continue;
        // Set before measuring, because bold and italic change the widths. The style stays on the
        // font handle, so it is put back to normal after the run.
        TTF_SetFontStyle(f, Style(run));
        const std::string& s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                newLine();
                ++i;
                continue;
            }
            // A word with the spaces that follow it.
            size_t end = i;
            while (end < s.size() && s[end] != ' ' && s[end] != '\n') ++end;
            // The word is measured without its spaces too, so only visible glyphs decide the wrap:
            // at x = 60 with a limit of 100, a word of 38 stays even if its space ends at 103.
            size_t wordEnd = end;
            while (end < s.size() && s[end] == ' ') ++end;
            std::string word = s.substr(i, end - i);
            int w = 0, h = 0, wordOnly = 0;
            TTF_SizeUTF8(f, word.c_str(), &w, &h);
            TTF_SizeUTF8(f, s.substr(i, wordEnd - i).c_str(), &wordOnly, &h);
            if (maxW > 0 && x > 0 && x + wordOnly > maxW) newLine();
            Line& line = lines.back();
            const int rise = RiseAboveAscent(f, word);
            pieces.push_back({ri, std::move(word), f, x, w, int(lines.size()) - 1, rise});
            x += w;
            line.width = x;
            // Taking the largest ascent lets words of different sizes on one line share a
            // baseline.
            line.ascent = std::max(line.ascent, TTF_FontAscent(f));
            line.height = std::max(line.height, int(std::lround(TTF_FontLineSkip(f) * lineSpacing)));
            i = end;
        }
        TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
    }
    // Empty lines keep the height of the base font.
    TTF_Font* base = Fonts::Get(font, std::max(1, int(std::lround(fontSize * scale))));
    int top = 0, width = 0;
    for (auto& l : lines) {
        // Only a line without words still has zero height here, as with two newlines in a row.
        if (l.height == 0 && base) {
            l.height = int(std::lround(TTF_FontLineSkip(base) * lineSpacing));
            l.ascent = TTF_FontAscent(base);
        }
        // Trailing spaces do not push a line off its alignment.
        l.top = top;
        top += l.height;
        width = std::max(width, l.width);
    }
    // Only whole lines are kept: with a limit of 50 and lines of 20, bottoms at 20, 40 and 60
    // leave two lines. Their pieces go too, since each piece indexes its line.
    if (key_.pixelHeight >= 0) {
        size_t fit = 0;
        while (fit < lines.size() && lines[fit].top + lines[fit].height <= key_.pixelHeight) ++fit;
        if (fit < lines.size()) {
            std::erase_if(pieces, [fit](const Piece& p) { return size_t(p.line) >= fit; });
            lines.resize(fit);
            top = width = 0;
            for (auto& l : lines) {
                top += l.height;
                width = std::max(width, l.width);
            }
        }
    }
    // Wrapped text takes the full width of its rectangle, which BlockRect relies on when it pins
    // the block to the left edge.
    if (maxW > 0) width = std::max(width, maxW);
    // However long the string, the picture stays within the cap: the lines below it and what runs past its right
    // edge are left out.
    width = std::min(width, kMaxRasterSide);
    // The height limit is the stricter of the side cap and the pixel budget shared out over the
    // width; the inner floor avoids dividing by zero.
    const int maxTop = int(std::min<int64_t>(kMaxRasterSide, kMaxRasterPixels / std::max(width, 1)));
    if (top > maxTop) {
        size_t fit = 0;
        while (fit < lines.size() && lines[fit].top + lines[fit].height <= maxTop) ++fit;
        std::erase_if(pieces, [fit](const Piece& p) { return size_t(p.line) >= fit; });
        lines.resize(fit);
        top = fit ? lines.back().top + lines.back().height : 0;
    }
    std::erase_if(pieces, [width](const Piece& p) { return p.x >= width; });
    if (width <= 0 || top <= 0) return;
    // Every word sits on its line's baseline; room above the first line for accents that rise over it.
    int rise = 0;
    for (const Piece& p : pieces) {
        const Line& l = lines[size_t(p.line)];
        // The bracket is the room already above the word. A rise of 4 on the first line with equal
        // ascents needs 4 more pixels; on a line whose top is 25 it fits into the space above.
        rise = std::max(rise, p.rise - (l.top + l.ascent - TTF_FontAscent(p.font)));
    }
    rise = std::min(rise, std::max(0, maxTop - top));  // the cap holds with the accents' room too
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, top + rise, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    // Starts fully transparent, so whatever no word covers stays see-through.
    SDL_FillRect(surface, nullptr, 0);
    for (auto& p : pieces) {
        const TextRun& run = runs[p.run];
        const Line& l = lines[size_t(p.line)];
        // Shares out the spare width: a line of 60 in a picture of 100 starts at 0, 20 or 40 for
        // left, centre and right.
        int offset = Column(alignment) == 0 ? 0 : Column(alignment) == 1 ? (width - l.width) / 2 : width - l.width;
        TTF_SetFontStyle(p.font, Style(run));
        // Cut before rendering, so an overlong word does not produce a huge glyph picture that the
        // blit would mostly clip away.
        if (p.x + offset + p.w > width) FitWidth(p.font, p.text, width - std::max(0, p.x + offset));
        SDL_Color c = UiBatch::ToSdl(run.color);
        c.a = 255;  // alpha is applied when drawing, so fades do not rasterise again
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), c);
        TTF_SetFontStyle(p.font, TTF_STYLE_NORMAL);
        // Subtracting the word's own rise lines up the baselines. With 4 pixels of room and
        // ascents of 20, an accented word of rise 4 starts at 0 and a plain one at 4, and both
        // baselines land at 24.
        SDL_Rect dst{p.x + offset, rise + l.top + l.ascent - TTF_FontAscent(p.font) - p.rise, 0, 0};
        if (glyphs) {
            // Copies the glyphs' alpha as it is; blending onto the empty surface would alter the
            // soft edges.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            SDL_Rect src{0, 0, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, &src, surface, &dst);
            SDL_FreeSurface(glyphs);
        }
        // Boxes are measured from the top of the block without the accents' room, the same origin
        // the link lookups use. A link of several words gets one box per word.
        if (!run.link.empty())
            links_.push_back(
                {run.link, runLinks_[p.run], Rect(float(p.x + offset), float(l.top), float(p.w), float(l.height))});
    }
    texture_ = Texture::FromSurface(surface, "Text");
    SDL_FreeSurface(surface);
    // A new size can move what fits around the text.
    if (width != oldW || top != oldH) LayoutRebuilder::MarkDirty();
    texW_ = width;
    texH_ = top;
    // Kept apart from the height, so accents enlarge the picture without moving the text or
    // changing its preferred size.
    riseH_ = rise;
}

// Cuts runs wherever a colour override begins or ends and rebuilds the character and link tables
// on the way. runLinks_ gets one entry per output run, in the same order, because Rasterise looks
// links up by run index.
void Text::SplitRuns(std::vector<TextRun>& runs) {
    characters_.clear();
    linkInfo_.clear();
    runLinks_.clear();
    std::vector<TextRun> out;
    out.reserve(runs.size());
    // Overrides are sorted by character index, so one cursor moves through them alongside the text
    // instead of searching for each character.
    size_t nextOverride = 0;
    // Points into the input runs, which stay in place until the swap at the end.
    const std::string* previousLink = nullptr;
    for (TextRun& run : runs) {
        int link = -1;
        if (!run.link.empty()) {
            // Runs of one link tag follow each other (style tags inside a link cut it into several runs).
            if (!previousLink || *previousLink != run.link) linkInfo_.push_back({run.link, int(characters_.size()), 0});
            link = int(linkInfo_.size()) - 1;
        }
        previousLink = run.link.empty() ? nullptr : &run.link;
        TextRun piece = run;
        piece.text.clear();
        Color pieceColor = run.color;
        for (size_t i = 0; i < run.text.size();) {
            size_t n = std::min(Utf8Length(static_cast<unsigned char>(run.text[i])), run.text.size() - i);
            int index = int(characters_.size());
            char ch = run.text[i];
            // Stores the run's own colour, not the override, so SetCharacterColor can tell when a
            // character returns to it. Blanks are marked as not visible but still take an index.
            characters_.push_back({run.color, !(n == 1 && (ch == ' ' || ch == '\n' || ch == '\t' || ch == '\r'))});
            if (link >= 0) ++linkInfo_[size_t(link)].characterCount;
            while (nextOverride < colorOverrides_.size() && colorOverrides_[nextOverride].first < index) ++nextOverride;
            Color c = nextOverride < colorOverrides_.size() && colorOverrides_[nextOverride].first == index
                          ? colorOverrides_[nextOverride].second
                          : run.color;
            // Recolouring the second letter of "Hello" yields "H", "e" and "llo": the piece is
            // closed at each change of colour, and the rest after the loop.
            if (c != pieceColor && !piece.text.empty()) {
                out.push_back(piece);
                runLinks_.push_back(link);
                piece.text.clear();
            }
            piece.color = pieceColor = c;
            piece.text.append(run.text, i, n);
            i += n;
        }
        if (!piece.text.empty()) {
            out.push_back(std::move(piece));
            runLinks_.push_back(link);
        }
    }
    runs.swap(out);
}

const std::vector<Text::LinkInfo>& Text::linkInfo() {
    EnsureRendered();
    return linkInfo_;
}

int Text::characterCount() {
    EnsureRendered();
    return int(characters_.size());
}

int Text::FindLinkIndex(Vector2 screenPoint) {
    auto* rt = rectTransform();
    if (!rt) return -1;
    EnsureRendered();
    if (links_.empty()) return -1;
    Rect b = BlockRect();
    Vector2 l = rt->ScreenToLocal(screenPoint);
    float s = key_.scale > 0 ? key_.scale : 1;
    // Converts canvas units with y up into picture pixels with y down: at scale 2, a point 10
    // right of and 5 below the block's top left becomes (20, 10).
    Vector2 px{(l.x - b.x) * s, (b.yMax() - l.y) * s};
    for (auto& link : links_)
        if (link.box.Contains(px)) return link.index;
    return -1;
}

Color Text::GetCharacterColor(int index) {
    EnsureRendered();
    // An index outside the text falls back to the base colour.
    if (index < 0 || index >= int(characters_.size())) return color;
    auto it = std::lower_bound(colorOverrides_.begin(), colorOverrides_.end(), index,
                               [](const std::pair<int, Color>& o, int i) { return o.first < i; });
    return it != colorOverrides_.end() && it->first == index ? it->second : characters_[size_t(index)].color;
}

// Overrides hold only colours that differ from the character's own and are dropped when the string
// changes. A real change raises the version, which makes the next EnsureRendered rasterise again,
// including the one at the top of this method.
void Text::SetCharacterColor(int index, Color c) {
    EnsureRendered();
    if (index < 0 || index >= int(characters_.size())) return;
    auto it = std::lower_bound(colorOverrides_.begin(), colorOverrides_.end(), index,
                               [](const std::pair<int, Color>& o, int i) { return o.first < i; });
    bool overridden = it != colorOverrides_.end() && it->first == index;
    if (c == characters_[size_t(index)].color) {
        // Back to its own colour: no override left to keep.
        if (!overridden) return;
        colorOverrides_.erase(it);
    } else if (overridden) {
        if (it->second == c) return;
        it->second = c;
    } else {
        // Inserting at the found position keeps the list sorted, as the binary searches and
        // SplitRuns need.
        colorOverrides_.insert(it, {index, c});
    }
    ++colorVersion_;
}

bool Text::IsCharacterVisible(int index) {
    EnsureRendered();
    return index >= 0 && index < int(characters_.size()) && characters_[size_t(index)].visible;
}

// Where the picture sits in the rectangle, in canvas units. Callers first check that the rectangle
// exists and call EnsureRendered, since the size comes from the last raster pass.
Rect Text::BlockRect() {
    auto* rt = rectTransform();
    Rect r = rt->rect();
    float s = key_.scale > 0 ? key_.scale : 1;
    float w = texW_ / s, h = texH_ / s;
    float x = Column(alignment) == 0 ? r.x : Column(alignment) == 1 ? r.x + (r.width - w) / 2 : r.xMax() - w;
    if (wrap) x = r.x;  // wrapped text is as wide as its rectangle and aligned line by line
    // With y up, row 0 hangs the block from the top edge, row 1 centres it and the last row rests
    // it on the bottom.
    float y = Row(alignment) == 0 ? r.yMax() - h : Row(alignment) == 1 ? r.y + (r.height - h) / 2 : r.y;
    return {x, y, w, h};
}

void Text::Draw(UiBatch& batch, float alpha) {
    auto* rt = rectTransform();
    if (!rt) return;
    EnsureRendered();
    if (!texture_) return;
    Rect b = BlockRect();
    // The block lays out without the accents' room above it; the picture holds it.
    b.height += riseH_ / (key_.scale > 0 ? key_.scale : 1);
    const Affine2D& m = rt->localToScreen();
    // Whole screen pixels keep the glyphs sharp.
    Vector2 origin = m.Apply({b.x, b.y});
    // The same shift goes to all four corners, so the quad moves without changing size: an origin
    // at 10.3 shifts by -0.3.
    Vector2 snap{std::round(origin.x) - origin.x, std::round(origin.y) - origin.y};
    Vector2 corners[4] = {m.Apply({b.xMin(), b.yMin()}) + snap, m.Apply({b.xMin(), b.yMax()}) + snap,
                          m.Apply({b.xMax(), b.yMax()}) + snap, m.Apply({b.xMax(), b.yMin()}) + snap};
    // The glyph colours are already in the picture, so only the tint multiplies them; the text's
    // own alpha was left out there and joins here.
    Color c{1, 1, 1, color.a * alpha * tint.a};
    c.r = tint.r, c.g = tint.g, c.b = tint.b;
    batch.AddQuad(texture_.get(), corners, 0, 0, 1, 1, c);
}

std::string Text::FindLink(Vector2 screenPoint) {
    auto* rt = rectTransform();
    if (!rt) return {};
    EnsureRendered();
    if (links_.empty()) return {};
    Rect b = BlockRect();
    Vector2 l = rt->ScreenToLocal(screenPoint);
    float s = key_.scale > 0 ? key_.scale : 1;
    Vector2 px{(l.x - b.x) * s, (b.yMax() - l.y) * s};
    for (auto& link : links_)
        if (link.box.Contains(px)) return link.id;
    return {};
}

void Text::OnPointerClick(const PointerEventData& d) {
    std::string id = FindLink(d.position);
    // An empty id means the click hit no link, so nothing is raised.
    if (!id.empty()) onLinkClicked.Invoke(id);
}

// The size of the last picture in canvas units. With wrapping on, its width follows the rectangle
// rather than the longest line, and lines cut by the height limit are not counted.
Vector2 Text::preferredSize() {
    EnsureRendered();
    float s = key_.scale > 0 ? key_.scale : 1;
    return {texW_ / s, texH_ / s};
}

}  // namespace engine
