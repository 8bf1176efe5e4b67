#pragma once
// The frog's fury and berserk for the automation state dump.
#include "engine/core/Json.h"

namespace Korvane::Tessalon {

engine::OrderedJson FrogStateJson();

}  // namespace Korvane::Tessalon
