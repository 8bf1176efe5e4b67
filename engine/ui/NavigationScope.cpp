/*
 * Finds the nearest object, from the given one upwards, that carries an enabled scope; disabled
 * scopes are passed over.
 */
#include "engine/ui/NavigationScope.h"

#include "engine/core/SceneObject.h"

namespace engine {

const SceneObject* NavigationScope::Around(const SceneObject* obj) {
    for (const SceneObject* o = obj; o; o = o->parent())
        if (const auto* scope = o->GetComponent<NavigationScope>(); scope && scope->enabled()) return o;
    return nullptr;
}

}  // namespace engine
