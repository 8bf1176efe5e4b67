// The built stuff bundle: both catalogues agree, every piece has its pictures, and each picture drawn at the
// frog body's own transform lands on the part of the frog it dresses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/core/base/StuffCategoryEnum.h"

namespace Korvane::Tessalon {
namespace {

using C = StuffCategoryEnum;
using json = nlohmann::json;

class StuffBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* data = std::getenv("TESSALON_DATA_DIR");
        if (!data || !*data || !std::filesystem::exists(std::filesystem::path(data) / "stuffbundle"))
            GTEST_SKIP() << "needs the built bundles (TESSALON_DATA_DIR)";
        engine::Log::quiet = true;
        stuff = engine::AssetBundle::Open((std::filesystem::path(data) / "stuffbundle").string());
        sprites = engine::AssetBundle::Open((std::filesystem::path(data) / "spritesbundle").string());
        ASSERT_TRUE(stuff && sprites);
    }

    json Catalogue(const std::string& lang) {
        auto text = stuff->LoadAsset<engine::TextAsset>(lang);
        EXPECT_TRUE(text) << lang;
        return text ? json::parse(text->text) : json();
    }

    std::shared_ptr<engine::AssetBundle> stuff, sprites;
};

bool Contains(const engine::Rect& r, engine::Vector2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// A point of the frog's drawing (its 256-unit art space) in world units from the frog's origin at scale 1:
// the art is framed by 0.94 about (128, 134) into a 512-pixel picture at 140 pixels per unit.
engine::Vector2 FrogPoint(float x, float y) {
    const float px = 2 * (128 + 0.94f * (x - 128)), py = 2 * (130 + 0.94f * (y - 134));
    return {(px - 256) / 140, (256 - py) / 140};
}

TEST_F(StuffBundleTest, BothCataloguesListTheSamePiecesWithEveryPicture) {
    const json fr = Catalogue("fr"), en = Catalogue("en");
    ASSERT_TRUE(fr.contains("items") && en.contains("items"));
    ASSERT_EQ(fr["items"].size(), en["items"].size());
    const std::map<std::string, C> defaults = {
        {"glidy", C::character}, {"cloud", C::seat},     {"no_glasses", C::glasses}, {"no_hat", C::hat},
        {"no_tatoo", C::tatoo},  {"no_wings", C::wings}, {"no_gloves", C::gloves},   {"no_pants", C::pants}};
    std::map<int, int> toBuy;
    std::set<std::string> keys;
    for (size_t i = 0; i < en["items"].size(); ++i) {
        const json& e = en["items"][i];
        const json& f = fr["items"][i];
        const std::string key = e.at("key");
        SCOPED_TRACE(key);
        EXPECT_EQ(f.at("key"), key) << "same pieces in the same order";
        EXPECT_EQ(f.at("category"), e.at("category"));
        EXPECT_EQ(f.at("cost"), e.at("cost"));
        EXPECT_EQ(f.at("visible"), e.at("visible"));
        EXPECT_TRUE(keys.insert(key).second) << "listed once";
        for (const json* item : {&e, &f}) {
            EXPECT_FALSE(item->at("name").get<std::string>().empty());
            EXPECT_FALSE(item->at("description").get<std::string>().empty());
            EXPECT_TRUE(item->at("cost").is_number_integer());
        }
        const int category = e.at("category");
        ASSERT_GE(category, 0);
        ASSERT_LE(category, 7);
        if (auto d = defaults.find(key); d != defaults.end()) {
            EXPECT_EQ(category, int(d->second));
            EXPECT_TRUE(e.at("visible").get<bool>());
        } else {
            EXPECT_GT(e.at("cost").get<int>(), 0);
            ++toBuy[category];
        }
        if (!e.at("visible").get<bool>()) continue;
        EXPECT_TRUE(stuff->LoadAsset<engine::Sprite>(key)) << "picture named by the key";
        if (category == int(C::gloves)) {
            EXPECT_TRUE(stuff->LoadAsset<engine::Sprite>("jumping_" + key)) << "the gloves in the jump";
        }
    }
    for (const auto& [key, category] : defaults) EXPECT_TRUE(keys.count(key)) << key;
    for (int c = 0; c < 8; ++c) EXPECT_GE(toBuy[c], 5) << "pieces to buy in category " << c;
}

TEST_F(StuffBundleTest, EachPieceLandsOnItsPartOfTheFrog) {
    auto body = sprites->LoadAsset<engine::Sprite>("flyingfrog");
    ASSERT_TRUE(body);
    const engine::Rect frog = body->bounds();
    // What each category covers, as points of the frog's art every piece of it must reach.
    const std::map<C, std::vector<engine::Vector2>> marks = {
        {C::character, {FrogPoint(128, 150), FrogPoint(80, 150), FrogPoint(176, 150)}},  // the torso
        {C::seat, {FrogPoint(128, 215), FrogPoint(60, 210), FrogPoint(196, 210)}},       // under the frog
        {C::glasses, {FrogPoint(97, 90), FrogPoint(159, 90)}},                           // both eyes
        {C::hat, {FrogPoint(128, 62)}},                                                  // the head top
        {C::tatoo, {FrogPoint(128, 187)}},                                               // the belly
        {C::wings, {FrogPoint(128, 130), FrogPoint(40, 100), FrogPoint(216, 100)}},      // behind, spread
        {C::gloves, {FrogPoint(58, 199)}},                                               // the left hand
        {C::pants, {FrogPoint(128, 205), FrogPoint(100, 205), FrogPoint(156, 205)}},     // the lower body
    };
    const engine::Vector2 raisedFist = FrogPoint(50, 54);

    int checked = 0;
    const json en = Catalogue("en");
    for (const json& item : en["items"]) {
        const std::string key = item.at("key");
        if (key == "glidy" || key.rfind("no_", 0) == 0) continue;  // shown on the screens only
        SCOPED_TRACE(key);
        auto sprite = stuff->LoadAsset<engine::Sprite>(key);
        ASSERT_TRUE(sprite);
        const engine::Rect r = sprite->bounds();
        for (engine::Vector2 p : marks.at(C(item.at("category").get<int>())))
            EXPECT_TRUE(Contains(r, p)) << "misses (" << p.x << ", " << p.y << ")";
        EXPECT_LE(r.width, frog.width + 0.01f) << "no bigger than the frog's own picture";
        EXPECT_LE(r.height, frog.height + 0.01f);
        if (C(item.at("category").get<int>()) == C::gloves) {
            auto jump = stuff->LoadAsset<engine::Sprite>("jumping_" + key);
            ASSERT_TRUE(jump);
            EXPECT_TRUE(Contains(jump->bounds(), raisedFist)) << "the jumping glove is on the raised fist";
            EXPECT_FALSE(Contains(jump->bounds(), FrogPoint(58, 199))) << "and not on the hand in flight";
            // The right hand is the left one mirrored about the frog's centre line: the pivot sits on it.
            EXPECT_LT(r.x + r.width, 0) << "the left glove stays left of the centre line";
        }
        ++checked;
    }
    EXPECT_GE(checked, 40);
}

}  // namespace
}  // namespace Korvane::Tessalon
