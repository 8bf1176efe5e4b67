#pragma once
// Base of the components the world pass draws: sorting, world bounds and visibility.
//
// Draw order: sorting layer order, then sortingOrder, then creation order (a copy counts as created when it was
// copied). Enabled renderers on active objects take part; a disabled one is simply not visible, without an
// OnBecameInvisible call.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderBatch;

enum class SpriteMaskInteraction : uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

class Renderable : public Component {
public:
    Renderable();
    Renderable(const Renderable& o);
    ~Renderable() override;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(const std::string& name);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    int sortingLayerOrder() const;  // the registered order of the layer

    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // Inside the main camera's view, as of the last visibility pass (after LateUpdate).
    bool isVisible() const { return visible_; }
    // The world-space box of what is drawn.
    virtual Rect bounds() const = 0;
    // Emits this renderer's geometry (culled against the pass's view).
    virtual void Draw(RenderBatch& batch) = 0;

    // These list the renderer for drawing: a subclass that overrides them calls them.
    void OnEnable() override;
    void OnDisable() override;

    // Draw-order key: layer order, sortingOrder, creation order.
    uint64_t sortKey() const;
    // Enabled renderers, kept in draw order by the renderer.
    static std::vector<Renderable*>& registry();

private:
    friend class Renderer;
    void Unlist();

    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    mutable int layerOrder_ = 0;
    mutable uint32_t layerVersion_ = 0;
    uint32_t creation_ = 0;
    int index_ = -1;  // in registry()
    bool visible_ = false;
};

}  // namespace engine
