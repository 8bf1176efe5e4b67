/*
 * Builds the shared comparer on the first call, under the lock, and returns it afterwards.
 */
#include "game/core/base/Vector3Comparer.h"

namespace Korvane::Tessalon {

const Vector3Comparer& Vector3Comparer::Default() {
    std::lock_guard lock(syncLock);
    if (!defaultInstance) defaultInstance = std::make_unique<Vector3Comparer>();
    return *defaultInstance;
}

}  // namespace Korvane::Tessalon
