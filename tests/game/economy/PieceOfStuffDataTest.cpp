// The equipment catalogue read from the stuff bundle: a forged one gives nothing or its good entries, never a crash
// or a number cast out of range.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/economy/PieceOfStuffData.h"

namespace Korvane::Tessalon {
namespace {

// The one valid entry. Every bad entry below departs from this shape in a single field, or is not
// an object at all.
const std::string kGood = R"({"key":"cow","category":0,"name":"Cow","description":"Moo","cost":12,"visible":true})";

TEST(PieceOfStuffDataTest, ForgedCataloguesAreRefusedOrLoseOnlyTheirBadEntries) {
    // Capturing starts before the first parse, because the messages about depth and length are
    // looked up afterwards.
    engine::Log::StartCapture();
    // Four ways to lose the whole catalogue: items that is not a list, text that is not JSON,
    // 100000 nested brackets, and a well-formed list padded with spaces beyond kMaxBytes.
    for (const std::string& text :
         {std::string("{\"items\": 3}"), std::string("not json"), std::string(100000, '[') + std::string(100000, ']'),
          "{\"items\": [" + std::string(PieceOfStuffData::kMaxBytes, ' ') + "]}"}) {
        SCOPED_TRACE(text.substr(0, 20));
        EXPECT_FALSE(PieceOfStuffData::FromJson(text));
    }
    EXPECT_TRUE(engine::Log::CapturedContains("nested deeper than 8"));
    EXPECT_TRUE(engine::Log::CapturedContains("longer than"));

    // The numbers cover separate checks: 1e300 does not fit an int, and casting it would be
    // undefined behaviour, 0.5 is not whole, 99 is no known category and -1 is a negative cost.
    const std::string bad[] = {R"({"key":"a","category":1e300,"name":"A","description":"","cost":1,"visible":true})",
                               R"({"key":"b","category":0,"name":"B","description":"","cost":1e300,"visible":true})",
                               R"({"key":"c","category":0.5,"name":"C","description":"","cost":1,"visible":true})",
                               R"({"key":"d","category":99,"name":"D","description":"","cost":1,"visible":true})",
                               R"({"key":"e","category":0,"name":"E","description":"","cost":-1,"visible":true})",
                               R"({"key":"f","category":0,"name":"F","description":"","cost":1,"visible":1})",
                               R"({"key":7,"category":0,"name":"G","description":"","cost":1,"visible":true})",
                               R"([1, 2])"};
    std::string items = kGood;
    for (const std::string& b : bad) items += "," + b;
    std::optional<PieceOfStuffData> data = PieceOfStuffData::FromJson("{\"items\": [" + items + "]}");
    ASSERT_TRUE(data);
    // Refusal is per entry: nine go in, eight are dropped and the cow stays.
    ASSERT_EQ(data->items.size(), 1u);
    EXPECT_EQ(data->items[0].key, "cow");
    EXPECT_EQ(data->items[0].cost, 12);
    int lines = 0;
    // Each comparison adds 0 or 1, so this counts the captured lines that mention skipping.
    for (const engine::Log::Line& l : engine::Log::Captured()) lines += l.text.find("skips") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line for every bad entry";
    EXPECT_TRUE(engine::Log::CapturedContains("skips 8 entries of the equipment catalogue"));
    engine::Log::StopCapture();
}

}  // namespace
}  // namespace Korvane::Tessalon
