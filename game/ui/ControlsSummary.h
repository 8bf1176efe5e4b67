#pragma once
// The controls panel's table: each gameplay action, in the player's language, with what the player's current maps
// bind to it on a gamepad and on the keyboard and mouse. Rewritten while shown, so a remap shows at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/LabelSet.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputTypes.h"
#include "engine/ui/Text.h"

namespace Korvane::Tessalon {

class ControlsSummary : public engine::Cloneable<ControlsSummary> {
public:
    struct Row {
        std::string action;
        engine::Ref<engine::Text> name, pad, keys;
    };
    std::vector<Row> rows;

    // The actions listed, in order.
    static const std::vector<std::string>& Actions();
    // What the player's maps of these controllers bind to the action ("" when nothing), at most two elements;
    // named by the remapping screen's label set when one is given.
    static std::string Bindings(const std::string& action, const std::vector<engine::ControllerType>& types,
                                std::shared_ptr<const engine::LabelSet> labels = nullptr);
    void Refresh();

    void OnEnable() override { Refresh(); }
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override {
        for (Row& r : rows) r.name = r.name.Remapped(map), r.pad = r.pad.Remapped(map), r.keys = r.keys.Remapped(map);
    }

private:
    int frames_ = 0;
};

}  // namespace Korvane::Tessalon
