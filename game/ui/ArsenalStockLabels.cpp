/*
 * Each frame compares the owned count of each usable label's item with the count last written, and
 * rebuilds the text only when they differ.
 */
#include "game/ui/ArsenalStockLabels.h"

#include "engine/ui/Text.h"
#include "game/economy/StarsManager.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

// A language read after the last visit shows at once.
void ArsenalStockLabels::OnEnable() {
    // Differs from a count of zero or more, so the next ready LateUpdate writes the label again
    // even if the stock is unchanged.
    for (Label& label : labels) label.shown = -1;
}

void ArsenalStockLabels::LateUpdate() {
    LocalizationManager* texts = LocalizationManager::Instance();
    if (!texts || !texts->GetIsReady()) return;
    for (Label& label : labels) {
        if (!label.text || label.item < 0 || label.item >= StarsManager::kItemCount) continue;
        const int owned = StarsManager::Owned(StarsManager::Items()[size_t(label.item)]);
        if (owned == label.shown) continue;
        const std::string count = std::to_string(owned);
        label.text->text = label.formatKey.empty()
                               ? count
                               : StarsManager::FormatText(texts->GetLocalizedValue(label.formatKey), {count});
        label.shown = owned;
    }
}

}  // namespace Korvane::Tessalon
