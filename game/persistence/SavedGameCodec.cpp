/*
 * Turns a saved record's text into one line of Base64 and back, refusing bad input with an empty
 * optional. Both directions pass through IsUtf8: EncodeTo64 before encoding, DecodeFrom64 after
 * the bytes are rebuilt. Decode chains DecodeFrom64 and the JSON parser and reports which of the
 * two refused.
 */
#include "game/persistence/SavedGameCodec.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace Korvane::Tessalon {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

// Walks one code point at a time: the lead byte gives the length and the first bits, each
// following byte adds six. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9. Empty text passes.
bool SavedGameCodec::IsUtf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        size_t len;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = cp << 6 | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

std::optional<std::string> SavedGameCodec::EncodeTo64(const std::string& text) {
    if (!IsUtf8(text)) return std::nullopt;
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((text.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        const uint32_t n =
            uint32_t(uint8_t(text[i])) << 16 | uint32_t(uint8_t(text[i + 1])) << 8 | uint8_t(text[i + 2]);
        for (int k = 3; k >= 0; --k) out += kAlphabet[(n >> (6 * k)) & 63];
    }
    // One or two bytes are left. A single 'A' (0x41) gives n = 0x410000, so indices 16 and 16,
    // then two pads: QQ==.
    if (i < text.size()) {
        uint32_t n = uint32_t(uint8_t(text[i])) << 16;
        if (i + 1 < text.size()) n |= uint32_t(uint8_t(text[i + 1])) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < text.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> SavedGameCodec::DecodeFrom64(const std::string& text) {
    // Surrounding white space (a line end added by hand) is tolerated; anything else must be strict Base64.
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    const size_t n = end - begin;
    // Checked up front so that the loop can read four characters without passing end; empty text
    // gets through and decodes to an empty string.
    if (n % 4 != 0) return std::nullopt;
    static const auto table = [] {
        // Bytes outside the alphabet keep -1, '=' among them, which is why the loop handles it
        // before the lookup.
        std::array<int8_t, 256> t;
        t.fill(-1);
        for (int i = 0; i < 64; ++i) t[uint8_t(kAlphabet[i])] = int8_t(i);
        return t;
    }();
    std::string out;
    out.reserve(n / 4 * 3);
    for (size_t i = begin; i < end; i += 4) {
        const bool last = i + 4 == end;
        int pad = 0;
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            const uint8_t c = uint8_t(text[i + size_t(k)]);
            if (c == '=') {
                // Padding only closes the last group, in its last one or two places.
                if (!last || k < 2) return std::nullopt;
                ++pad;
                v <<= 6;
                continue;
            }
            // A character after padding, as in QQ=A, is refused here.
            if (pad || table[c] < 0) return std::nullopt;
            v = v << 6 | uint32_t(table[c]);
        }
        out += char((v >> 16) & 255);
        // QQ== leaves v = 0x410000 with two pads, so only the first byte, 0x41, is written.
        if (pad < 2) out += char((v >> 8) & 255);
        if (pad < 1) out += char(v & 255);
    }
    if (!IsUtf8(out)) return std::nullopt;
    return out;
}

std::optional<TessalonSavedGame> SavedGameCodec::Decode(const std::string& fileText, std::string* why) {
    std::optional<std::string> json = DecodeFrom64(fileText);
    if (!json) {
        if (why) *why = "not Base64 of UTF-8 text";
        return std::nullopt;
    }
    std::string reason;
    std::optional<TessalonSavedGame> record = TessalonSavedGame::FromJson(*json, &reason);
    if (!record && why) *why = "not a saved record: " + reason;
    return record;
}

}  // namespace Korvane::Tessalon
