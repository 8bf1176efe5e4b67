#pragma once
// The root of an interface: drawn over the world (screen space), in sortingOrder among the other canvases.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Canvas : public Cloneable<Canvas> {
public:
    int sortingOrder = 0;

    // Screen pixels per canvas unit: the CanvasScaler's on this object, else 1.
    float scaleFactor() const;
    bool isRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Enabled canvases, in no particular order.
    static const std::vector<Canvas*>& all();

    // Marks the layout dirty when the scale factor moved since the last call (a scaler setting changed).
    void CheckScale();

private:
    float lastScale_ = 0;
};

}  // namespace engine
