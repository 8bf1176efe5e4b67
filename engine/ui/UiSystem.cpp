/*
 * Walks the object tree of each active root canvas twice over: once to draw it into the batch,
 * once to find what lies under a point. Both walks first settle pending layout and sort the
 * canvases, then go parent before children, so what is drawn later lies on top and is also the
 * later, winning hit. While drawing, alpha is passed down by value, whereas the clip is shared
 * state that each masked object narrows and puts back before returning.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give zero width or height, not a negative size.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

constexpr int kCornerSteps = 10;
constexpr int kContour = 4 * (kCornerSteps + 1);

// A rounded rectangle's contour pushed out by `offset`: the corner arcs keep their centres, so every band drawn
// from the same rectangle stays concentric.
void Contour(const Rect& r, float radius, float offset, Vector2* out) {
    const Vector2 centres[4] = {{r.xMax() - radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMin() + radius},
                                {r.xMax() - radius, r.yMin() + radius}};
    int n = 0;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kCornerSteps; ++i) {
            // Angles run counter-clockwise from the top right corner: corner 1 at step 5 is 1.5
            // quarter turns, 135 degrees, up and to the left. Each arc includes both its ends, so
            // the straight sides are simply the joins between neighbouring arcs.
            float a = (float(corner) + float(i) / kCornerSteps) * 1.5707964f;
            out[n++] = centres[corner] + Vector2{std::cos(a), std::sin(a)} * (radius + offset);
        }
}

// Fills the strip between two contours of the same rectangle, one quad per contour step; an empty
// or invisible strip adds nothing to the batch.
void Band(UiBatch& batch, const Rect& r, float radius, float from, float to, Color c) {
    if (to <= from || c.a <= 0) return;
    Vector2 inner[kContour], outer[kContour];
    Contour(r, radius, from, inner);
    Contour(r, radius, to, outer);
    int* idx = nullptr;
    int first = 0;
    SDL_Vertex* v = batch.AddGeometry(nullptr, 2 * kContour, 6 * kContour, &idx, &first);
    const SDL_Color sc = UiBatch::ToSdl(c);
    for (int i = 0; i < kContour; ++i) {
        v[2 * i] = {batch.ToSdl(inner[i]), sc, {0, 0}};
        v[2 * i + 1] = {batch.ToSdl(outer[i]), sc, {0, 0}};
        // Inner points sit at even places and outer ones at odd. The remainder joins the last step
        // (43) back to step 0, closing the ring.
        const int a = first + 2 * i, b = first + 2 * ((i + 1) % kContour);
        const int q[6] = {a, a + 1, b + 1, a, b + 1, b};
        for (int k = 0; k < 6; ++k) idx[6 * i + k] = q[k];
    }
}
}  // namespace

UiSystem& UiSystem::Get() {
    static UiSystem s;
    return s;
}

void UiSystem::EnsureAdded() {
    // Get returns a single instance, so this flag keeps it from being registered twice however
    // often it is called.
    if (added_) return;
    added_ = true;
    System::Add(this);
}

void UiSystem::AfterLateUpdate() { LayoutRebuilder::RebuildAll(); }

// Refills the list on every call, so canvases enabled, disabled or reordered since the last pass
// are picked up. Equal sorting orders keep the order of Canvas::all().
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
    r.FinishClear();
    batch_.Begin(r.sdlRenderer(), r.generation(), r.height(), r.quadPath() == QuadPath::Copy, r.blitSurface());
    clipped_ = false;
    focused_ = nullptr;
    // The ring is drawn by the parent's DrawNode, so a selection without a parent gets none.
    if (EventSystem* es = EventSystem::current(); es && es->focusVisible())
        if (SceneObject* sel = es->currentSelectedGameObject(); sel && sel->parent() && sel->activeInHierarchy())
            if (auto* s = sel->GetComponent<Selectable>(); s && s->IsInteractable()) focused_ = sel;
    for (Canvas* c : sorted_) DrawNode(c->sceneObject(), 1.0f);
    // End flushes the triangles still pending, so it comes before the clip is cleared and the
    // counters are read.
    batch_.End();
    batch_.SetClip(nullptr);
    r.uiDrawCalls = batch_.drawCalls;
    r.uiKeptBytes = batch_.keptBytes();
}

void UiSystem::DrawNode(SceneObject* obj, float alpha) {
    if (!obj->activeInHierarchy()) return;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    // The whole component list is read before anything is drawn, so a CanvasGroup fades its own
    // object's graphic even when listed after it. Groups multiply: 0.5 inside 0.5 draws at 0.25.
    // The first enabled graphic is the one drawn.
    for (auto& c : obj->components()) {
        Component* comp = c.get();
        if (!comp->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(comp))
            alpha *= g->alpha;
        else if (auto* gr = dynamic_cast<Graphic*>(comp))
            graphic = graphic ? graphic : gr;
        else if (auto* m = dynamic_cast<Mask*>(comp))
            mask = m;
    }
    // Leaves out the children too, since their alpha could only be a multiple of zero.
    if (alpha <= 0) return;
    if (graphic && (!mask || mask->showMaskGraphic)) {
        batch_.BeginGraphic(graphic);
        graphic->Draw(batch_, alpha);
        batch_.EndGraphic();
    }
    bool savedClipped = clipped_;
    Rect savedClip = clip_;
    if (mask) {
        if (auto* rt = obj->GetComponent<RectTransform>()) {
            Rect r = rt->screenRect();
            // A nested mask can only narrow the clip it inherits, never widen it.
            clip_ = clipped_ ? Intersect(clip_, r) : r;
            clipped_ = true;
            batch_.SetClip(&clip_);
        }
    }
    for (auto& ch : obj->children()) DrawNode(ch.get(), alpha);
    // Comes before the clip is restored, because DrawFocusRing widens this object's own clip.
    if (focused_ && focused_->parent() == obj) DrawFocusRing(focused_, alpha);
    if (mask) {
        clipped_ = savedClipped;
        clip_ = savedClip;
        batch_.SetClip(clipped_ ? &clip_ : nullptr);
    }
}

void UiSystem::DrawFocusRing(SceneObject* selected, float alpha) {
    // The alpha passed in is the parent's, so the selected object's own groups are applied here.
    for (auto& c : selected->components())
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) alpha *= g->alpha;
    if (alpha <= 0) return;
    auto* selectable = selected->GetComponent<Selectable>();
    // The ring hugs the visible shape: the target graphic (a button's skin) when there is one.
    Graphic* shape = selectable->targetGraphic.get();
    // An inactive target graphic is passed over in favour of the selected object's own rectangle.
    RectTransform* rt = shape && shape->sceneObject()->activeInHierarchy() ? shape->rectTransform() : nullptr;
    if (!rt) rt = selected->GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!rt || !canvas) return;
    const Rect r = rt->screenRect();
    const float scale = canvas->scaleFactor();
    const float half = std::min(r.width, r.height) / 2;
    // Sliced skins round their corners over most of their border; other shapes are round (discs, pills).
    float radius = half;
    if (auto* image = dynamic_cast<Image*>(shape); image && image->type == Image::Type::Sliced && image->sprite) {
        const Vector4 b = image->sprite->border;
        const float border = std::min(std::min(b.x, b.y), std::min(b.z, b.w));
        // A border of 10 at 100 pixels per unit, multiplier 1 and scale 2 gives a radius of 16
        // screen pixels, capped at half the shorter side. A sprite without a border keeps the
        // round shape.
        if (border > 0)
            radius = std::min(half, 0.8f * border * 100.0f /
                                        std::max(image->sprite->pixelsPerUnit * image->pixelsPerUnitMultiplier, 1e-3f) *
                                        scale);
    }
    const EventSystem::FocusStyle& st = EventSystem::current()->focusStyle;
    // Breathes on real time, so it keeps moving in a paused game.
    const float phase = st.period > 0 ? float(std::fmod(Time::realtimeSinceStartup, double(st.period))) / st.period : 0;
    // Goes from 0 at the start of a period to 1 halfway and back to 0, without a jump where
    // periods meet. A period of zero holds it at 0, so the ring stands still.
    const float breath = 0.5f - 0.5f * std::cos(phase * 6.2831853f);
    const float from = (st.gap + st.pulse * breath) * scale;
    const float to = from + st.width * scale;
    // At most half the ring's width, so the fill never turns inside out: with width 3 and outline
    // 2 the edge is 1.5, and Band skips the empty fill.
    const float edge = std::min(st.outlineWidth * scale, (to - from) / 2);
    Color outline = st.outline, fill = st.fill;
    outline.a *= alpha;
    fill.a *= alpha;
    // A scroll view's mask would cut the ring of a card resting at its edge: let the ring reach past the mask,
    // by no more than its own width, so a card scrolled away still takes its ring with it.
    Rect reach = clip_;
    const float grow = (st.gap + st.pulse + st.width) * scale;
    if (clipped_) {
        reach = {clip_.x - grow, clip_.y - grow, clip_.width + 2 * grow, clip_.height + 2 * grow};
        batch_.SetClip(&reach);
    }
    // The outline is laid down at full width and the fill over its middle: a ring from 2 to 6 with
    // an edge of 1 is filled from 3 to 5, leaving outline on both sides.
    Band(batch_, r, radius, from, to, outline);
    Band(batch_, r, radius, from + edge, to - edge, fill);
    // clip_ itself was never changed, so the mask's clip can be set again from it.
    if (clipped_) batch_.SetClip(&clip_);
}

// Later hits overwrite earlier ones, so the walk runs to the end and does not stop at the first
// match.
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
        } else if (auto* gr = dynamic_cast<Graphic*>(comp))
            graphic = graphic ? graphic : gr;
        else if (auto* m = dynamic_cast<Mask*>(comp))
            mask = m;
    }
    // Tested before the children, so a child under the point replaces its parent as the hit.
    if (graphic && graphic->raycastTarget && graphic->Raycast(p)) hit = graphic;
    // Nothing under a mask is hit outside it.
    if (mask) {
        auto* rt = obj->GetComponent<RectTransform>();
        // Only this subtree is given up; a hit already found, even this object's own graphic,
        // stands.
        if (rt && !rt->ContainsScreenPoint(p)) return;
    }
    for (auto& ch : obj->children()) RaycastNode(ch.get(), p, hit);
}

}  // namespace engine
