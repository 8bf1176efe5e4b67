/*
 * Fills the frog's bubble with the localised line, shows it and hides it after the wait. A missing
 * text, bubble or localisation manager skips only its own step, so isDisplayed still goes true and
 * then false.
 */
#include "game/core/BulleBDManager.h"

#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

std::recursive_mutex& BulleBDManager::syncLock() {
    static std::recursive_mutex lock;
    return lock;
}

engine::Routine BulleBDManager::SaySomething(std::string localizedTextKey) {
    if (engine::Text* text = bulleBDTxt.get())
        if (LocalizationManager* texts = LocalizationManager::Instance())
            text->text = texts->GetLocalizedValue(localizedTextKey);
    if (engine::SceneObject* bubble = bulleBD.get()) bubble->SetActive(true);
    isDisplayed = true;
    // The bubble is fetched again after this wait, since the object may have gone in the meantime.
    co_await engine::WaitRealtime(2.0f);
    // Calls do not queue: whichever ends first hides the bubble.
    if (engine::SceneObject* bubble = bulleBD.get()) bubble->SetActive(false);
    isDisplayed = false;
}

}  // namespace Korvane::Tessalon
