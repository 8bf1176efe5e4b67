/*
 * Turns tagged text into styled runs in one scan from left to right. Bold and italic are counters,
 * while colours, sizes and links are stacks, so tags can nest. A tag that changes the style first
 * flushes the text gathered under the old one and then updates the state. A colour or size that
 * cannot be read leaves its tag in the text.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine {
namespace {
std::string_view Unquote(std::string_view v) {
    // Two characters at least, or a lone quote would match itself as both ends and the length
    // below would wrap around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}
}  // namespace

bool RichText::ParseColor(std::string_view s, Color& out) {
    s = Unquote(s);
    if (!s.empty() && s[0] == '#') {
        if (s.size() != 7 && s.size() != 9) return false;
        // Alpha starts at 255, so the six-digit form is opaque.
        uint8_t b[4] = {0, 0, 0, 255};
        // Steps through the digits in pairs after the '#': at i = 2 it reads characters 3 and 4
        // into b[1].
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            unsigned v = 0;
            auto r = std::from_chars(s.data() + 1 + i, s.data() + 3 + i, v, 16);
            // The end pointer must be checked too: from_chars accepts "1g" as 1 and merely stops
            // early.
            if (r.ec != std::errc() || r.ptr != s.data() + 3 + i) return false;
            b[i / 2] = uint8_t(v);
        }
        out = Color::FromBytes(b[0], b[1], b[2], b[3]);
        return true;
    }
    struct Named {
        const char* name;
        Color c;
    };
    static const Named names[] = {
        {"red", {1, 0, 0}},        {"green", {0, 0.5f, 0}},      {"blue", {0, 0, 1}},
        {"white", {1, 1, 1}},      {"black", {0, 0, 0}},         {"yellow", {1, 0.92f, 0.016f}},
        {"orange", {1, 0.65f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}}};
    for (auto& n : names)
        if (s == n.name) {
            out = n.c;
            return true;
        }
    return false;
}

void RichText::Parse(std::string_view src, Color baseColor, int baseSize, std::vector<TextRun>& out) {
    out.clear();
    int bold = 0, italic = 0;
    // The base entry of each stack is never popped, so back() is valid even after surplus closing
    // tags.
    std::vector<Color> colors{baseColor};
    std::vector<int> sizes{baseSize};
    std::vector<std::string> links{std::string()};
    std::string current;
    auto flush = [&] {
        // Tags that follow each other directly leave no empty run between them.
        if (current.empty()) return;
        out.push_back({current, bold > 0, italic > 0, colors.back(), sizes.back(), links.back()});
        current.clear();
    };
    size_t i = 0;
    while (i < src.size()) {
        if (src[i] == '<') {
            size_t close = src.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = src.substr(i + 1, close - i - 1);
                bool closing = !tag.empty() && tag[0] == '/';
                std::string_view body = closing ? tag.substr(1) : tag;
                size_t eq = body.find('=');
                // Without an '=' eq is npos, and the key is the whole body.
                std::string_view key = body.substr(0, eq);
                std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
                bool known = true;
                if (key == "b" && value.empty()) {
                    flush();
                    // Held at zero, so a stray closing tag cannot cancel a later opening one; two
                    // nested opening tags need two closing ones.
                    bold += closing ? (bold > 0 ? -1 : 0) : 1;
                } else if (key == "i" && value.empty()) {
                    flush();
                    italic += closing ? (italic > 0 ? -1 : 0) : 1;
                } else if (key == "color") {
                    Color c;
                    if (closing) {
                        flush();
                        if (colors.size() > 1) colors.pop_back();
                    } else if (ParseColor(value, c)) {
                        flush();
                        colors.push_back(c);
                    } else {
                        known = false;
                    }
                } else if (key == "size") {
                    int v = 0;
                    std::string_view q = Unquote(value);
                    if (closing) {
                        flush();
                        if (sizes.size() > 1) sizes.pop_back();
                    } else if (std::from_chars(q.data(), q.data() + q.size(), v).ec == std::errc() && v > 0) {
                        flush();
                        sizes.push_back(v);
                    } else {
                        known = false;
                    }
                } else if (key == "link") {
                    flush();
                    if (closing) {
                        if (links.size() > 1) links.pop_back();
                    } else {
                        links.emplace_back(Unquote(value));
                    }
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown tag gives up only its '<' here and the scan goes on right behind it, so in "a
        // < b <b>x" the real tag is still found.
        current += src[i++];
    }
    flush();
}

}  // namespace engine
