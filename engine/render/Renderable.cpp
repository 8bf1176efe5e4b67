/*
 * Keeps the shared list of enabled renderers and computes the key that orders them. OnEnable
 * appends to the registry and stores the slot in index_, so Unlist removes without a search; -1
 * means unlisted. Whoever reorders the list must rewrite index_ too.
 */
#include "engine/render/Renderable.h"

#include "engine/render/SortingLayers.h"

namespace engine {
namespace {
uint32_t nextCreation = 1;
}

std::vector<Renderable*>& Renderable::registry() {
    static std::vector<Renderable*> list;
    return list;
}

Renderable::Renderable() : creation_(nextCreation++) {}

// The copy starts unlisted and invisible: index_ and visible_ keep their defaults.
Renderable::Renderable(const Renderable& o)
    : Component(o),
      maskInteraction(o.maskInteraction),
      sortingLayerName_(o.sortingLayerName_),
      sortingOrder_(o.sortingOrder_),
      creation_(nextCreation++) {}

Renderable::~Renderable() { Unlist(); }

void Renderable::SetSortingLayerName(const std::string& name) {
    sortingLayerName_ = name;
    layerVersion_ = 0;
}

void Renderable::SetSortingOrder(int order) { sortingOrder_ = order; }

int Renderable::sortingLayerOrder() const {
    uint32_t v = SortingLayers::version();
    if (layerVersion_ != v) {
        layerOrder_ = SortingLayers::Order(sortingLayerName_);
        layerVersion_ = v;
    }
    return layerOrder_;
}

uint64_t Renderable::sortKey() const {
    // Shifts signed values to 0..65535 so negatives sort first: -1 gives 32767, 0 gives 32768.
    // Values clamped to the same end tie, leaving creation order to decide.
    auto bias = [](int v) { return uint64_t(uint32_t(Mathf::Clamp(v, -32768, 32767) + 32768)); };
    return bias(sortingLayerOrder()) << 48 | bias(sortingOrder_) << 32 | creation_;
}

void Renderable::OnEnable() {
    if (index_ >= 0) return;
    auto& list = registry();
    index_ = int(list.size());
    list.push_back(this);
}

void Renderable::OnDisable() {
    Unlist();
    visible_ = false;
}

void Renderable::Unlist() {
    if (index_ < 0) return;
    auto& list = registry();
    // Swap-remove; the renderer restores the draw order before the next pass.
    Renderable* last = list.back();
    list[size_t(index_)] = last;
    last->index_ = index_;
    list.pop_back();
    // Last, because when this is itself the final entry the line above has just set index_ again.
    index_ = -1;
}

}  // namespace engine
