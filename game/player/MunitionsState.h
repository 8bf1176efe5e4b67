#pragma once
// The weapons manager's public fields for the automation state dump.
#include "engine/core/Json.h"

namespace Korvane::Tessalon {

engine::OrderedJson MunitionsStateJson();

}  // namespace Korvane::Tessalon
