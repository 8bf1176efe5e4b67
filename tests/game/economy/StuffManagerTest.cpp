// The customisation's data: the three saved strings for a new player and after a restore (exact text), the free
// pieces, prices and the exact-price purchase, the pieces on the frog, the gloves in a jump, the wipe, the loading
// events, and the colour slider's mapping and strip.
#include <cmath>

#include "StuffFixture.h"
#include "engine/core/Routine.h"

namespace Korvane::Tessalon::stufftest {
namespace {

using engine::Color;

// The hue conversion may round, so the colour channels get a small tolerance; alpha has to match
// exactly.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f && std::fabs(a.b - b.b) < 1e-5f && a.a == b.a;
}

// Spelled out in full instead of built with Items, so the text format itself is checked
// independently of the helper. The categories run from character to pants, and that order is part
// of the expectation.
const std::string kNewPlayerEquipment =
    R"({"items":[{"key":"character","value":"glidy"},{"key":"seat","value":"cloud"},)"
    R"({"key":"glasses","value":"no_glasses"},{"key":"hat","value":"no_hat"},{"key":"tatoo","value":"no_tatoo"},)"
    R"({"key":"wings","value":"no_wings"},{"key":"gloves","value":"no_gloves"},{"key":"pants","value":"no_pants"}]})";
// Colours are saved as slider positions in text form; position 0 is white.
const std::string kNewPlayerColors =
    R"({"items":[{"key":"character","value":"0"},{"key":"seat","value":"0"},{"key":"glasses","value":"0"},)"
    R"({"key":"hat","value":"0"},{"key":"tatoo","value":"0"},{"key":"wings","value":"0"},)"
    R"({"key":"gloves","value":"0"},{"key":"pants","value":"0"}]})";
// Catalogue order, with the capitalised words True and False. Of the 18 pieces in the catalogue 17
// are listed, because secret_hat is hidden.
const std::string kNewPlayerUnlocked = Items({{"glidy", "True"},
                                              {"cow", "False"},
                                              {"cloud", "True"},
                                              {"swim_ring", "False"},
                                              {"no_glasses", "True"},
                                              {"aviators", "False"},
                                              {"no_hat", "True"},
                                              {"beanie", "False"},
                                              {"crown", "False"},
                                              {"no_tatoo", "True"},
                                              {"tattoo_heart", "False"},
                                              {"no_wings", "True"},
                                              {"bat_wings", "False"},
                                              {"no_gloves", "True"},
                                              {"boxing_gloves", "False"},
                                              {"no_pants", "True"},
                                              {"kilt", "False"}});

TEST_F(StuffTest, ANewPlayerWearsTheFreePiecesInWhite) {
    // The negative star count keeps Start from writing a record.
    Start(-1);
    EXPECT_EQ(stuff->GetJsonEquipment(), kNewPlayerEquipment);
    EXPECT_EQ(stuff->GetJsonColors(), kNewPlayerColors);
    EXPECT_EQ(stuff->GetJsonUnlockedPieces(), kNewPlayerUnlocked) << "the hidden piece is left out";
    EXPECT_FALSE(stuff->GetItem("secret_hat"));
    // -1 stands for a piece the shop does not know, which keeps it apart from 0, the price of a
    // free piece.
    EXPECT_EQ(stuff->GetHowManyStarsToUnlockStuffItem("secret_hat"), -1);
    EXPECT_EQ(ColorSlider::GetColorFromSliderValue(0), Color::white());
    // Nothing drawn on the frog but its own cloud.
    for (const auto* sr : {&scene.characterSR, &scene.glassesSR, &scene.hatSR, &scene.tatooSR, &scene.wingsSR,
                           &scene.glovesSR, &scene.glovesMirrorSR, &scene.pantsSR})
        EXPECT_EQ(Drawn(*sr), "") << (*sr)->sceneObject()->name();
    // The default seat leaves the frog's own picture in place here; the bundle's "cloud" picture
    // appears only in the wipe test below.
    EXPECT_EQ(Drawn(scene.seatSR), "frog_cloud");
    EXPECT_EQ(reports, stuff->GetInitialLoadingEventsNumber()) << "every announced loading event is reported";
    // The fixed number catches a change that moves the announced and the reported count together,
    // which the comparison above would let through.
    EXPECT_EQ(reports, 15);
}

// Each case feeds three saved strings through a full start-up and compares what is written back.
// Saved entries come first in their saved order, and what has to be added follows in catalogue or
// category order.
TEST_F(StuffTest, SavedStringsAreRestoredAndWrittenBackAsThePartWritesThem) {
    // In the first case Cow with TRUE returns as cow with True, while beanie with maybe is
    // dropped. In the last case HAT with beanie loses to the earlier hat entry, and abc and nan
    // fall back to 0 for glasses and pants.
    struct Case {
        const char* what;
        // What the record holds before the start. Two blanks as colours count as missing, and then
        // the saved equipment is dropped too.
        std::string equipment, colors, unlocked;
        // Exact text expected afterwards. Locked pieces absent from a saved unlocked string are
        // not filled in, so the first case lists only saved and free pieces.
        std::string wantEquipment, wantColors, wantUnlocked;
    } cases[] = {
        {"free pieces stay unlocked, letter case is ignored, unknown keys are kept, other values change nothing",
         kNewPlayerEquipment, kNewPlayerColors,
         Items({{"glidy", "False"}, {"Cow", "TRUE"}, {"beanie", "maybe"}, {"old_piece", "True"}}), kNewPlayerEquipment,
         kNewPlayerColors,
         Items({{"glidy", "True"},
                {"cow", "True"},
                {"old_piece", "True"},
                {"cloud", "True"},
                {"no_glasses", "True"},
                {"no_hat", "True"},
                {"no_tatoo", "True"},
                {"no_wings", "True"},
                {"no_gloves", "True"},
                {"no_pants", "True"}})},
        {"an equipment string without its colours gives the defaults", Items({{"hat", "crown"}}), "  ",
         kNewPlayerUnlocked, kNewPlayerEquipment, kNewPlayerColors, kNewPlayerUnlocked},
        {"saved categories first, unknown ones and unreadable positions ignored, the others' defaults after",
         Items({{"hat", "Crown"}, {"elbows", "kilt"}, {"HAT", "beanie"}}),
         Items({{"hat", "12.5"}, {"glasses", "abc"}, {"wings", "300"}, {"pants", "nan"}}), kNewPlayerUnlocked,
         Items({{"hat", "crown"},
                {"character", "glidy"},
                {"seat", "cloud"},
                {"glasses", "no_glasses"},
                {"tatoo", "no_tatoo"},
                {"wings", "no_wings"},
                {"gloves", "no_gloves"},
                {"pants", "no_pants"}}),
         Items({{"hat", "12.5"},
                {"wings", "300"},
                {"character", "0"},
                {"seat", "0"},
                {"glasses", "0"},
                {"tatoo", "0"},
                {"gloves", "0"},
                {"pants", "0"}}),
         kNewPlayerUnlocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once before this body, so the loop tears down first
        // and sets up again. That gives each case a fresh scene and leaves the last one to the
        // framework's own TearDown.
        TearDown();
        SetUp();
        // Zero stars rather than -1, so a record is written for each case.
        Start(0, c.equipment, c.colors, c.unlocked);
        EXPECT_EQ(stuff->GetJsonEquipment(), c.wantEquipment);
        EXPECT_EQ(stuff->GetJsonColors(), c.wantColors);
        EXPECT_EQ(stuff->GetJsonUnlockedPieces(), c.wantUnlocked);
    }
    // The last case's hat is on the frog and on its tile, in the colour of position 12.5.
    EXPECT_EQ(Drawn(scene.hatSR), "crown");
    // Both sides come from the same mapping of 12.5, so they can be compared exactly; this also
    // shows the fraction survives the saved text.
    EXPECT_EQ(scene.hatSR->color, ColorSlider::GetColorFromSliderValue(12.5f));
    // The crown is worn although this case's unlocked string says False for it: restoring
    // equipment does not depend on the piece being unlocked.
    engine::Image* tile = stuff->GetCategoryEquipedObjectPanel(C::hat);
    ASSERT_TRUE(tile && tile->sprite);
    EXPECT_EQ(tile->sprite->name, "crown");
    EXPECT_EQ(tile->color, scene.hatSR->color);
}

TEST_F(StuffTest, APieceCostingExactlyTheWalletIsBoughtAndSaved) {
    // Ten stars: the beanie's exact price, and 40 short of the crown.
    Start(10);
    EXPECT_FALSE(stuff->IsStuffItemUnlockable("crown")) << "50 stars";
    // A refused purchase must leave both the wallet and the piece as they were, which the next two
    // checks confirm.
    EXPECT_FALSE(stuff->UnlockItem("crown"));
    EXPECT_EQ(stars->nbStars, 10);
    EXPECT_FALSE(stuff->IsUnlocked("crown"));
    EXPECT_FALSE(stuff->IsStuffItemUnlockable("no_hat")) << "already unlocked";
    // It costs 5, which the wallet of 10 could pay, so the refusal comes from the piece being
    // hidden and not from its price.
    EXPECT_FALSE(stuff->UnlockItem("secret_hat")) << "nothing the shop sells";

    EXPECT_TRUE(stuff->IsStuffItemUnlockable("beanie"));
    // The price equals the wallet, so a comparison that demanded more stars than the price would
    // fail here; 10 - 10 leaves 0.
    EXPECT_TRUE(stuff->UnlockItem("beanie"));
    EXPECT_EQ(stars->nbStars, 0);
    EXPECT_TRUE(stuff->IsUnlocked("beanie"));
    EXPECT_FALSE(stuff->IsStuffItemUnlockable("beanie"));
    // Gives the save a couple of frames to reach the disk before the file is read.
    Frames(2);
    std::optional<TessalonSavedGame> disk = OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->nbStars, 0);
    // Searches for the one entry, since the string also holds the rest of the catalogue.
    EXPECT_NE(disk->unlockedPiecesOfStuff.find(R"({"key":"beanie","value":"True"})"), std::string::npos);
}

TEST_F(StuffTest, EveryCategoryIsShownOnTheFrogBetweenItsLayers) {
    // No unlocked string is passed, yet the paid pieces are worn. Categories without a saved
    // colour, such as the seat, are expected in white.
    Start(0,
          Items({{"character", "cow"},
                 {"seat", "swim_ring"},
                 {"glasses", "aviators"},
                 {"hat", "beanie"},
                 {"tatoo", "tattoo_heart"},
                 {"wings", "bat_wings"},
                 {"gloves", "boxing_gloves"},
                 {"pants", "kilt"}}),
          Items({{"character", "5"}, {"hat", "125"}, {"gloves", "245"}, {"pants", "369"}}));
    // One piece per category gives nine renderers, because the gloves are drawn once for each
    // hand.
    const std::pair<const engine::Ref<engine::SpriteRenderer>*, const char*> worn[] = {
        {&scene.characterSR, "cow"},
        {&scene.seatSR, "swim_ring"},
        {&scene.glassesSR, "aviators"},
        {&scene.hatSR, "beanie"},
        {&scene.tatooSR, "tattoo_heart"},
        {&scene.wingsSR, "bat_wings"},
        {&scene.glovesSR, "boxing_gloves"},
        {&scene.glovesMirrorSR, "boxing_gloves"},
        {&scene.pantsSR, "kilt"}};
    for (const auto& [sr, key] : worn) EXPECT_EQ(Drawn(*sr), key);
    // From 5 upwards the hue in degrees is the position minus 5: 5 gives 0, red; 125 gives 120,
    // green; 245 gives 240, blue. The pants' 369 lies past the hues, in the black end.
    EXPECT_TRUE(Near(scene.characterSR->color, Color::red()));
    EXPECT_TRUE(Near(scene.hatSR->color, Color::green()));
    EXPECT_TRUE(Near(scene.glovesSR->color, Color{0, 0, 1, 1}));
    // Both hands have to carry the identical colour, so there is no tolerance here.
    EXPECT_EQ(scene.glovesMirrorSR->color, scene.glovesSR->color);
    EXPECT_TRUE(Near(scene.pantsSR->color, Color::black()));
    EXPECT_TRUE(Near(scene.seatSR->color, Color::white()));
    EXPECT_TRUE(scene.glovesMirrorSR->flipX && !scene.glovesSR->flipX) << "the right hand mirrors the left";

    // Back to front: wings, seat, body, character, belly, tattoo, details, pants, glasses, hat, gloves.
    const int order[] = {scene.wingsSR->sortingOrder(),
                         cloud->sortingOrder(),
                         frog->flyingfrogSR->sortingOrder(),
                         scene.characterSR->sortingOrder(),
                         frog->ventre_maskSR->sortingOrder(),
                         scene.tatooSR->sortingOrder(),
                         frog->ventre_maskSR->sceneObject()
                             ->FindChild("details")
                             ->GetComponent<engine::SpriteRenderer>()
                             ->sortingOrder(),
                         scene.pantsSR->sortingOrder(),
                         scene.glassesSR->sortingOrder(),
                         scene.hatSR->sortingOrder(),
                         scene.glovesSR->sortingOrder()};
    // Strictly less, so two neighbouring layers that share an order fail as well.
    for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(order[i - 1], order[i]) << i;

    // The jump lifts the belly: the torso's pieces and the eyes' layer go with it, the seat and gloves stay.
    engine::Transform& belly = frog->ventre_maskSR->sceneObject()->transform();
    // The frog stands at the origin in its normal size, so the belly's local 0.33 is also the
    // world height expected of whatever hangs below it.
    belly.SetLocalPosition({0, 0.33f, 0});
    for (const auto* sr :
         {&scene.characterSR, &scene.tatooSR, &scene.wingsSR, &scene.pantsSR, &scene.glassesSR, &scene.hatSR})
        EXPECT_FLOAT_EQ((*sr)->transform().position().y, 0.33f) << (*sr)->sceneObject()->name();
    EXPECT_FLOAT_EQ(frog->ventre_maskSR->sceneObject()->FindChild("details")->transform().position().y, 0.33f);
    // These follow the frog but not its belly, so lifting the belly leaves them at 0.
    for (const auto* sr : {&scene.seatSR, &scene.glovesSR, &scene.glovesMirrorSR})
        EXPECT_FLOAT_EQ((*sr)->transform().position().y, 0) << (*sr)->sceneObject()->name();
    // King size: the pieces grow with the frog.
    frog->sceneObject()->transform().SetLocalScale({1.5f, 1.5f, 1});
    EXPECT_FLOAT_EQ(scene.hatSR->transform().lossyScale().x, 1.5f);
    // The belly is still raised from the step above, so the frog's scale stretches that offset
    // too: 0.33 * 1.5 = 0.495.
    EXPECT_FLOAT_EQ(scene.hatSR->transform().position().y, 0.33f * 1.5f);
}

TEST_F(StuffTest, TheGlovesAreRaisedInAJumpAndComeDownOnLanding) {
    Start(0, Items({{"gloves", "boxing_gloves"}}), Items({{"gloves", "0"}}));
    // Swaps the picture for the one named after the worn key, boxing_gloves to
    // jumping_boxing_gloves, on both hands.
    stuff->SetJumpingEquipment();
    EXPECT_EQ(Drawn(scene.glovesSR), "jumping_boxing_gloves");
    EXPECT_EQ(Drawn(scene.glovesMirrorSR), "jumping_boxing_gloves");
    stuff->UnsetJumpingEquipment();
    EXPECT_EQ(Drawn(scene.glovesSR), "boxing_gloves");
    EXPECT_EQ(Drawn(scene.glovesMirrorSR), "boxing_gloves");

    // Bare hands switch pictures too, and draw neither.
    stuff->equipment.Set(C::gloves, "no_gloves");
    stuff->SetEquipmentOfCategoryInScene(C::gloves);
    stuff->SetJumpingEquipment();
    ASSERT_TRUE(scene.glovesSR->sprite);
    // Reads the sprite directly, because Drawn would return an empty name for a disabled renderer
    // and hide whether the picture was switched.
    EXPECT_EQ(scene.glovesSR->sprite->name, "jumping_no_gloves");
    EXPECT_FALSE(scene.glovesSR->enabled());
    stuff->UnsetJumpingEquipment();
    EXPECT_EQ(scene.glovesSR->sprite->name, "no_gloves");

    // No gloves entry at all: nothing changes.
    stuff->equipment.Clear();
    stuff->SetJumpingEquipment();
    EXPECT_EQ(scene.glovesSR->sprite->name, "no_gloves");
}

TEST_F(StuffTest, WipingTheSavedGameLeavesTheFreePiecesOnTheFrogAndTheTiles) {
    Start(100, Items({{"hat", "crown"}, {"gloves", "boxing_gloves"}}), Items({{"hat", "200"}}),
          Items({{"crown", "True"}, {"boxing_gloves", "True"}}));
    // Makes sure the crown was drawn beforehand; otherwise the empty name expected after the wipe
    // would prove nothing.
    ASSERT_EQ(Drawn(scene.hatSR), "crown");
    // The wipe is a routine that runs over frames, so it is started on the saved game manager and
    // given three frames before anything is checked.
    saved->StartRoutine("ClearSavedGame", saved->ClearSavedGame());
    Frames(3);
    EXPECT_EQ(stuff->GetJsonEquipment(), kNewPlayerEquipment);
    EXPECT_EQ(stuff->GetJsonColors(), kNewPlayerColors);
    EXPECT_EQ(stuff->GetJsonUnlockedPieces(), kNewPlayerUnlocked);
    EXPECT_EQ(Drawn(scene.hatSR), "");
    EXPECT_EQ(Drawn(scene.glovesSR), "");
    // Resetting puts the bundle's own picture on the seat, whereas a new player's start leaves
    // frog_cloud there.
    EXPECT_EQ(Drawn(scene.seatSR), "cloud");
    // The tile shows the picture of the empty choice even though the frog draws nothing for it.
    EXPECT_EQ(stuff->GetCategoryEquipedObjectPanel(C::hat)->sprite->name, "no_hat");
    // The hat's saved position was 200, so white shows that the tile's colour was reset along with
    // its picture.
    EXPECT_EQ(stuff->GetCategoryEquipedObjectPanel(C::hat)->color, Color::white());
}

TEST_F(StuffTest, WithoutTheStuffBundleTheGameStartsWithNothingToWear) {
    // Capturing begins before the start-ups, so that what they log is caught.
    engine::Log::StartCapture();
    // Start is not used here because it would write and open a bundle; the start-ups are run by
    // hand instead.
    assets->assetsBundles.erase(AssetsBundlesEnum::stuff);
    saved = StartSavedGame();
    stuff->SetEnabled(true);
    Frames(5);
    // Ends the capture before the first assertion, so a failure that leaves the test early does
    // not leave capturing on.
    const auto lines = engine::Log::StopCapture();
    // A missing bundle must still let the manager finish, or whatever waits for it would never go
    // on.
    ASSERT_TRUE(stuff->isInitialized);
    EXPECT_EQ(stuff->allPieces.size(), 0u);
    EXPECT_TRUE(stuff->allCategoriesMainPanels.empty()) << "no tile without pieces";
    bool logged = false;
    // One line containing this text is enough; the wording around it is left open.
    for (const auto& l : lines) logged = logged || l.text.find("Korvane.Tessalon") != std::string::npos;
    EXPECT_TRUE(logged);
}

// The table checks both ends and the six main hues between them, 60 positions apart: 65 is hue 60,
// yellow, and 305 is hue 300, magenta. At 365 the circle would be back at red, but black begins
// there. Positions off the scale, such as -3 and 1000, take the colour of the nearer end.
TEST(ColorSliderMapping, PositionsGiveWhiteTheHuesThenBlack) {
    struct Case {
        float position;
        Color color;
    } cases[] = {
        {0, Color::white()},   {4, Color::white()},   {5, Color::red()},    {65, {1, 1, 0, 1}},
        {125, Color::green()}, {185, {0, 1, 1, 1}},   {245, {0, 0, 1, 1}},  {305, {1, 0, 1, 1}},
        {365, Color::black()}, {369, Color::black()}, {-3, Color::white()}, {1000, Color::black()},
    };
    for (const Case& c : cases) {
        const Color got = ColorSlider::GetColorFromSliderValue(c.position);
        EXPECT_NEAR(got.r, c.color.r, 1e-5f) << c.position;
        EXPECT_NEAR(got.g, c.color.g, 1e-5f) << c.position;
        EXPECT_NEAR(got.b, c.color.b, 1e-5f) << c.position;
        EXPECT_EQ(got.a, 1) << c.position;
    }
    // Just below red, the hue comes round from the top of the circle: red with a touch of blue.
    const Color wrapped = ColorSlider::GetColorFromSliderValue(4.5f);
    EXPECT_EQ(wrapped.r, 1);
    EXPECT_EQ(wrapped.g, 0);
    EXPECT_GT(wrapped.b, 0);
    EXPECT_LT(wrapped.b, 0.02f);
}

TEST(ColorSliderMapping, EachPixelOfTheStripIsItsPositionsColour) {
    // These tests have no fixture, so they open a scene for the component themselves and reset it
    // at the end.
    testsupport::StartHeadlessScene();
    auto* slider = engine::SceneObject::Create("slider")->AddComponent<ColorSlider>();
    std::shared_ptr<engine::Texture> strip = slider->ColorStrip(ColorSlider::kDensity);
    // One pixel for each whole position from 0 to 369.
    ASSERT_EQ(strip->width(), 370);
    ASSERT_EQ(strip->height(), 1);
    for (int p = 0; p < 370; ++p) {
        const Color want = ColorSlider::GetColorFromSliderValue(float(p));
        const Color got = strip->GetPixel(p, 0);
        // One step of an 8-bit channel is allowed, since a stored pixel may be rounded.
        EXPECT_NEAR(got.r, want.r, 1.0f / 255) << p;
        EXPECT_NEAR(got.g, want.g, 1.0f / 255) << p;
        EXPECT_NEAR(got.b, want.b, 1.0f / 255) << p;
    }
    engine::Scene::Reset();
}

TEST(ColorSliderMapping, TheHandleAndThePreviewFollowTheSlider) {
    testsupport::StartHeadlessScene();
    engine::SceneObject* obj = engine::SceneObject::Create("colorSlider");
    // Inactive while it is put together, so the colour slider does not start before its fields are
    // set.
    obj->SetActive(false);
    auto* slider = obj->AddComponent<engine::Slider>();
    // Has to reach 369, or the black end set further down could not be reached.
    slider->SetMaxValue(369);
    auto* handle = engine::SceneObject::Create("handle", obj)->AddComponent<engine::Image>();
    auto* bg = engine::SceneObject::Create("bg", obj)->AddComponent<engine::Image>();
    // Created outside the slider's object, so it gets its colour only through the field assigned
    // below.
    auto* preview = engine::SceneObject::Create("preview")->AddComponent<engine::Image>();
    auto* colors = obj->AddComponent<ColorSlider>();
    colors->slider = slider;
    colors->sliderHandle = handle;
    colors->sliderBg = bg;
    colors->uiImgStuffToEquipVisual = preview;
    slider->SetValue(125);  // before it starts
    obj->SetActive(true);
    // The value was set while the object was inactive, so the green must come from the start-up
    // reading the current position and not from a change event.
    EXPECT_TRUE(Near(preview->color, Color::green())) << "applied once when it starts";
    ASSERT_TRUE(bg->sprite);
    EXPECT_EQ(bg->sprite->texture->width(), 370);
    // Now the slider is running, and the change alone has to recolour both the handle and the
    // preview.
    slider->SetValue(369);
    EXPECT_EQ(handle->color, Color::black());
    EXPECT_EQ(preview->color, Color::black());
    engine::Scene::Reset();
}

}  // namespace
}  // namespace Korvane::Tessalon::stufftest
