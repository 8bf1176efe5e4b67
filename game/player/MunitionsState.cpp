/*
 * Copies the weapons manager's values, then the frog's, into one ordered JSON object; without a
 * manager it comes back as default-constructed, and without a frog just the frog's two keys are
 * missing.
 */
#include "game/player/MunitionsState.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/core/base/EnumNames.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"

namespace Korvane::Tessalon {

engine::OrderedJson MunitionsStateJson() {
    engine::OrderedJson j;
    MunitionsManager* m = MunitionsManager::Instance();
    if (!m) return j;
    j["isInitialized"] = m->isInitialized;
    j["CurrentWeapon"] = std::string(EnumName(m->CurrentType()));
    j["Cadence"] = m->CurrentWeapon ? m->CurrentWeapon->Cadence : MunitionsManager::CadenceOf(m->CurrentType());
    // Arme_001 has no count, so the list opens with 002 and ends with the second bomb type.
    j["nbMunitions"] = {m->nbMunitions002, m->nbMunitions003, m->nbMunitions004, m->nbMunitions005, m->nbBombPackantes};
    j["chosenBombType"] = std::string(EnumName(m->chosenBombType));
    j["counters"] = engine::OrderedJson::array();
    // A missing text gives an empty string, so the entries keep their slot positions.
    for (auto* text :
         {&m->uiTxtBtnArme001, &m->uiTxtBtnArme002, &m->uiTxtBtnArme003, &m->uiTxtBtnArme004, &m->uiTxtBtnArme005})
        j["counters"].push_back(*text ? (*text)->text : std::string());
    if (RobotFrog* frog = RobotFrog::Instance()) {
        j["flame"] = frog->flame && frog->flame->activeSelf();
        j["fury"] =
            frog->fureurArme2Counter + frog->fureurArme3Counter + frog->fureurArme4Counter + frog->fureurbonusCounter;
    }
    return j;
}

}  // namespace Korvane::Tessalon
