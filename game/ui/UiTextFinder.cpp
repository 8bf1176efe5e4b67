/*
 * Registers one finder, however often it is called, that gives LocalizedText a setter for an
 * object's Text component.
 */
#include "game/ui/UiTextFinder.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/resources/LocalizedText.h"

namespace Korvane::Tessalon {

void RegisterUiTextFinder() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    LocalizedText::textFinders().push_back([](engine::SceneObject* obj) -> LocalizedText::TextSetter {
        engine::Text* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        if (!text) return {};
        // The setter may outlive the text, so it holds a Ref and does nothing once that yields
        // null.
        engine::Ref<engine::Text> target(text);
        return [target](const std::string& value) {
            if (engine::Text* t = target.get()) t->text = value;
        };
    });
}

}  // namespace Korvane::Tessalon
