/*
 * Takes a snapshot of the robot frog's current fields as ordered JSON and changes nothing on the
 * frog. With no frog in play the result carries no keys.
 */
#include "game/player/FrogState.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/player/RobotFrog.h"

namespace Korvane::Tessalon {

engine::OrderedJson FrogStateJson() {
    engine::OrderedJson j;
    RobotFrog* frog = RobotFrog::Instance();
    if (!frog) return j;
    j["isInitialized"] = frog->isInitialized;
    j["isBerserk"] = frog->isBerserk;
    j["angerDestructionPhase"] = frog->AngerDestructionPhase();
    // Reads 0 for a missing bar as well as for an empty one.
    j["fill"] = frog->BarreDeFureur ? frog->BarreDeFureur->fillAmount : 0.0f;
    j["counters"] = {frog->fureurArme2Counter, frog->fureurArme3Counter, frog->fureurArme4Counter,
                     frog->fureurbonusCounter};
    j["mustDemoAngerDestruction"] = frog->mustDemoAngerDestruction;
    j["hasDemoAngerDestruction"] = frog->hasDemoAngerDestruction;
    j["isKingSize"] = frog->isKingSize;
    j["isReversedColored"] = frog->isReversedColored;
    j["isRoueDenteeVisible"] = frog->isRoueDenteeVisible;
    j["scale"] = frog->transform().localScale().x;
    // Without a sprite renderer the color key is left out, so readers must cope with its absence.
    if (frog->flyingfrogSR) {
        const engine::Color c = frog->flyingfrogSR->color;
        j["color"] = {c.r, c.g, c.b, c.a};
    }
    j["vieCounter"] = frog->vieCounter;
    return j;
}

}  // namespace Korvane::Tessalon
