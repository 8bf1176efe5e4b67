/*
 * Pins down the static tables that turn a joystick GUID into a controller kind, and a pad,
 * keyboard or mouse element into the name of its picture. Sampled rows check single answers, and
 * the size checks catch rows added or lost between the samples. The last test gathers the names
 * from both picture tables and compares them with a built asset bundle, so a picture must be
 * renamed in both places together.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/assets/AssetBundle.h"
#include "game/controllers/ControllerMapperLookupTable.h"

using namespace Korvane::Tessalon;
using T = ControllerMapperLookupTable;
using K = ControllerMapperTypesAndJoysticksEnum;
using E = ControllerMapperJoystickElementsIdentifiersEnum;
using M = ControllerMapperKeyboardOrMouseElementsIdentifiersEnum;

// The GUID is compared as exact text, so the DualShock 4 one in capitals matches nothing. An
// unmatched GUID gives the Xbox 360 kind rather than an error, and the caller gets no sign of it.
TEST(ControllerMapperLookupTable, KindFromGuidIsExactAndFallsBackToXbox360) {
    struct Case {
        const char* guid;
        K kind;
    } cases[] = {
        {"00000000-0000-0000-0000-000000000000", K::Unknown_Controller},
        {"d74a350e-fe8b-4e9e-bbcd-efff16d34115", K::Xbox_360_Controller},
        {"19002688-7406-4f4a-8340-8d25335406c8", K::Xbox_One_Controller},
        {"c3ad3cad-c7cf-4ca8-8c2e-e3df8d9960bb", K::Sony_DualShock_3},
        {"71dfe6c8-9e81-428f-a58e-c7e664b7fbed", K::Sony_DualShock_3},
        {"cd9718bf-a87a-44bc-8716-60a0def28a9f", K::Sony_DualShock_4},
        {"6d33fb97-9b0b-4100-a015-668acb50eeeb", K::_8BitDo_SF30Pro},
        {"7bf3154b-9db8-4d52-950f-cd0eed8a5819", K::Nintendo_Switch_Pro_Controller},
        {"CD9718BF-A87A-44BC-8716-60A0DEF28A9F", K::Xbox_360_Controller},  // case matters
        {"", K::Xbox_360_Controller},
        {"12345678-0000-0000-0000-000000000000", K::Xbox_360_Controller},
    };
    for (auto& c : cases) EXPECT_EQ(T::GetJoystickFromGuid(c.guid), c.kind) << c.guid;
    // A row added to the table would pass the cases above, so its size is checked as well.
    EXPECT_EQ(T::dictJoystickGUID().size(), 7u);
}

// An empty name means that there is no picture. An unknown controller borrows from several
// families, such as the 360 stick button and the SF30 Pro right shoulder, and has nothing for its
// left trigger.
TEST(ControllerMapperLookupTable, JoystickPictures) {
    struct Case {
        K kind;
        E element;
        const char* picture;
    } cases[] = {
        {K::Xbox_One_Controller, E::center1, "XboxOne_Windows"},
        {K::Unknown_Controller, E::left_trigger, ""},
        {K::Unknown_Controller, E::action_bottom_row_1, "circle-check"},
        {K::Unknown_Controller, E::action_bottom_row_2, "circle-x"},
        {K::Unknown_Controller, E::left_stick_button, "360_Left_Stick"},
        {K::Unknown_Controller, E::dpad_active, "XboxOne_Dpad_Active"},
        {K::Unknown_Controller, E::right_shoulder, "SF30Pro_R"},
        {K::Unknown_Controller, E::action_top_row_1, ""},
        {K::Xbox_360_Controller, E::center2, "360_Start"},
        {K::Sony_DualShock_3, E::action_top_row_2, "PS3_Triangle"},
        {K::Sony_DualShock_4, E::center1, "PS4_Share"},
        {K::Sony_DualShock_4, E::left_trigger, "PS4_L2"},
        {K::_8BitDo_SF30Pro, E::action_bottom_row_1, "SF30Pro_B"},
        {K::_8BitDo_SF30ProPlus, E::action_top_row_2, "SF30ProPlus_X"},
        {K::Nintendo_Switch_Pro_Controller, E::left_shoulder, "Switch_LB"},
        {K::Nintendo_Switch_Pro_Controller, E::center2, "Switch_Plus"},
        {K::Nintendo_Switch_Pro_Controller, E::dpad_right, "Switch_Dpad_Right"},
        {K::Keyboard, E::action_bottom_row_1, ""},
        {K::Steam_Controller, E::left_stick, ""},
        {K::Xbox_360_Controller, E::none, ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(T::GetAssetNameFromJoystickButtonIdentifier(c.kind, c.element), c.picture)
            << int(c.kind) << " " << int(c.element);
    // A kind added with fewer rows than the others fails here. The three elements tried have no
    // picture on any kind in the table.
    for (auto& [kind, rows] : T::dictJoystickElementIdentifiers()) {
        EXPECT_EQ(rows.size(), 24u) << int(kind);
        for (E missing : {E::action_bottom_row_3, E::action_top_row_3, E::center3})
            EXPECT_EQ(T::GetAssetNameFromJoystickButtonIdentifier(kind, missing), "");
    }
    EXPECT_EQ(T::dictJoystickElementIdentifiers().size(), 8u);
    // The casts start at -1, so a value below zero must also give the empty name instead of
    // throwing.
    for (int e = -1; e <= 26; ++e) EXPECT_EQ(T::GetAssetNameFromJoystickButtonIdentifier(K::Keyboard, E(e)), "");
}

TEST(ControllerMapperLookupTable, TemplateIdsAndKeymapCodes) {
    auto& t = T::dictMapGamepadTemplateElementIdWithJoystickElementsIdentifiers();
    // The ids sampled below would expose a shift by one: 11 is the left trigger and 12 already the
    // right shoulder, while the d-pad's right and left are 20 and 22.
    ASSERT_EQ(t.size(), 23u);
    EXPECT_EQ(t.at(0), E::left_stick_x);
    EXPECT_EQ(t.at(11), E::left_trigger);
    EXPECT_EQ(t.at(12), E::right_shoulder);
    EXPECT_EQ(t.at(16), E::center3);
    EXPECT_EQ(t.at(20), E::dpad_right);
    EXPECT_EQ(t.at(22), E::dpad_left);

    auto& codes = T::dictMapKeymapIdentifiersWithKeybordOrMouseElementCustom();
    // The digits sampled follow the letters and start at zero: K026 is Z, K027 is 0, K028 is 1 and
    // K036 is 9, which is 27 + 9.
    EXPECT_EQ(codes.size(), 59u);
    struct Case {
        const char* code;
        M element;
    } cases[] = {{"M000", M::MOUSE_MOVE_HORIZONTAL},
                 {"M002", M::MOUSE_WHEEL},
                 {"M003", M::MOUSE_LEFT_BUTTON},
                 {"M010", M::MOUSE_WHEEL_HORIZONTAL},
                 {"K001", M::KEY_A},
                 {"K026", M::KEY_Z},
                 {"K027", M::KEY_0},
                 {"K028", M::KEY_1},
                 {"K036", M::KEY_9},
                 {"K060", M::ESCAPE},
                 {"K117", M::MAJ},
                 {"K092", M::LEFT_ARROW},
                 {"K089", M::UP_ARROW}};
    for (auto& c : cases) EXPECT_EQ(codes.at(c.code), c.element) << c.code;
    // No keymap code leads to these five elements, although the next test expects pictures for
    // some of them, MOUSE_WHEEL_DOWN among them.
    for (M none : {M::MOUSE_MOVE, M::MOUSE_WHEEL_UP, M::MOUSE_WHEEL_DOWN, M::MOUSE_WHEEL_LEFT, M::MOUSE_WHEEL_RIGHT})
        for (auto& [code, m] : codes) EXPECT_NE(m, none) << code;
}

TEST(ControllerMapperLookupTable, KeyboardAndMousePictures) {
    EXPECT_EQ(T::dictKeybordOrMouseElementIdentifiers().size(), 64u);
    struct Case {
        M key;
        const char* picture;
    } cases[] = {{M::MOUSE_BTN_5, ""},
                 {M::NONE, ""},
                 {M::MOUSE_MOVE, "Keyboard_White_Mouse_Move"},
                 {M::MOUSE_WHEEL_DOWN, "Keyboard_White_Mouse_Wheel_Down"},
                 {M::MOUSE_WHEEL_RIGHT, "Keyboard_White_Mouse_Wheel_Right"},
                 {M::ESCAPE, "Keyboard_White_Esc"},
                 {M::ENTER, "Keyboard_White_Enter_Alt"},
                 {M::BACKSPACE, "Keyboard_White_Backspace_Alt"},
                 {M::MAJ, "Keyboard_White_Shift"},
                 {M::DOWN_ARROW, "Keyboard_White_Arrow_Down"},
                 {M::KEY_0, "Keyboard_White_0"},
                 {M::KEY_1, "Keyboard_White_1"},
                 {M::KEY_9, "Keyboard_White_9"},
                 {M::KEY_A, "Keyboard_White_A"},
                 {M::KEY_Z, "Keyboard_White_Z"}};
    // A picture's name cannot be built from the element's name: MAJ is drawn as Shift, and ENTER
    // uses the Alt picture.
    for (auto& c : cases) EXPECT_EQ(T::GetAssetNameFromKeyboardOrMouseButtonIdentifier(c.key), c.picture) << int(c.key);
}

TEST(ControllerMapperLookupTable, TheBuiltBundleHoldsEveryPictureTheTablesName) {
    const char* data = std::getenv("TESSALON_DATA_DIR");
    const std::string path = data ? std::string(data) + "/controller_prompts" : std::string();
    if (path.empty() || !std::filesystem::exists(path)) GTEST_SKIP() << "no built controller_prompts bundle";
    auto bundle = engine::AssetBundle::Open(path);
    ASSERT_TRUE(bundle);

    // A set, because a picture named by several rows must count once. The two body pictures go in
    // first, so the tables must bring 188 further names to reach the 190 expected below.
    std::set<std::string> names = {"controller-body-front", "controller-body-front-sn30"};
    for (auto& [kind, rows] : T::dictJoystickElementIdentifiers())
        for (auto& [element, picture] : rows)
            if (!picture.empty()) names.insert(picture);
    for (auto& [key, picture] : T::dictKeybordOrMouseElementIdentifiers())
        if (!picture.empty()) names.insert(picture);
    EXPECT_EQ(names.size(), 190u);
    // And the controls diagram's own: its top side, the shoulder housings, the glow of a lit element.
    names.insert({"controller-body-top", "controller-shoulder-front-left", "controller-shoulder-front-right",
                  "controller-glow"});
    // Each name is looked up here and the counts are compared afterwards; together they also
    // reject a picture in the bundle that nothing here names.
    for (const auto& name : names) {
        const auto* entry = bundle->FindEntry(name);
        ASSERT_TRUE(entry) << name;
        EXPECT_EQ(entry->kind, "image") << name;
        EXPECT_GT(entry->rect[2], 0) << name;
    }
    EXPECT_EQ(bundle->GetAllAssetNames().size(), names.size());
}
