#pragma once
// Draws every root canvas after the world (renderOrder 100) and answers pointer raycasts in the same order.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBatch.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

class UiSystem : public System {
public:
    static UiSystem& Get();
    void EnsureAdded();

    void AfterLateUpdate() override;
    void Render() override;
    int renderOrder() const override { return 100; }

    // The top-most graphic under a screen point that takes the pointer (null: none). Graphics with raycastTarget
    // false, subtrees under a CanvasGroup that does not block raycasts, and points outside masks are skipped.
    Graphic* Raycast(Vector2 screenPoint);
    // Draws the interface onto the renderer's current target.
    void Draw();

    UiBatch& batch() { return batch_; }

private:
    UiSystem() = default;
    void SortCanvases();
    void DrawNode(SceneObject* obj, float alpha);
    // The selection's focus ring, drawn once its siblings are, so neighbours never cover it while panels drawn
    // later still do.
    void DrawFocusRing(SceneObject* selected, float alpha, const EventSystem::FocusStyle& style);
    SceneObject* focused_ = nullptr;  // this pass's selection when its ring shows
    SceneObject* hovered_ = nullptr;  // this pass's control under the mouse, when not the focused one
    void RaycastNode(SceneObject* obj, Vector2 p, Graphic*& hit);

    bool added_ = false;
    UiBatch batch_;
    std::vector<Canvas*> sorted_;
    Rect clip_;
    bool clipped_ = false;
};

}  // namespace engine
