/*
 * Feeds keys, mouse buttons and virtual SDL pads into the input manager and checks what the player
 * reports for named actions. Raw state set inside a frame passes through the controller maps and
 * comes out as button edges, held states and axis values, so a test has to run a frame between a
 * change and its check. Key and Pad run that frame themselves, while SetKey and
 * SetVirtualPadElement leave it to the caller. The binding tests write a bindings file or a stored
 * preference, start the manager again and press keys to see which bindings took effect. A restart
 * fetches the player anew, so map pointers taken before it are not used afterwards.
 */
#include <fstream>

#include "InputFixture.h"
#include "engine/input/ElementIdentifiers.h"
#include "engine/input/GamepadTemplate.h"
#include "engine/input/HardwareTypes.h"

using namespace engine;

namespace {
constexpr int kA = 4, kB = 5, kLeftX = 0, kLeftY = 1, kRightTrigger = 13;  // template ids
// The underscore keeps the keyboard's A apart from kA, the pad element above.
constexpr KeyCode kD = 'd', kA_ = 'a', kSpace = ' ', kK = 'k';
}  // namespace

// The four sources share one sequence because an action must behave the same whatever feeds it.
// Each set callback runs exactly one frame, so the down or up edge is visible right after it and
// must be gone after the plain Step that follows.
TEST_F(InputFixture, ButtonIsDownHeldThenUpAcrossFrames) {
    Controller* pad = im.AttachVirtualPad("ps4");
    ASSERT_NE(pad, nullptr);
    struct Source {
        const char* what;
        const char* action;
        std::function<void(bool)> set;
    } sources[] = {
        {"key", "Fire", [&](bool d) { Key(kSpace, d); }},
        {"mouse", "Fire", [&](bool d) { Step([&] { Input::SetMouseButton(0, d); }); }},
        {"pad button", "Jump", [&](bool d) { Pad(pad, kA, d ? 1.0f : 0.0f); }},
        {"pad trigger", "Fire", [&](bool d) { Pad(pad, kRightTrigger, d ? 1.0f : 0.0f); }},
    };
    for (auto& s : sources) {
        SCOPED_TRACE(s.what);
        s.set(true);
        EXPECT_TRUE(player->GetButtonDown(s.action));
        EXPECT_TRUE(player->GetButton(s.action));
        Step();
        EXPECT_FALSE(player->GetButtonDown(s.action));
        EXPECT_TRUE(player->GetButton(s.action));
        // The release has to reach zero before the next source runs: three of the four drive Fire,
        // and a source left held would hide the next one's down edge.
        s.set(false);
        EXPECT_TRUE(player->GetButtonUp(s.action));
        EXPECT_FALSE(player->GetButton(s.action));
        Step();
        EXPECT_FALSE(player->GetButtonUp(s.action));
    }
    // An unknown action name reads as not pressed and does not fail.
    EXPECT_FALSE(player->GetButton("No Such Action"));
}

// The filtered and raw axes add the strongest push on the positive side to the strongest on the
// negative side. A stick at 0.6 filters to 0.5, which fits a dead zone of 0.2: (0.6 - 0.2) / (1 -
// 0.2). With A held as well, the filtered value is -1 + 0.5 = -0.5 and the raw one -1 + 0.6 =
// -0.4.
TEST_F(InputFixture, AxesCombineByStrongestPushPerSideWithDeadZones) {
    Controller* pad = im.AttachVirtualPad("xbox360");
    struct Case {
        std::vector<KeyCode> keys;
        float stick;
        float axis, raw;
    } cases[] = {
        {{kD}, 0, 1, 1},
        {{kA_}, 0, -1, -1},
        {{kA_, kD}, 0, 0, 0},    // opposite keys cancel
        {{}, 0.1f, 0, 0.1f},     // inside the dead zone
        {{}, 0.6f, 0.5f, 0.6f},  // rescaled past the dead zone
        {{}, -1, -1, -1},
        {{kD}, 0.6f, 1, 1},  // same side: the stronger, never past 1
        {{kD}, -1, 0, 0},    // opposite sides
        {{kA_}, 0.6f, -0.5f, -0.4f},
    };
    for (auto& c : cases) {
        // Keys and stick change within the same frame, so the axis is read with both in place. The
        // keys are released after the checks, but the stick needs no reset because the next case
        // writes its own value.
        Step([&] {
            for (KeyCode k : c.keys) Input::SetKey(k, true);
            im.SetVirtualPadElement(pad, kLeftX, c.stick);
        });
        EXPECT_NEAR(player->GetAxis("Move Horizontal"), c.axis, 1e-3) << c.keys.size() << " keys, stick " << c.stick;
        EXPECT_NEAR(player->GetAxisRaw("Move Horizontal"), c.raw, 1e-3);
        Step([&] {
            for (KeyCode k : c.keys) Input::SetKey(k, false);
        });
    }
    // Pushing the stick up moves up although SDL counts y downwards.
    Pad(pad, kLeftY, 1);
    EXPECT_NEAR(player->GetAxis("Move Vertical"), 1, 1e-3);
    EXPECT_TRUE(player->GetButton("Move Vertical"));
    // The stick goes from full up to full down in one frame, and the negative side must still
    // report a fresh press without a stop at the centre.
    Pad(pad, kLeftY, -1);
    EXPECT_TRUE(player->GetNegativeButtonDown("Move Vertical"));
    // The lookup by action id must agree with the lookups by name.
    EXPECT_TRUE(player->GetButtonOrNegativeButton(im.GetAction("Move Vertical")->id));
    // A lightly pulled trigger does not fire.
    Pad(pad, kRightTrigger, 0.3f);
    // The pull of 0.3 stays under the level at which an axis counts as a pressed button; the first
    // test shows that a full pull fires.
    EXPECT_FALSE(player->GetButton("Fire"));
}

// Moves Fire from Space to K, saves, restarts and checks both keys, then restores the defaults and
// goes through the same round trip again.
TEST_F(InputFixture, RemappedBindingSurvivesARestartAndDefaultsComeBack) {
    ControllerMap* kb = player->GetMap(ControllerType::Keyboard, "Default");
    ASSERT_NE(kb, nullptr);
    // Leaving out the layout finds the very same map object as naming the player's layout, so an
    // edit through kb changes the map in use.
    EXPECT_EQ(player->GetMap(ControllerType::Keyboard, "Default", "Player1"), kb);
    const InputAction* fire = im.GetAction("Fire");
    const ActionElementMap* space = kb->GetFirstButtonMapWithAction(fire->id);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->elementIdentifierName, "Space");
    // The lookup returns a pointer to const, so the change is made on a copy and handed back. The
    // copy keeps the action and the other settings of the Space binding.
    ActionElementMap k = *space;
    const ElementIdentifier* id = ElementIdentifiers::FindByKeyCode(kK);
    // Id, name and key code describe one key and are changed together; updating just some of them
    // would leave a binding that names one key and listens to another.
    k.elementIdentifierId = id->id;
    k.elementIdentifierName = id->name;
    k.keyCode = id->keyCode;
    kb->ReplaceOrCreateElementMap(k);
    // Puts the edited maps into the preferences, which Restart then writes to disk and reads back.
    im.SaveUserMaps();

    Restart();
    Key(kK, true);
    EXPECT_TRUE(player->GetButtonDown("Fire"));
    // K is released before Space is pressed, so a Fire seen after that could come from Space
    // alone.
    Key(kK, false);
    Key(kSpace, true);
    EXPECT_FALSE(player->GetButton("Fire"));
    Key(kSpace, false);
    // Other controllers and categories kept their defaults.
    EXPECT_NE(player->GetMap(ControllerType::Keyboard, "UI"), nullptr);
    // The mouse has a Fire binding of its own, which a change to the keyboard map must leave
    // alone.
    EXPECT_NE(player->GetMap(ControllerType::Mouse, "Default")->GetFirstButtonMapWithAction(im.GetAction("Fire")->id),
              nullptr);

    im.RestoreDefaultMaps(*player);
    // Saving after the restore makes the next restart prove that the defaults were stored, not
    // just put back in memory.
    im.SaveUserMaps();
    Restart();
    Key(kSpace, true);
    EXPECT_TRUE(player->GetButtonDown("Fire"));
}

TEST_F(InputFixture, UnpluggedPadLeavesNothingHeld) {
    std::vector<std::string> events;
    // Both handlers capture the local events list by reference, and the manager outlives this test
    // body. They are removed below because TearDown shuts the manager down after the list is gone.
    int on = im.controllerConnected.Add([&](auto& a) { events.push_back("+" + a.name); });
    int off = im.controllerDisconnected.Add([&](auto& a) { events.push_back("-" + a.name); });
    Controller* pad = im.AttachVirtualPad("switch");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(player->joystickCount(), 1);
    // Sets the stick without running a frame; the Pad call below runs one that delivers stick and
    // button together.
    im.SetVirtualPadElement(pad, kLeftX, 1);
    Pad(pad, kA, 1);
    EXPECT_TRUE(player->GetButton("Jump"));
    EXPECT_EQ(player->GetLastActiveController(), pad);

    im.DetachVirtualPad(pad);  // mid-frame, as a hot-unplug event would
    // No frame runs between the detach and these checks, so detaching must itself release the
    // button, centre the axis and forget the last active controller. The up edge belongs to the
    // current frame and ends with the next Step.
    EXPECT_FALSE(player->GetButton("Jump"));
    EXPECT_TRUE(player->GetButtonUp("Jump"));
    EXPECT_EQ(player->GetAxis("Move Horizontal"), 0);
    EXPECT_EQ(player->joystickCount(), 0);
    EXPECT_EQ(player->GetLastActiveController(), nullptr);
    Step();
    EXPECT_FALSE(player->GetButton("Jump"));
    EXPECT_FALSE(player->GetButtonUp("Jump"));
    EXPECT_EQ(events, (std::vector<std::string>{"+Nintendo Switch Pro Controller", "-Nintendo Switch Pro Controller"}));
    im.controllerConnected.Remove(on);
    im.controllerDisconnected.Remove(off);

    Key(kSpace, true);
    EXPECT_EQ(player->GetLastActiveController(), im.keyboard());
}

// The SDL type alone does not settle the result. The PS3 type gives two different identifiers
// depending on vendor and product, while two rows with the same vendor but different types give
// the same one. Types without an entry of their own end at kUnknown.
TEST_F(InputFixture, HardwareTypeIdentifiersFromWhatSdlReports) {
    struct Case {
        int type;
        uint16_t vendor, product;
        const char* guid;
    } cases[] = {
        {SDL_CONTROLLER_TYPE_XBOX360, 0x045e, 0x028e, HardwareTypes::kXbox360},
        {SDL_CONTROLLER_TYPE_XBOXONE, 0x045e, 0x0b12, HardwareTypes::kXboxOne},
        {SDL_CONTROLLER_TYPE_PS3, 0x054c, 0x0268, HardwareTypes::kDualShock3},
        {SDL_CONTROLLER_TYPE_PS3, 0x0f0d, 0x0022, HardwareTypes::kDualShock3Compatible},
        {SDL_CONTROLLER_TYPE_PS4, 0x054c, 0x05c4, HardwareTypes::kDualShock4},
        {SDL_CONTROLLER_TYPE_PS5, 0x054c, 0x0ce6, HardwareTypes::kDualShock4},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, 0x057e, 0x2009, HardwareTypes::kSwitchPro},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, 0x2dc8, 0x6000, HardwareTypes::k8BitDoSF30Pro},
        {SDL_CONTROLLER_TYPE_XBOX360, 0x2dc8, 0x6101, HardwareTypes::k8BitDoSF30Pro},
        {SDL_CONTROLLER_TYPE_UNKNOWN, 0x1234, 0x5678, HardwareTypes::kUnknown},
        {SDL_CONTROLLER_TYPE_VIRTUAL, 0, 0, HardwareTypes::kUnknown},
        {SDL_CONTROLLER_TYPE_GOOGLE_STADIA, 0x18d1, 0x9400, HardwareTypes::kUnknown},
    };
    for (auto& c : cases)
        EXPECT_EQ(HardwareTypes::Identify(c.type, c.vendor, c.product), c.guid) << c.type << " " << c.vendor;
    // Through SDL's own recognition of the virtual pads' vendor and product.
    std::pair<const char*, const char*> pads[] = {
        {"xbox360", HardwareTypes::kXbox360},       {"xboxone", HardwareTypes::kXboxOne},
        {"ps3", HardwareTypes::kDualShock3},        {"ps4", HardwareTypes::kDualShock4},
        {"ps5", HardwareTypes::kDualShock4},        {"switch", HardwareTypes::kSwitchPro},
        {"sf30pro", HardwareTypes::k8BitDoSF30Pro}, {"unknown", HardwareTypes::kUnknown}};
    // Pads are attached and detached one at a time. The last model is an unrecognised one, and
    // even that must get the gamepad template, so that its elements can be bound.
    for (auto& [model, guid] : pads) {
        Controller* p = im.AttachVirtualPad(model);
        ASSERT_NE(p, nullptr) << model;
        EXPECT_EQ(p->hardwareTypeGuid, guid) << model;
        // A GUID in text form has 32 hex digits and 4 hyphens.
        EXPECT_EQ(p->hardwareTypeGuid.size(), 36u);
        EXPECT_TRUE(p->hasTemplate());
        im.DetachVirtualPad(p);
    }
}

// The texts range from broken syntax through a wrong root type and empty lists to bindings that
// name an unknown action or pole. A single bad part rejects the whole file.
TEST_F(InputFixture, MalformedBindingsFileFallsBackToBuiltInDefaults) {
    const char* files[] = {
        "{ not json",
        "[]",
        R"({"players":[],"categories":[],"layouts":[],"actions":[],"maps":{}})",
        R"({"players":[{"id":0,"name":"P"}],"categories":[{"id":0,"name":"Default"}],"layouts":[{"id":0,"name":"Default"}],
            "actions":[{"name":"Fire"}],"maps":{"keyboard":{"Default":[{"action":"Teleport","element":"Space"}]}}})",
        R"({"players":[{"id":0,"name":"P"}],"categories":[{"id":0,"name":"Default"}],"layouts":[{"id":0,"name":"Default"}],
            "actions":[{"name":"Fire"}],"maps":{"keyboard":{"Default":[{"action":"Fire","element":"Space","pole":"?"}]}}})",
        // Numbers no int holds, and nesting that no reader walks.
        R"({"players":[{"id":1e300,"name":"P"}],"categories":[{"id":0,"name":"Default"}],"layouts":[{"id":0,"name":"Default"}],
            "actions":[{"name":"Fire"}],"maps":{}})",
        R"({"players":[{"id":0,"name":"P"}],"categories":[{"id":-1e300,"name":"Default"}],"layouts":[{"id":0,"name":"Default"}],
            "actions":[{"name":"Fire"}],"maps":{}})",
    };
    std::vector<std::string> texts(std::begin(files), std::end(files));
    texts.push_back("{\"players\":" + std::string(100000, '[') + "}");
    for (const std::string& text : texts) {
        // The manager is already running from SetUp or the previous round, so it is shut down
        // before it starts on the new file.
        im.Shutdown();
        std::string path = (dir / "bindings.json").string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Start reads it.
        std::ofstream(path) << text;
        // A new capture per round keeps the message of an earlier text from satisfying the check
        // below.
        Log::StartCapture();
        Start(path);
        EXPECT_TRUE(Log::CapturedContains("bindings file " + path + " is malformed")) << text.substr(0, 80);
        // The texts declare one action at most, so a count of 25 shows that the built-in set was
        // loaded and nothing of the bad file was mixed in.
        EXPECT_EQ(im.actions().size(), 25u) << text.substr(0, 80);
        Key(kSpace, true);
        EXPECT_TRUE(player->GetButtonDown("Fire")) << text.substr(0, 80);
        Key(kSpace, false);
    }
}

TEST_F(InputFixture, UnknownStoredBindingIsIgnoredAndLoggedOnce) {
    Prefs::SetString(InputManager::kPrefsKey, R"({"version":1,"players":[{"id":0,"maps":{"keyboard":{"Default":[
        {"action":"Teleport","element":"T"},
        {"action":"Fire","element":"Hyperspace"},
        {"action":"Fire","element":"K"}]}}}]})");
    // The capture spans both restarts, so the counts below also show that the second start does
    // not log the same bad entries again.
    Log::StartCapture();
    Restart();
    Restart();
    int teleport = 0, hyperspace = 0;
    for (auto& l : Log::Captured()) {
        // The comparison adds 0 or 1, so a line counts once however often it holds the name. The
        // quotes are part of the search text.
        teleport += l.text.find("\"Teleport\"") != std::string::npos;
        hyperspace += l.text.find("\"Hyperspace\"") != std::string::npos;
    }
    EXPECT_EQ(teleport, 1);
    EXPECT_EQ(hyperspace, 1);
    Key(kK, true);
    EXPECT_TRUE(player->GetButtonDown("Fire"));
    Key(kSpace, true);
    EXPECT_FALSE(player->GetButtonDown("Fire"));
}

TEST_F(InputFixture, StoredBindingsOfTheWrongTypeAreDroppedAndTheRestLoads) {
    // Each bad entry would have thrown out of start-up; now it goes, and the good one beside it stays.
    for (const char* bad :
         {R"({"action":"Fire","element":"T","pole":5})", R"({"action":"Fire","element":"T","invert":"yes"})",
          R"({"action":"Fire","element":"T","range":[]})", R"({"action":"Fire","element":7})", R"("Fire")",
          R"({"action":"Fire","element":"T","modifiers":"Shift"})"}) {
        SCOPED_TRACE(bad);
        // The manager stops before its files are deleted. Clearing the folder also removes the
        // copy kept aside by the previous round, so each bad entry starts from an empty store.
        im.Shutdown();
        for (auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e.path());
        Prefs::Open(prefsPath());
        Prefs::SetString(InputManager::kPrefsKey,
                         std::string(R"({"version":1,"players":[{"id":0,"maps":{"keyboard":{"Default":[)") + bad +
                             R"(,{"action":"Fire","element":"K"}]}}}]})");
        ASSERT_TRUE(Prefs::Save());
        // Reads the saved file back byte for byte, to compare it later with the copy that is kept
        // aside.
        const std::string before = [&] {
            std::ifstream in(prefsPath());
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        // Reopening makes the following start work from the file on disk.
        Prefs::Open(prefsPath());
        Log::StartCapture();
        Start();
        EXPECT_TRUE(Log::CapturedContains("dropped a stored binding"));
        Key(kK, true);
        EXPECT_TRUE(player->GetButtonDown("Fire"));
        Key(kK, false);
        // The file as it was is kept aside; the store keeps the good binding only, and the next start is clean.
        ASSERT_FALSE(Prefs::keptAsideAs().empty());
        std::ifstream aside(Prefs::keptAsideAs());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), before);
        // The new capture drops the earlier message. Silence during this restart means that the
        // bad entry was removed from the store and not merely skipped on loading.
        Log::StartCapture();
        Restart();
        EXPECT_FALSE(Log::CapturedContains("dropped a stored binding"));
        Key(kK, true);
        EXPECT_TRUE(player->GetButtonDown("Fire"));
        Key(kK, false);
    }
}

// Here players is an object where a list is expected, so no single binding can be saved. The whole
// controls key goes, while the unrelated preference in the same store survives.
TEST_F(InputFixture, UnreadableStoredControlsGiveTheDefaultsAndAreDropped) {
    Prefs::SetString(InputManager::kPrefsKey, R"({"players":{"id":0}})");
    Prefs::SetInt("kept", 3);
    Restart();
    EXPECT_FALSE(Prefs::HasKey(InputManager::kPrefsKey));
    EXPECT_EQ(Prefs::GetInt("kept"), 3);
    EXPECT_FALSE(Prefs::keptAsideAs().empty());
    Key(kSpace, true);
    EXPECT_TRUE(player->GetButtonDown("Fire"));
}

// A frame lasts 1/60 s, so 0.1 s is six frames. After 1 + 5 steps the level still reads 0.5, and
// after three more, at 0.15 s, it is 0. The player's level changes at once, but the device value
// is checked after a frame has passed it on.
TEST_F(InputFixture, VibrationLevelIsReadableAndEndsWithItsDuration) {
    Controller* pad = im.AttachVirtualPad("ps4");
    player->SetVibration(0, 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(player->GetVibration(0), 0.5f);
    Step();
    EXPECT_NEAR(pad->deviceRumble[0], 0.5f, 1e-3);
    EXPECT_EQ(pad->deviceRumble[1], 0);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_FLOAT_EQ(player->GetVibration(0), 0.5f);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(player->GetVibration(0), 0);
    EXPECT_EQ(pad->deviceRumble[0], 0);

    player->SetVibration(1, 2.0f);  // clamped, and held until changed
    // With no duration given, 100 frames, about 1.7 s, must not end the vibration.
    for (int i = 0; i < 100; ++i) Step();
    EXPECT_EQ(player->GetVibration(1), 1.0f);
    EXPECT_NEAR(pad->deviceRumble[1], 1.0f, 1e-3);
    player->StopVibration();
    Step();
    EXPECT_EQ(player->GetVibration(1), 0);
    EXPECT_EQ(pad->deviceRumble[1], 0);
    // A motor index that does not exist reads as 0.
    EXPECT_EQ(player->GetVibration(7), 0);
}

TEST_F(InputFixture, APadUnpluggedWhileRumblingLetsGoCleanly) {
    Controller* pad = im.AttachVirtualPad("xbox360");
    // The two-second duration is far longer than the single frame before the unplug, so the rumble
    // is still running when the pad goes.
    player->SetVibration(0, 1.0f, 2.0f);
    Step();
    ASSERT_GT(pad->deviceRumble[0], 0.9f);
    EXPECT_TRUE(im.DetachVirtualPad("xbox360"));  // SDL stops the rumble as it closes the pad
    Step();
    // The next pad must not inherit the level that was running on the old one.
    EXPECT_EQ(im.AttachVirtualPad("xboxone")->deviceRumble[0], 0);
}

// Presses one element at a time and reads all of them, so a mapping that swaps two elements or
// triggers a second one fails with both names in the message.
TEST_F(InputFixture, EveryTemplateElementReadsThroughEachModelsMapping) {
    for (auto& model : HardwareTypes::Models()) {
        Controller* pad = im.AttachVirtualPad(model.key);
        ASSERT_NE(pad, nullptr) << model.key;
        Step();
        for (auto& t : GamepadTemplate::Elements()) {
            // An element with neither an SDL axis nor an SDL button has nothing the virtual pad
            // could feed.
            if (t.sdlAxis < 0 && t.sdlButton < 0) continue;
            Pad(pad, t.id, 1);
            for (auto& other : GamepadTemplate::Elements())
                EXPECT_EQ(pad->GetButton(other.id), other.id == t.id)
                    << model.key << " " << t.name << " / " << other.name;
            // A plain button also reads as an axis, with 1 for pressed.
            EXPECT_NEAR(pad->GetAxis(t.id), 1, 1e-3) << model.key << " " << t.name;
            // Back to rest before the next element, which expects all others to be up.
            Pad(pad, t.id, 0);
        }
        im.DetachVirtualPad(pad);
    }
}

// Both edges must show in the same frame while the held state is already false. Looking just at
// the state at the end of the frame would lose the tap.
TEST_F(InputFixture, PressAndReleaseWithinOneFrameStillCountsAsAPress) {
    Controller* pad = im.AttachVirtualPad("ps4");
    ASSERT_NE(pad, nullptr);
    struct Source {
        const char* what;
        const char* action;
        std::function<void()> tap;
    } sources[] = {
        {"key", "Fire", [] { Input::SetKey(kSpace, true), Input::SetKey(kSpace, false); }},
        {"mouse", "Fire", [] { Input::SetMouseButton(0, true), Input::SetMouseButton(0, false); }},
        // The pad reports its press and release as events before the frame polls it.
        {"pad button", "Jump",
         [&] {
             // SDL is updated after each change because setting the element overwrites its value;
             // with one update at the end SDL would see the released state and report no press.
             // The resulting events wait in the queue until Step polls them after this callback.
             im.SetVirtualPadElement(pad, kA, 1);
             SDL_GameControllerUpdate();
             im.SetVirtualPadElement(pad, kA, 0);
             SDL_GameControllerUpdate();
         }},
    };
    for (auto& s : sources) {
        SCOPED_TRACE(s.what);
        Step(s.tap);
        EXPECT_TRUE(player->GetButtonDown(s.action));
        EXPECT_TRUE(player->GetButtonUp(s.action));
        EXPECT_FALSE(player->GetButton(s.action));
        Step();
        EXPECT_FALSE(player->GetButtonDown(s.action));
        EXPECT_FALSE(player->GetButtonUp(s.action));
    }
}

// Further presses of the same key are held back and played out one per frame, so quick taps are
// not merged into one.
TEST_F(InputFixture, SeveralTapsInOneFrameEachGetAFrame) {
    // Two taps in the frame, then a press left held: three presses over three frames.
    Step([] {
        Input::SetKey(kSpace, true), Input::SetKey(kSpace, false);
        Input::SetKey(kSpace, true), Input::SetKey(kSpace, false);
        Input::SetKey(kSpace, true);
    });
    int presses = 0;
    for (int frame = 0; frame < 5; ++frame) {
        // The check comes before Step because the frame with the taps has already run and shows
        // the first press. Rounds 0, 1 and 2 each see a down edge and the last two see none, which
        // also rules out extra presses.
        if (player->GetButtonDown("Fire")) ++presses;
        Step();
    }
    EXPECT_EQ(presses, 3);
    // The final press had no release, so the action stays held once the queued taps are used up.
    EXPECT_TRUE(player->GetButton("Fire"));
    Key(kSpace, false);
    EXPECT_TRUE(player->GetButtonUp("Fire"));
}
