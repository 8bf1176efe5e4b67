#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

UiSystem& UiSystem::Get() {
    static UiSystem s;
    return s;
}

void UiSystem::EnsureAdded() {
    if (added_) return;
    added_ = true;
    System::Add(this);
}

void UiSystem::AfterLateUpdate() { LayoutRebuilder::RebuildAll(); }

void UiSystem::SortCanvases() {
    sorted_.clear();
    for (Canvas* c : Canvas::all())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            c->CheckScale();
            sorted_.push_back(c);
        }
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (a frame allocates nothing).
    for (size_t i = 1; i < sorted_.size(); ++i)
        for (size_t j = i; j > 0 && sorted_[j]->sortingOrder < sorted_[j - 1]->sortingOrder; --j)
            std::swap(sorted_[j], sorted_[j - 1]);
}

void UiSystem::Render() { Draw(); }

void UiSystem::Draw() {
    Renderer& r = Renderer::Get();
    if (!r.initialized()) return;
    LayoutRebuilder::RebuildAll();
    SortCanvases();
    batch_.Begin(r.sdlRenderer(), r.generation(), r.height(), r.quadPath() == QuadPath::Copy);
    clipped_ = false;
    for (Canvas* c : sorted_) DrawNode(c->sceneObject(), 1.0f);
    batch_.End();
    batch_.SetClip(nullptr);
}

void UiSystem::DrawNode(SceneObject* obj, float alpha) {
    if (!obj->activeInHierarchy()) return;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    for (auto& c : obj->components()) {
        Component* comp = c.get();
        if (!comp->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(comp)) alpha *= g->alpha;
        else if (auto* gr = dynamic_cast<Graphic*>(comp)) graphic = graphic ? graphic : gr;
        else if (auto* m = dynamic_cast<Mask*>(comp)) mask = m;
    }
    if (alpha <= 0) return;
    if (graphic && (!mask || mask->showMaskGraphic)) graphic->Draw(batch_, alpha);
    bool savedClipped = clipped_;
    Rect savedClip = clip_;
    if (mask) {
        if (auto* rt = obj->GetComponent<RectTransform>()) {
            Rect r = rt->screenRect();
            clip_ = clipped_ ? Intersect(clip_, r) : r;
            clipped_ = true;
            batch_.SetClip(&clip_);
        }
    }
    for (auto& ch : obj->children()) DrawNode(ch.get(), alpha);
    if (mask) {
        clipped_ = savedClipped;
        clip_ = savedClip;
        batch_.SetClip(clipped_ ? &clip_ : nullptr);
    }
}

Graphic* UiSystem::Raycast(Vector2 p) {
    LayoutRebuilder::RebuildAll();
    SortCanvases();
    Graphic* hit = nullptr;
    for (Canvas* c : sorted_) RaycastNode(c->sceneObject(), p, hit);
    return hit;
}

void UiSystem::RaycastNode(SceneObject* obj, Vector2 p, Graphic*& hit) {
    if (!obj->activeInHierarchy()) return;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    float alpha = 1;
    for (auto& c : obj->components()) {
        Component* comp = c.get();
        if (!comp->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            if (!g->blocksRaycasts) return;
            alpha *= g->alpha;
        } else if (auto* gr = dynamic_cast<Graphic*>(comp)) graphic = graphic ? graphic : gr;
        else if (auto* m = dynamic_cast<Mask*>(comp)) mask = m;
    }
    if (graphic && graphic->raycastTarget && graphic->Raycast(p)) hit = graphic;
    // Nothing under a mask is hit outside it.
    if (mask) {
        auto* rt = obj->GetComponent<RectTransform>();
        if (rt && !rt->ContainsScreenPoint(p)) return;
    }
    for (auto& ch : obj->children()) RaycastNode(ch.get(), p, hit);
}

}  // namespace engine
