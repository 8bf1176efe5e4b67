#pragma once
// The weapons manager's public fields for the automation state dump.
#include <nlohmann/json.hpp>

namespace Korvane::Tessalon {

nlohmann::ordered_json MunitionsStateJson();

}  // namespace Korvane::Tessalon
