#pragma once
// A few strings carried by a button or panel, so that one handler can serve many items.
#include <string>

#include "engine/core/Component.h"

namespace Korvane::Tessalon {

class DataTag : public engine::Cloneable<DataTag> {
public:
    std::string value1;
    std::string value2;
    std::string value3;
    std::string value4;
    std::string value5;
};

}  // namespace Korvane::Tessalon
