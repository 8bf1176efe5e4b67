/*
 * Exercises the JSON helpers at their limits: parsing bounded by depth and size, number conversion
 * that gives an empty optional outside a range, and printing that escapes bytes which are not
 * valid text. A refused text yields a discarded value and an error string, and the cases check
 * both.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Json.h"

using namespace engine;

TEST(Json, ParseRefusesTooLongTooDeepAndOverflowingTextsWithoutQuotingThem) {
    struct Case {
        std::string text;
        JsonLimits limits;
        std::string error;
    } cases[] = {
        {std::string(100000, '[') + std::string(100000, ']'), {}, "nested deeper than 32"},
        {"{\"a\":[[[1]]]}", {.maxDepth = 3}, "nested deeper than 3"},
        {"[\"" + std::string(2000, 'x') + "\"]", {.maxBytes = 1000}, "longer than 1000 bytes"},
        {"[1e999]", {}, "a number beyond the range of a double"},
        {"[\"secret\xff\"]", {}, "parse error at line 1"},
        {"{\"" + std::string(5000, 'y') + "\" 1}", {}, "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::string error;
        EXPECT_TRUE(ParseJson(c.text, &error, c.limits).is_discarded());
        // Only part of each message is matched. The size bound below shows that an error does not
        // grow with its input, even for 200000 brackets.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.find("secret"), std::string::npos) << "the text is never quoted";
        EXPECT_EQ(error.find("yyyy"), std::string::npos);
        EXPECT_LT(error.size(), 200u);
    }
    // Brackets inside strings are no nesting; a document at the limit is read.
    EXPECT_EQ(ParseJson(R"({"a":"[[[[{{{{"})", nullptr, {.maxDepth = 1})["a"], "[[[[{{{{");
    // The escaped quote does not end the string, so the brackets after it are still text and the
    // depth stays 1.
    EXPECT_EQ(ParseJson(R"({"a":"\"[[["})", nullptr, {.maxDepth = 1})["a"], "\"[[[");
    // The limit is inclusive: three nested arrays pass with 3, while the object around three
    // arrays above is four deep and fails.
    EXPECT_EQ(ParseJson("[[[3]]]", nullptr, {.maxDepth = 3})[0][0][0], 3);
}

TEST(Json, NumbersAreConvertedOnlyWithinTheirRange) {
    const Json values = ParseJson(R"([3, -3, 3.0, 3.5, 1e300, -1e300, 18446744073709551615, 9223372036854775807,
                                      9.3e18, "3", true, null])");
    using I = std::optional<int64_t>;
    // Entry i belongs to values[i], so both tables must keep the order and length of the array.
    // 3.0 counts as whole and 3.5 does not; strings, booleans and null are never converted.
    const I small[] = {3,
                       -3,
                       3,
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       std::nullopt,
                       std::nullopt};
    // 9223372036854775807 is exactly the upper bound and passes; 18446744073709551615 and 9.3e18
    // lie above it.
    const I wide[] = {3,
                      -3,
                      3,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::numeric_limits<int64_t>::max(),
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt};
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i].dump());
        EXPECT_EQ(JsonInteger(values[i], -10, 10), small[i]);
        EXPECT_EQ(JsonInteger(values[i], std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()),
                  wide[i]);
    }
    EXPECT_EQ(JsonInt(values[1], 0, 10), std::nullopt);
    EXPECT_EQ(JsonNumber(values[3], 0, 4), 3.5);
    EXPECT_EQ(JsonNumber(values[4], 0, 4), std::nullopt);
    EXPECT_EQ(JsonFloat(values[4]), std::nullopt) << "1e300 is no float";
    EXPECT_EQ(JsonNumber(values[9]), std::nullopt);
}

TEST(Json, PrintableEscapesWhatIsNoTextAndCutsTheRest) {
    // The complete two-byte é is kept, while the last \xc3 starts a sequence that never continues
    // and is escaped.
    EXPECT_EQ(Printable("café\n\x01\xff\xc3"), "café\\x0A\\x01\\xFF\\xC3");
    EXPECT_EQ(Printable("\xed\xa0\x80"), "\\xED\\xA0\\x80") << "a surrogate is no UTF-8";
    EXPECT_EQ(Printable(std::string(100, 'a'), 10), "aaaaaaaaaa...");
    // The cut counts the dumped text: {"k":" takes 6 characters, six v fill the 12, and the dots
    // come on top.
    EXPECT_EQ(JsonExcerpt(Json{{"k", std::string(500, 'v')}}, 12), "{\"k\":\"vvvvvv...");
}
