/*
 * Reads JSON text under size and depth limits, and turns values into checked numbers or printable
 * text. ParseJson tests the raw text first, then parses, and reports a refusal as a discarded
 * value with a reason. The number readers answer nothing instead of rounding or clamping.
 * Printable serves both the parse errors and JsonExcerpt.
 */
#include "engine/core/Json.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Counted on the raw text, so a deep document is refused before the parser builds anything of it.
bool TooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Brackets inside a string are text and must not count; the escape flag keeps \" from
        // ending the string early.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With a limit of 32 the 33rd open bracket is refused.
            if (++depth > maxDepth) return true;
        } else if (c == '}' || c == ']') {
            // A stray closer can take the depth below zero, but the parser stops with an error at
            // that same closer.
            --depth;
        }
    }
    return false;
}

// The length of the well-formed UTF-8 sequence at s[i], or 0.
size_t Utf8Sequence(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to 0, as do lone
    // continuation bytes and 0xF5 upwards.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;  // overlong
        if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        // The two bounds keep a four-byte sequence within U+10000 to U+10FFFF.
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // The length is tested first, so b(i + 1) is not read past the end: E2 82 AC gives 3, while E2
    // 82 at the end of the text gives 0.
    if (i + n > s.size() || b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

Json ParseJson(std::string_view text, std::string* error, const JsonLimits& limits) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return Json(Json::value_t::discarded);
    };
    if (text.size() > limits.maxBytes) return fail("longer than " + std::to_string(limits.maxBytes) + " bytes");
    if (TooDeep(text, limits.maxDepth)) return fail("nested deeper than " + std::to_string(limits.maxDepth));
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The library's message ends with the token it stopped on: none of the text goes into a log line.
        std::string what = e.what();
        // Drops the library's bracketed exception id in front and the quoted token behind, keeping
        // the position and the cause.
        const size_t start = what.find("parse error"), cut = what.find("; last read");
        what = what.substr(start == std::string::npos ? 0 : start, cut == std::string::npos ? what.npos : cut - start);
        return fail(Printable(what, 160));
    } catch (const Json::out_of_range&) {
        return fail("a number beyond the range of a double");
    } catch (const Json::exception&) {
        return fail("not JSON");
    }
}

std::optional<int64_t> JsonInteger(const Json& value, int64_t lo, int64_t hi) {
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        // A negative hi is tested first, because as uint64_t it would become huge and let every
        // value through.
        if (hi < 0 || u > uint64_t(hi)) return std::nullopt;
        return int64_t(u) >= lo ? std::optional<int64_t>(int64_t(u)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const int64_t i = value.get<int64_t>();
        return i >= lo && i <= hi ? std::optional<int64_t>(i) : std::nullopt;
    }
    if (value.is_number_float()) {
        // Compared as doubles before any conversion: 1e300 must never reach an int.
        const double d = value.get<double>();
        // A whole number written as a float is accepted: 3.0 gives 3, while 2.5 gives nothing.
        if (!std::isfinite(d) || d != std::trunc(d) || d < double(lo) || d > double(hi)) return std::nullopt;
        // double(INT64_MAX) rounds up to 2^63, so the range test above lets 2^63 pass, and
        // converting that would overflow. -2^63 itself fits.
        if (d >= 9.2233720368547758e18 || d < -9.2233720368547758e18) return std::nullopt;
        return int64_t(d);
    }
    return std::nullopt;
}

std::optional<double> JsonNumber(const Json& value, double lo, double hi) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) return std::nullopt;
    return d;
}

std::string Printable(std::string_view text, size_t maxBytes) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::string piece;
        size_t n = 1;
        if (c >= 0x20 && c < 0x7F) {
            piece = char(c);
        } else if (size_t seq = c >= 0x80 ? Utf8Sequence(text, i) : 0) {
            piece.assign(text.substr(i, seq));
            n = seq;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            piece = hex;
        }
        // Tested before a piece is added, so a UTF-8 sequence or a \xNN is kept whole or left out.
        // The dots are not counted in maxBytes.
        if (out.size() + piece.size() > maxBytes) {
            out += "...";
            break;
        }
        out += piece;
        i += n;
    }
    return out;
}

std::string JsonExcerpt(const Json& value, size_t maxBytes) {
    // With the replace handler, dump() substitutes invalid UTF-8 inside strings instead of
    // throwing. The whole value is written out before it is cut.
    return Printable(value.dump(-1, ' ', false, Json::error_handler_t::replace), maxBytes);
}

}  // namespace engine
