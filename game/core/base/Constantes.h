/*
 * Gathers the weapon figures, bundle names, routine names and text keys that other code refers to
 * by constant. Nearly everything is fixed at compile time; the exceptions are the frog's scale and
 * the two munition speeds, which are single variables shared by the whole program. No instance is
 * needed, as every member is static.
 */
#pragma once
// Tuning values and names shared across the game. String entries equal their own name unless written otherwise.
#include <cstdint>

#include "engine/core/Math.h"

namespace Korvane::Tessalon {

class Constantes {
public:
    // Ammunition in one load of each weapon: what a pickup gives and what one shop unit buys.
    static constexpr int16_t ARME002_LOAD_QTY = 200;
    // Arithmetic on int16_t is done in int, so 164 loads of 200 correctly give 32800, but that
    // total no longer fits when stored back in an int16_t, whose limit is 32767.
    static constexpr int16_t ARME003_LOAD_QTY = 100;
    static constexpr int16_t ARME004_LOAD_QTY = 20;
    static constexpr int16_t ARME005_LOAD_QTY = 5;
    static constexpr int16_t ARMEBOMBPACKANTE_LOAD_QTY = 5;
    static constexpr int16_t ARME006_LOAD_QTY = 3;  // pickups only

    // Seconds between two shots.
    static constexpr float ARME001_CADENCE = 0.4f;
    // A cadence is a delay, so a smaller number fires faster: 0.1 allows ten shots a second. At
    // one round per shot, a load of 200 lasts about 20 seconds.
    static constexpr float ARME002_CADENCE = 0.1f;
    static constexpr float ARME003_CADENCE = 0.15f;
    // At one round per shot, the load of 20 lasts about 20 seconds here too, despite being ten
    // times smaller.
    static constexpr float ARME004_CADENCE = 1.0f;
    static constexpr float ARME005_CADENCE = 1.5f;
    static constexpr float ARMEBOMBPACKANTE_CADENCE = 1.5f;

    static constexpr int32_t DEGATS_DE_BOMBE = 6;
    // A radius, so the area reached is 15 units across.
    static constexpr float BOMB_RANGE_RADIUS_IN_WORLD_SIZE = 7.5f;  // world units

    // Shared values that code may read and tune at run time.
    static inline engine::Vector3 kingsize{1.5f, 1.5f, 1.5f};  // the frog's berserk scale
    // Being inline, this is one variable for all source files: a change is seen everywhere and
    // lasts until something sets it back.
    static inline float munitionSpeed = 50.0f;
    // Starts at twice munitionSpeed but is not derived from it, so tuning one leaves the other
    // alone.
    static inline float munitionLaserSpeed = 100.0f;

    // Asset bundle file names.
    static constexpr const char* SOUNDS_BUNDLE_NAME = "soundsbundle";
    static constexpr const char* MUSIC_BUNDLE_NAME = "musicbundle";
    static constexpr const char* SPRITES_BUNDLE_NAME = "spritesbundle";
    static constexpr const char* BACKGROUNDS_BUNDLE_NAME = "backgroundsbundle";
    static constexpr const char* LANGUAGES_BUNDLE_NAME = "languagesbundle";
    static constexpr const char* UI_BUNDLE_NAME = "uibundle";
    static constexpr const char* STUFF_BUNDLE_NAME = "stuffbundle";
    // The one name here without the "bundle" ending, and equal to its AssetsBundlesEnum name; a
    // file name built as member name plus "bundle" would miss it.
    static constexpr const char* CONTROLLER_PROMPTS_BUNDLE_NAME = "controller_prompts";

    // A readable sentence rather than a key, unlike the text keys below.
    static constexpr const char* LOCALIZED_TEXT_NOT_FOUND = "Localized text not found";

    // Names routines are started and stopped under.
    static constexpr const char* SaySomething = "SaySomething";
    // A routine is found by the text, not by the constant, so the string must change together with
    // the name it is started under.
    static constexpr const char* Jump = "Jump";
    static constexpr const char* PlayProut = "PlayProut";
    static constexpr const char* MajBonusesButtons = "MajBonusesButtons";
    static constexpr const char* MajMunitionsButtons = "MajMunitionsButtons";
    // This name is the beginning of the next one, so the two can be told apart only by comparing
    // whole names.
    static constexpr const char* DeroulerLeNiveau = "DeroulerLeNiveau";
    static constexpr const char* DeroulerLeNiveauTraining = "DeroulerLeNiveauTraining";

    // Text keys looked up by code.
    static constexpr const char* BULLE_BD_THOU_SHALL_NOT_PASS = "BULLE_BD_THOU_SHALL_NOT_PASS";
    // These strings are keys into the localised texts, not the texts themselves; changing one
    // without the language data breaks its lookup. As they are plain char pointers, == between two
    // of them compares addresses, so compare them as strings.
    static constexpr const char* BULLE_BD_HASTA_LA_VISTA = "BULLE_BD_HASTA_LA_VISTA";
    static constexpr const char* BULLE_BD_ILL_BE_BACK = "BULLE_BD_ILL_BE_BACK";
    static constexpr const char* BULLE_BD_ANGER_DESTRUCTION = "BULLE_BD_ANGER_DESTRUCTION";
    static constexpr const char* BULLE_BD_I_TAKE_YOU_ALL = "BULLE_BD_I_TAKE_YOU_ALL";
    static constexpr const char* BULLE_BD_BOMB_APPROACHING = "BULLE_BD_BOMB_APPROACHING";
    static constexpr const char* BULLE_BD_BOMB_INCOMING = "BULLE_BD_BOMB_INCOMING";
    static constexpr const char* BULLE_BD_NO_PROBLEMO = "BULLE_BD_NO_PROBLEMO";
    static constexpr const char* BULLE_BD_OLE = "BULLE_BD_OLE";
    static constexpr const char* BULLE_BD_IT_HURTS = "BULLE_BD_IT_HURTS";
    static constexpr const char* BULLE_BD_GETTING_BOMBED = "BULLE_BD_GETTING_BOMBED";
    static constexpr const char* BULLE_BD_TOO_QUIET = "BULLE_BD_TOO_QUIET";
    static constexpr const char* BULLE_BD_DISLIKE_IT = "BULLE_BD_DISLIKE_IT";
    static constexpr const char* BULLE_BD_BETTER_OFF_LESS_QUIET = "BULLE_BD_BETTER_OFF_LESS_QUIET";
    static constexpr const char* BULLE_BD_BEWARE_ITLL_SLICE = "BULLE_BD_BEWARE_ITLL_SLICE";
    // From here the keys name messages, buttons and labels rather than the frog's bubble lines.
    static constexpr const char* MSG_WIN = "MSG_WIN";
    static constexpr const char* MSG_LOSE = "MSG_LOSE";
    static constexpr const char* BTN_RETRY = "BTN_RETRY";
    static constexpr const char* BTN_NEXT = "BTN_NEXT";
    static constexpr const char* BTN_TRAINING = "BTN_TRAINING";
    static constexpr const char* LBL_LEVEL = "LBL_LEVEL";
    static constexpr const char* LBL_SCORE_GAIN = "LBL_SCORE_GAIN";
    static constexpr const char* BTN_BEAT_PREVIOUS_AREA_BOSS = "BTN_BEAT_PREVIOUS_AREA_BOSS";
    static constexpr const char* BTN_EARN_MORE_STARS = "BTN_EARN_MORE_STARS";
    static constexpr const char* BTN_CANCEL = "BTN_CANCEL";
    static constexpr const char* TXT_SHOPPING_CART_DETAILS = "TXT_SHOPPING_CART_DETAILS";
    static constexpr const char* TXT_STARS_MISSING = "TXT_STARS_MISSING";
    static constexpr const char* TXT_SHOPPING_CART_LEVELS_AND_ACCESSORIES_DETAILS =
        "TXT_SHOPPING_CART_LEVELS_AND_ACCESSORIES_DETAILS";
    static constexpr const char* TXT_CONFIRM_EQUIP_STUFF_DETAILS = "TXT_CONFIRM_EQUIP_STUFF_DETAILS";
    static constexpr const char* TXT_CONFIRM_REMOVE_STUFF_DETAILS = "TXT_CONFIRM_REMOVE_STUFF_DETAILS";
};

}  // namespace Korvane::Tessalon
