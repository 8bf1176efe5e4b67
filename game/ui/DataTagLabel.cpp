/*
 * Copies the tag's chosen string to the text each frame when the two differ.
 */
#include "game/ui/DataTagLabel.h"

#include "engine/ui/Text.h"
#include "game/ui/DataTag.h"

namespace Korvane::Tessalon {

void DataTagLabel::OnCloned(const engine::CloneMap& map) {
    tag = tag.Remapped(map);
    text = text.Remapped(map);
}

void DataTagLabel::LateUpdate() {
    if (!tag || !text) return;
    const std::string* values[] = {&tag->value1, &tag->value2, &tag->value3, &tag->value4, &tag->value5};
    // Fields count from 1; a number outside 1 to 5 shows value1.
    const std::string& value = field >= 1 && field <= 5 ? *values[field - 1] : tag->value1;
    if (text->text != value) text->text = value;
}

}  // namespace Korvane::Tessalon
