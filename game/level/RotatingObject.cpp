#include "game/level/RotatingObject.h"

#include "engine/core/Transform.h"

namespace Korvane::Tessalon {

// Per frame, not per second: the overlays spin with the frame rate.
void RotatingObject::Update() { transform().Rotate(float(x), float(y), float(z)); }

}  // namespace Korvane::Tessalon
