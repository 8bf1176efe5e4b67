/*
 * Keeps a list of the enabled canvases, and marks the layout dirty when one is enabled or its
 * scale changes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// Built on first call, so static initialization order does not matter; the pointers are not owned.
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

float Canvas::scaleFactor() const {
    if (auto* s = GetComponent<CanvasScaler>()) return s->scaleFactor();
    return 1.0f;
}

bool Canvas::isRootCanvas() const {
    SceneObject* p = sceneObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

void Canvas::OnEnable() {
    UiSystem::Get().EnsureAdded();
    auto& r = registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    RectTransform::MarkLayoutDirty();
}
void Canvas::OnDisable() { std::erase(registry(), this); }
// Finds nothing if OnDisable already removed it; otherwise keeps a dangling pointer out of the
// list.
void Canvas::OnDestroy() { std::erase(registry(), this); }

const std::vector<Canvas*>& Canvas::all() { return registry(); }

// Going from 1.0 to 1.5 dirties the layout once; later calls at 1.5 return early.
void Canvas::CheckScale() {
    float s = scaleFactor();
    if (s == lastScale_) return;
    lastScale_ = s;
    RectTransform::MarkLayoutDirty();
}

}  // namespace engine
