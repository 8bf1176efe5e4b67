#pragma once
// A component that shows a text and lets LocalizedText set it; interface texts of other modules are reached
// through LocalizedText::textFinders instead.
#include <string>

namespace Korvane::Tessalon {

class TextTarget {
public:
    virtual ~TextTarget() = default;
    virtual void SetText(const std::string& value) = 0;
};

}  // namespace Korvane::Tessalon
