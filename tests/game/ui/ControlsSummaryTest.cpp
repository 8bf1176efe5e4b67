// The controls panel's table reads the player's live maps: the shipped bindings, then a remap at once.
#include "engine/input/ElementIdentifiers.h"
#include "game/ui/ControlsSummary.h"
#include "tests/engine/input/InputFixture.h"

namespace Korvane::Tessalon {
namespace {

using engine::ControllerType;
using Summary = ControlsSummary;

TEST_F(InputFixture, TheControlsTableShowsTheBindingsOfEachKindOfControllerAndFollowsARemap) {
    const std::vector<ControllerType> keys = {ControllerType::Keyboard, ControllerType::Mouse};
    EXPECT_EQ(Summary::Bindings("Fire", {ControllerType::Joystick}), "Right Trigger");
    // One call covers several controllers and joins their bindings with a slash, here in the order
    // of the list.
    EXPECT_EQ(Summary::Bindings("Fire", keys), "Space / Left Click") << "the mouse's long names are cut";
    EXPECT_EQ(Summary::Bindings("Weapon1", {ControllerType::Joystick}), "") << "no pad button for it";
    EXPECT_EQ(Summary::Bindings("No such action", keys), "");
    // An unknown action gives the same empty text as an unbound one, so a misspelt name in the
    // table would show as a blank cell. This loop catches it.
    for (const std::string& action : Summary::Actions())
        EXPECT_NE(im.GetAction(action), nullptr) << action << " is not an action of the bindings";

    engine::ControllerMap* kb = player->GetMap(ControllerType::Keyboard, "Default");
    ASSERT_NE(kb, nullptr);
    // A copy: the live map does not change until the edited element is handed back, and the fields
    // not set below keep their values.
    engine::ActionElementMap k = *kb->GetFirstButtonMapWithAction(im.GetAction("Fire")->id);
    const engine::ElementIdentifier* id = engine::ElementIdentifiers::FindByName(ControllerType::Keyboard, "K");
    ASSERT_NE(id, nullptr);
    // The id, name and key code must all describe the same key.
    k.elementIdentifierId = id->id;
    k.elementIdentifierName = id->name;
    k.keyCode = id->keyCode;
    kb->ReplaceOrCreateElementMap(k);
    // Space is gone, so the element was replaced and not added, and the mouse's part is untouched.
    EXPECT_EQ(Summary::Bindings("Fire", keys), "K / Left Click");
}

}  // namespace
}  // namespace Korvane::Tessalon
