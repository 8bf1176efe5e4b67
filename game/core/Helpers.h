#pragma once
// Small geometry and utility functions shared by the whole game.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Camera;
}

namespace Korvane::Tessalon {

class Helpers {
public:
    // Screen pixels (origin bottom left) to world; the 3D form keeps the input's z, the 2D form converts at depth 0.
    static engine::Vector3 ScreenToWorldPosition2D(engine::Vector3 screenposition);
    static engine::Vector2 ScreenToWorldPosition2D(engine::Vector2 screenposition);
    static engine::Vector3 WorldToScreenPosition2D(engine::Vector3 worldposition);
    static engine::Vector2 WorldToScreenPosition2D(engine::Vector2 worldposition);

    // Planar distance: z is ignored.
    static float Distance2D(engine::Vector3 position, engine::Vector3 target);
    static float Distance2D(engine::Vector3 position, engine::Vector2 target);
    static float Distance2D(engine::Vector2 position, engine::Vector3 target);
    static float Distance2D(engine::Vector2 position, engine::Vector2 target);

    // The camera's view rendered once at 240 x 320 (portrait) or 320 x 240, as RGB PNG bytes; empty on failure.
    static std::vector<uint8_t> TakeScreenshot(bool portrait);

    template <class T>
    static T* GetOrAddComponent(engine::SceneObject* obj) {
        if (T* found = obj->GetComponent<T>()) return found;
        return obj->AddComponent<T>();
    }

    // The main camera, searched for once and again only when the kept one is gone; null when there is none.
    static engine::Camera* MainCamera();

private:
    static inline engine::Ref<engine::Camera> mainCamera_;
    static inline bool warnedNoCamera_ = false;
};

}  // namespace Korvane::Tessalon
