#pragma once
// Keeps the arsenal's stock labels in step with what the frog owns of each shop item.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

class ArsenalStockLabels : public engine::Cloneable<ArsenalStockLabels> {
public:
    struct Label {
        int item = 0;  // index in StarsManager::Items()
        engine::Ref<engine::Text> text;
        std::string formatKey;  // a text with {0} for the count; empty: the bare count
        int shown = -1;
    };
    std::vector<Label> labels;

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace Korvane::Tessalon
