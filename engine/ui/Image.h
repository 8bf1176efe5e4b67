#pragma once
// A picture in a rectangle: stretched, nine-sliced, or partly filled (horizontal, vertical, radial).
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    enum class Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    std::shared_ptr<Sprite> sprite;  // none: a flat rectangle of the colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;
    // Sliced borders are drawn this many times thinner (2: half as wide).
    float pixelsPerUnitMultiplier = 1.0f;

    void Draw(UiBatch& batch, float alpha) override;

private:
    void DrawSimple(UiBatch& batch, Rect r, Color c);
    void DrawSliced(UiBatch& batch, Rect r, Color c);
    void DrawFilled(UiBatch& batch, Rect r, Color c);
    void DrawRadial(UiBatch& batch, Rect r, Color c);
    void Quad(UiBatch& batch, Rect local, float u0, float v0, float u1, float v1, Color c);
    const Affine2D* toScreen_ = nullptr;  // of the draw in progress
};

}  // namespace engine
