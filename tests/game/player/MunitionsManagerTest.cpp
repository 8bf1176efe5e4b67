/*
 * Tests how guns and bombs are stocked, selected, cycled, shown on their buttons and launched.
 * They set the arsenal's counts directly, act through button handlers, named actions or direct
 * calls, and then read the current weapon, the counts and the buttons. Selection and launch depend
 * on state kept elsewhere: the flow's training, tutorial and level flags, its menu panel and the
 * frog's berserk flag. Tests that change these put them back before checking the next rule, and
 * rounds are stocked where a refusal must have another cause than an empty gun.
 */
#include <string>
#include <vector>

#include "WeaponsFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

namespace Korvane::Tessalon::weaponstest {
namespace {

using A = ArmeEnum;

TEST_F(WeaponsTest, StartUpSelectsTheBasicGunWiresTheButtonsAndFillsTheCounters) {
    EXPECT_EQ(Current(), A::Arme_001);
    EXPECT_FLOAT_EQ(arsenal->CurrentWeapon->Cadence, 0.4f);
    // The icon of the gun in hand is shrunk to 0.8; the other four stay at full size.
    EXPECT_FLOAT_EQ(IconScale(1), 0.8f);
    for (int n = 2; n <= 5; ++n) EXPECT_FLOAT_EQ(IconScale(n), 1.0f) << n;
    EXPECT_EQ(Counter(1), "∞");
    EXPECT_EQ(Counter(2), "000");
    EXPECT_EQ(Counter(5), "000");
    ASSERT_TRUE(arsenal->armeDingAudioSource);
    EXPECT_FALSE(arsenal->rouedenteeAudioSource->playOnAwake);
    EXPECT_TRUE(arsenal->rouedenteeAudioSource->loop);

    // An empty gun would be refused, so it gets rounds first. Invoking onClick rather than the
    // handler shows that start-up connected the button.
    arsenal->nbMunitions003 = 4;
    Button(3)->onClick.Invoke();
    EXPECT_EQ(Current(), A::Arme_003);
    EXPECT_FLOAT_EQ(arsenal->CurrentWeapon->Cadence, 0.15f);
    EXPECT_FLOAT_EQ(IconScale(3), 0.8f);
    EXPECT_FLOAT_EQ(IconScale(1), 1.0f);  // the current gun's icon is the only small one
}

TEST_F(WeaponsTest, RatesGoWithEachWeapon) {
    const std::vector<std::pair<A, float>> rates = {
        {A::Arme_001, 0.4f}, {A::Arme_002, 0.1f},          {A::Arme_003, 0.15f}, {A::Arme_004, 1.0f},
        {A::Arme_005, 1.5f}, {A::Arme_BombPackante, 1.5f}, {A::Arme_006, 0.4f}};
    for (auto [type, rate] : rates) {
        // Selects directly, without the ammunition check the buttons make, so guns with a count of
        // zero can be read too.
        arsenal->SetCurrentWeapon(type);
        EXPECT_EQ(Current(), type);
        EXPECT_FLOAT_EQ(arsenal->CurrentWeapon->Cadence, rate) << int(type);
    }
}

TEST_F(WeaponsTest, CountsAreClampedAndOnlyLoadsPulseTheirButton) {
    struct Case {
        A type;
        int start, add, remove;
        int expected;
        int pulsed;  // button, 0 for none
    };
    // 900 + 200 stops at 999 and 3 - 5 stops at 0, while 10 + 5 - 2 stays in range at 13. Both
    // bomb types pulse button 5, which they share. The second row adds nothing, so its button must
    // not pulse.
    const std::vector<Case> cases = {
        {A::Arme_002, 900, 200, 0, 999, 2},
        {A::Arme_003, 3, 0, 5, 0, 3},
        {A::Arme_004, 10, 5, 2, 13, 4},
        {A::Arme_005, 1, 2, 0, 3, 5},
        {A::Arme_BombPackante, 998, 5, 0, 999, 5},
        {A::Arme_001, 0, 20, 0, 0, 1},  // no count, but its button pulses
    };
    for (const Case& c : cases) {
        // The basic gun has no count and yields null, so the pointer is tested before each use.
        int32_t* count = arsenal->Stock(c.type);
        if (count) *count = c.start;
        if (c.add) arsenal->AddMunitions(c.type, c.add);
        // Checked straight after the load, while the button is at double size; the other four must
        // not have moved.
        for (int n = 1; n <= 5; ++n)
            EXPECT_FLOAT_EQ(Button(n)->transform().localScale().x, n == c.pulsed && c.add ? 2.0f : 1.0f)
                << int(c.type) << " button " << n;
        if (c.remove) arsenal->RemoveMunitions(c.type, c.remove);
        if (count) {
            EXPECT_EQ(*count, c.expected) << int(c.type);
        }
        // Lets the pulse run out, so that the next case starts with all buttons at normal size.
        SettleButtons();
        EXPECT_FLOAT_EQ(Button(c.pulsed)->transform().localScale().x, 1.0f);
    }
    EXPECT_EQ(arsenal->Stock(A::Arme_001), nullptr);
}

TEST_F(WeaponsTest, AddingPlaysTheDingEvenForAWeaponWithoutCount) {
    // 2205 samples at 22050 Hz are a tenth of a second of silence, enough for isPlaying to report
    // that the source was started.
    arsenal->armeDingAudioSource->clip = engine::AudioClip::Create("sfb-arme", 1, 22050, std::vector<int16_t>(2205));
    const std::vector<int32_t> before = {arsenal->nbMunitions002, arsenal->nbMunitions003, arsenal->nbMunitions004,
                                         arsenal->nbMunitions005, arsenal->nbBombPackantes};
    // This weapon has neither a stock nor a button here, so the sound is the only effect to be
    // seen.
    arsenal->AddMunitions(A::Arme_006, 40);
    EXPECT_TRUE(arsenal->armeDingAudioSource->isPlaying());
    const std::vector<int32_t> after = {arsenal->nbMunitions002, arsenal->nbMunitions003, arsenal->nbMunitions004,
                                        arsenal->nbMunitions005, arsenal->nbBombPackantes};
    EXPECT_EQ(before, after);
    for (int n = 1; n <= 5; ++n) EXPECT_FLOAT_EQ(Button(n)->transform().localScale().x, 1.0f);
    // Stopped by hand so that a sound heard after the removal could only come from the removal.
    arsenal->armeDingAudioSource->Stop();
    arsenal->RemoveMunitions(A::Arme_002, 1);
    EXPECT_FALSE(arsenal->armeDingAudioSource->isPlaying());
}

TEST_F(WeaponsTest, SelectingAGunFollowsItsConditions) {
    // "Weapon2" while 002 is current does nothing; "Weapon1" while 001 is current pulses again.
    arsenal->nbMunitions002 = 5;
    // With the first selection settled, a second tap on the same gun must leave its button at
    // normal size, whereas the basic gun pulses each time it is asked for.
    Tap("Weapon2");
    EXPECT_EQ(Current(), A::Arme_002);
    SettleButtons();
    Tap("Weapon2");
    EXPECT_FLOAT_EQ(Button(2)->transform().localScale().x, 1.0f);
    Tap("Weapon1");
    SettleButtons();
    Tap("Weapon1");
    EXPECT_EQ(Current(), A::Arme_001);
    EXPECT_FLOAT_EQ(Button(1)->transform().localScale().x, 2.0f);
    SettleButtons();

    // Without ammunition only tutorial and training give a gun.
    arsenal->uiBtnArme004_onClick();
    // Gun 004 has no rounds here, so the click changes nothing until training is on.
    EXPECT_EQ(Current(), A::Arme_001);
    flow->trainingMode = true;
    arsenal->uiBtnArme004_onClick();
    EXPECT_EQ(Current(), A::Arme_004);
    flow->trainingMode = false;
    // Back to the basic gun, so that the tutorial has a change to show.
    arsenal->uiBtnArme001_onClick();
    flow->tutorialMode = true;
    arsenal->uiBtnArme003_onClick();
    EXPECT_EQ(Current(), A::Arme_003);
    flow->tutorialMode = false;

    // Berserk keeps the basic gun only.
    frog->isBerserk = true;
    // Gun 002 still has its five rounds, so only the berserk flag can refuse it. The same holds
    // for the panel and the end of the level below.
    arsenal->uiBtnArme002_onClick();
    EXPECT_EQ(Current(), A::Arme_003);
    arsenal->uiBtnArme001_onClick();
    EXPECT_EQ(Current(), A::Arme_001);
    frog->isBerserk = false;

    // The menu panel shown, or the level over, blocks every selection.
    flow->uiMenuPanel->SetActive(true);
    arsenal->uiBtnArme002_onClick();
    EXPECT_EQ(Current(), A::Arme_001);
    flow->uiMenuPanel->SetActive(false);
    flow->niveauTermine = true;
    arsenal->uiBtnArme002_onClick();
    EXPECT_EQ(Current(), A::Arme_001);
}

TEST_F(WeaponsTest, ActionsChooseGunsOrWithAimTheBombType) {
    // All three guns are loaded, so cycling cannot skip one and an unchanged gun means that "Aim"
    // sent the action to the bombs.
    arsenal->nbMunitions002 = arsenal->nbMunitions003 = arsenal->nbMunitions004 = 9;
    arsenal->chosenBombType = BombesEnum::EXPLOSIVE;
    Hold("Aim", true);
    Tap("Weapon2");
    EXPECT_EQ(arsenal->chosenBombType, BombesEnum::PACKANTE);
    EXPECT_EQ(Current(), A::Arme_001);
    Tap("Weapon1");
    EXPECT_EQ(arsenal->chosenBombType, BombesEnum::EXPLOSIVE);
    // There are two bomb types to step through, so next and previous each change one into the
    // other.
    Tap("Next Weapon");
    EXPECT_EQ(arsenal->chosenBombType, BombesEnum::PACKANTE);
    Tap("Previous Weapon");
    EXPECT_EQ(arsenal->chosenBombType, BombesEnum::EXPLOSIVE);
    Tap("Weapon3");  // the flame thrower and the laser ignore "Aim"
    EXPECT_EQ(Current(), A::Arme_003);
    Hold("Aim", false);

    // "Previous Weapon" pressed with "Next Weapon" is ignored.
    Hold("Next Weapon", true);
    Hold("Previous Weapon", true);
    Frames(1);
    Hold("Next Weapon", false);
    Hold("Previous Weapon", false);
    EXPECT_EQ(Current(), A::Arme_004);

    // Nothing while the menu is open, berserk, or before the level goes on.
    frog->hasDemoAngerDestruction = true;  // the menu's demonstration has had its turn
    // Gun 002 is loaded, so the refusal is due to the open menu.
    ui->isMenuOpen = true;
    Tap("Weapon2");
    EXPECT_EQ(Current(), A::Arme_004);
    ui->isMenuOpen = false;
    frog->isBerserk = true;
    Tap("Weapon1");
    EXPECT_EQ(Current(), A::Arme_004);
    frog->isBerserk = false;
    // One frame with the flag down before the action is tried again.
    Frames(1);
    Tap("Weapon1");
    EXPECT_EQ(Current(), A::Arme_001);
}

TEST_F(WeaponsTest, CyclingSkipsEmptyGunsExceptInTraining) {
    struct Case {
        A from;
        int n2, n3, n4;
        bool training;
        A next, previous;
    };
    // The ring is 001, 002, 003, 004 and round again, and the basic gun is never skipped. From 002
    // with counts 1, 0, 1, next passes over the empty 003 to 004 and previous gives 001. With
    // everything empty 001 stays put, unless training opens all guns. A bomb is not in the ring,
    // so 005 goes nowhere.
    const std::vector<Case> cases = {
        {A::Arme_001, 0, 0, 0, false, A::Arme_001, A::Arme_001},
        {A::Arme_001, 1, 1, 1, false, A::Arme_002, A::Arme_004},
        {A::Arme_001, 0, 1, 0, false, A::Arme_003, A::Arme_003},
        {A::Arme_001, 0, 0, 1, false, A::Arme_004, A::Arme_004},
        {A::Arme_001, 1, 0, 0, false, A::Arme_002, A::Arme_002},
        {A::Arme_001, 0, 0, 0, true, A::Arme_002, A::Arme_004},
        {A::Arme_002, 1, 0, 1, false, A::Arme_004, A::Arme_001},
        {A::Arme_002, 1, 0, 0, false, A::Arme_001, A::Arme_001},
        {A::Arme_002, 1, 1, 0, false, A::Arme_003, A::Arme_001},
        {A::Arme_003, 0, 1, 0, false, A::Arme_001, A::Arme_001},
        {A::Arme_003, 1, 1, 1, false, A::Arme_004, A::Arme_002},
        {A::Arme_003, 0, 0, 0, true, A::Arme_004, A::Arme_002},
        {A::Arme_004, 1, 0, 1, false, A::Arme_001, A::Arme_002},
        {A::Arme_004, 0, 1, 1, false, A::Arme_001, A::Arme_003},
        {A::Arme_004, 0, 0, 1, false, A::Arme_001, A::Arme_001},
        {A::Arme_004, 0, 0, 0, true, A::Arme_001, A::Arme_003},
        {A::Arme_005, 1, 1, 1, false, A::Arme_005, A::Arme_005},
    };
    for (const Case& c : cases) {
        for (bool forwards : {true, false}) {
            flow->trainingMode = c.training;
            arsenal->nbMunitions002 = c.n2;
            arsenal->nbMunitions003 = c.n3;
            arsenal->nbMunitions004 = c.n4;
            arsenal->SetCurrentWeapon(c.from);
            forwards ? arsenal->NextWeapon() : arsenal->PreviousWeapon();
            EXPECT_EQ(Current(), forwards ? c.next : c.previous)
                << EnumName(c.from) << " " << c.n2 << c.n3 << c.n4 << " training " << c.training
                << (forwards ? " next" : " previous");
        }
    }
    flow->trainingMode = false;
}

TEST_F(WeaponsTest, CountersShowThreeDigitsTheChosenBombOr999InTraining) {
    // Two separate sprites, so the icon tells which bomb type button 5 stands for.
    arsenal->bombExplosivSprite = engine::Sprite::Create(engine::Texture::Create(4, 4, "uibtnarme_005"));
    arsenal->bombPackanteSprite = engine::Sprite::Create(engine::Texture::Create(4, 4, "uibtnBombPackante"));
    arsenal->nbMunitions002 = 7;
    arsenal->nbMunitions003 = 42;
    arsenal->nbMunitions004 = 999;
    arsenal->nbMunitions005 = 3;
    arsenal->nbBombPackantes = 12;
    // Button 5 shows the stock of the chosen type only: 3 for the explosive bomb, 12 for the
    // other.
    arsenal->SetChosenTypeBomb(BombesEnum::EXPLOSIVE);
    EXPECT_EQ(Counter(1), "∞");
    EXPECT_EQ(Counter(2), "007");
    EXPECT_EQ(Counter(3), "042");
    EXPECT_EQ(Counter(4), "999");
    EXPECT_EQ(Counter(5), "003");
    EXPECT_EQ(arsenal->uiIconBtnArme005->sprite, arsenal->bombExplosivSprite);
    arsenal->SetChosenTypeBomb(BombesEnum::PACKANTE);
    EXPECT_EQ(Counter(5), "012");
    EXPECT_EQ(arsenal->uiIconBtnArme005->sprite, arsenal->bombPackanteSprite);
    arsenal->SetChosenTypeBomb(BombesEnum::NONE);  // the counter and icon stay as they were
    EXPECT_EQ(Counter(5), "012");
    EXPECT_EQ(arsenal->uiIconBtnArme005->sprite, arsenal->bombPackanteSprite);

    flow->trainingMode = true;
    // The removal is used for its refresh of the counters, but it does take a round even in
    // training: 7 becomes 6.
    arsenal->RemoveMunitions(A::Arme_002, 1);
    for (int n = 2; n <= 5; ++n) EXPECT_EQ(Counter(n), "999") << n;
    flow->trainingMode = false;
    flow->tutorialMode = true;  // the tutorial leaves the counters alone
    // Takes the count from 6 to 5 while the text keeps the 999 written in training, so the number
    // shown and the number held differ here.
    arsenal->RemoveMunitions(A::Arme_002, 1);
    EXPECT_EQ(Counter(2), "999");
    EXPECT_EQ(arsenal->nbMunitions002, 5);

    // A refresh gives every button back.
    flow->tutorialMode = false;
    // The flags go by button from 1 to 5, so only the third stays usable.
    arsenal->SetBtnArmeInteractables(false, false, true, false, false);
    EXPECT_FALSE(Button(1)->interactable());
    EXPECT_TRUE(Button(3)->interactable());
    // Adding nothing leaves the stock as it is and still runs the refresh.
    arsenal->AddMunitions(A::Arme_004, 0);
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(Button(n)->interactable()) << n;
}

TEST_F(WeaponsTest, TheBombButtonLaunchesOnlyWhatItMay) {
    struct Case {
        BombesEnum chosen;
        int bombs, packing;
        bool training;
        A current;
        bool launched;
    };
    // Each type draws on its own stock: five of the other kind do not help an empty one. Training
    // launches from an empty stock, but not when no type is chosen. With a bomb already current
    // the button refuses, however many are left.
    const std::vector<Case> cases = {
        {BombesEnum::EXPLOSIVE, 1, 0, false, A::Arme_001, true},
        {BombesEnum::EXPLOSIVE, 0, 5, false, A::Arme_001, false},
        {BombesEnum::EXPLOSIVE, 0, 0, true, A::Arme_001, true},
        {BombesEnum::PACKANTE, 0, 1, false, A::Arme_001, true},
        {BombesEnum::PACKANTE, 5, 0, false, A::Arme_001, false},
        {BombesEnum::NONE, 5, 5, false, A::Arme_001, false},
        {BombesEnum::NONE, 5, 5, true, A::Arme_001, false},
        {BombesEnum::EXPLOSIVE, 5, 5, false, A::Arme_005, false},
        {BombesEnum::EXPLOSIVE, 5, 5, false, A::Arme_BombPackante, false},
    };
    for (const Case& c : cases) {
        flow->trainingMode = c.training;
        arsenal->chosenBombType = c.chosen;
        arsenal->nbMunitions005 = c.bombs;
        arsenal->nbBombPackantes = c.packing;
        arsenal->SetCurrentWeapon(c.current);
        arsenal->uiBtnArme005_onClick();
        // A launch is recognised by its animation routine, one for each bomb type.
        const bool flying = arsenal->IsRoutineRunning("AnimateBombe005Launch") ||
                            arsenal->IsRoutineRunning("AnimateBombePackanteLaunch");
        EXPECT_EQ(flying, c.launched) << EnumName(c.chosen) << " " << c.bombs << " " << c.packing;
        if (c.launched) {
            EXPECT_EQ(Current(), A::Arme_001);  // the gun in hand comes back
            // A launch costs one, and never goes below zero: 1 becomes 0, and the training row
            // stays at 0.
            EXPECT_EQ(c.chosen == BombesEnum::EXPLOSIVE ? arsenal->nbMunitions005 : arsenal->nbBombPackantes,
                      std::max(0, (c.chosen == BombesEnum::EXPLOSIVE ? c.bombs : c.packing) - 1));
        } else {
            EXPECT_EQ(arsenal->nbMunitions005, c.bombs);
            EXPECT_EQ(arsenal->nbBombPackantes, c.packing);
        }
        // Without this a bomb still in flight from one case would be read as a launch by the next,
        // including those that must be refused.
        arsenal->StopAllRoutines();
    }
    flow->trainingMode = false;

    // Berserk and a shown menu refuse too.
    arsenal->SetCurrentWeapon(A::Arme_001);
    arsenal->chosenBombType = BombesEnum::EXPLOSIVE;
    // Three bombs in stock, so the refusals come from the berserk flag and the panel.
    arsenal->nbMunitions005 = 3;
    frog->isBerserk = true;
    arsenal->uiBtnArme005_onClick();
    frog->isBerserk = false;
    flow->uiMenuPanel->SetActive(true);
    arsenal->uiBtnArme005_onClick();
    flow->uiMenuPanel->SetActive(false);
    EXPECT_EQ(arsenal->nbMunitions005, 3);
}

TEST_F(WeaponsTest, ABombAfterTheGunsLastShotLeavesTheBombCurrentAndItsShotsSpendBombs) {
    // With a single round, one shot leaves the gun empty, and an empty gun is not taken back in
    // hand after the launch.
    arsenal->nbMunitions002 = 1;
    arsenal->nbMunitions005 = 4;
    arsenal->chosenBombType = BombesEnum::EXPLOSIVE;
    arsenal->uiBtnArme002_onClick();
    // Half a second, more than the gun's rate of 0.1 s, before the shot.
    Frames(30);
    Hold("Fire", true);
    Frames(1);  // the last round
    Hold("Fire", false);
    EXPECT_EQ(arsenal->nbMunitions002, 0);
    arsenal->uiBtnArme005_onClick();
    EXPECT_EQ(arsenal->nbMunitions005, 3);
    // In the launch test above the basic gun came back; here the bomb stays current, and with it
    // the rate of 1.5 s.
    EXPECT_EQ(Current(), A::Arme_005);
    EXPECT_FLOAT_EQ(arsenal->CurrentWeapon->Cadence, 1.5f);

    // The button refuses further launches; "Fire" shoots bullets that each cost a bomb.
    arsenal->uiBtnArme005_onClick();
    EXPECT_EQ(arsenal->nbMunitions005, 3);
    // Two seconds also outlast the bomb's rate of 1.5 s, so the next "Fire" can shoot at once.
    Frames(120);  // the first bomb lands and goes off
    const size_t before = Shots("bullet(Clone)").size();
    Hold("Fire", true);
    // Held for a single frame, so one bullet is fired and the stock goes from 3 to 2.
    Frames(1);
    Hold("Fire", false);
    EXPECT_EQ(Shots("bullet(Clone)").size(), before + 1);
    EXPECT_EQ(arsenal->nbMunitions005, 2);
}

TEST_F(WeaponsTest, TheSawWheelSoundPlaysAndStops) {
    // A short silent clip, so the source has something to play. Start-up set it to loop, so the
    // sound goes on until it is told to stop.
    arsenal->rouedenteeAudioSource->clip =
        engine::AudioClip::Create("rouedentee", 1, 22050, std::vector<int16_t>(2205));
    arsenal->PlayStopRoueDenteeSound(true);
    EXPECT_TRUE(arsenal->rouedenteeAudioSource->isPlaying());
    arsenal->PlayStopRoueDenteeSound(false);
    EXPECT_FALSE(arsenal->rouedenteeAudioSource->isPlaying());
}

}  // namespace
}  // namespace Korvane::Tessalon::weaponstest
