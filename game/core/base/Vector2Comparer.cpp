/*
 * Builds the shared comparer on the first call, under the lock, and returns it afterwards.
 */
#include "game/core/base/Vector2Comparer.h"

namespace Korvane::Tessalon {

const Vector2Comparer& Vector2Comparer::Default() {
    std::lock_guard lock(syncLock);
    if (!defaultInstance) defaultInstance = std::make_unique<Vector2Comparer>();
    return *defaultInstance;
}

}  // namespace Korvane::Tessalon
