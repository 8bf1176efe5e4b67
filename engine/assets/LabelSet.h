#pragma once
// A set of named labels (a flat JSON object of strings): the texts of the control-remapping screen.
#include <map>
#include <string>

namespace engine {

class LabelSet {
public:
    std::string name;
    std::map<std::string, std::string> labels;

    // The label for key, or fallback when the set has none.
    const std::string& Get(const std::string& key, const std::string& fallback = {}) const {
        auto it = labels.find(key);
        return it == labels.end() ? fallback : it->second;
    }
    bool Has(const std::string& key) const { return labels.count(key) != 0; }
};

}  // namespace engine
