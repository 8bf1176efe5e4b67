#pragma once
// Replaces its object's text with the table's value for key once the texts are ready.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Korvane::Tessalon {

class LocalizedText : public engine::Cloneable<LocalizedText> {
public:
    static std::recursive_mutex& syncObj();

    std::string key;
    bool initialized = false;

    // Sets the text of one display on an object.
    using TextSetter = std::function<void(const std::string&)>;
    // Finds a display of one kind on an object (empty setter when it has none). Tried in registration order:
    // plain interface text, world-space rich text, interface rich text. Components of the object that implement
    // TextTarget are found without registering anything.
    using TextFinder = std::function<TextSetter(engine::SceneObject*)>;
    static std::vector<TextFinder>& textFinders();

    void Initialize();
    void Start() override;

private:
    engine::Routine StartUp();
    TextSetter FindText() const;
};

}  // namespace Korvane::Tessalon
