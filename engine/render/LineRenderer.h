#pragma once
// A polyline drawn as one triangle strip: width and colour go from the start values to the end values along
// its length; an optional texture is stretched once over the whole length (u) and across the width (v).
#include <memory>
#include <vector>

#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"

namespace engine {

class LineRenderer : public Cloneable<LineRenderer, Renderable> {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // else positions are in the object's local space
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::shared_ptr<Texture> texture;

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int n) { positions.resize(size_t(n > 0 ? n : 0)); }
    void SetPosition(int i, Vector3 p) {
        if (i >= 0 && i < positionCount()) positions[size_t(i)] = p;
    }
    Vector3 GetPosition(int i) const { return i >= 0 && i < positionCount() ? positions[size_t(i)] : Vector3{}; }
    void SetPositions(const std::vector<Vector3>& p) { positions = p; }

    Rect bounds() const override;
    void Draw(RenderBatch& batch) override;

private:
    Vector2 WorldPoint(size_t i) const;
    std::vector<Vector2> world_;  // reused between frames
    std::vector<float> along_;
};

}  // namespace engine
