#pragma once
// The customisation's public fields and what the frog wears, for the automation state dump.
#include "engine/core/Json.h"

namespace Korvane::Tessalon {

engine::OrderedJson StuffStateJson();

}  // namespace Korvane::Tessalon
