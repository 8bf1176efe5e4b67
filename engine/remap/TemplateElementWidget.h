#pragma once
// One element of a gamepad diagram on the controls screen: it lights up while the element is pressed and carries
// the names of the actions bound to it, one label for the whole element or one for each half of an axis.
//
// Highlight pictures show only while the element is lit, in the lit colour at the strength of the push; several
// widgets may share one (a stick's two axes), the strongest push wins. Tinted pictures always show and take the
// lit colour while lit, then get back the colour they had. A label's holder (its callout) shows only while the
// label has a text.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/InputTypes.h"

namespace engine {

class Image;
class SceneObject;
class Text;

class TemplateElementWidget : public Cloneable<TemplateElementWidget> {
public:
    static constexpr Color kLitColor{0, 1, 0, 1};

    int elementId = -1;  // the template element it shows
    std::vector<Ref<Image>> highlights;
    std::vector<Ref<Image>> tinted;
    std::array<Ref<Text>, 3> labels;               // by AxisRange: full, positive, negative
    std::array<Ref<SceneObject>, 3> labelHolders;  // shown while their label has a text

    // amount: how hard the element is pushed (its sign is the axis' side and does not change the light).
    void Activate(float amount);
    void Deactivate();
    bool isLit() const { return lit_ > 0; }
    float litAmount() const { return lit_; }

    void SetLabel(const std::string& text, AxisRange range);
    void ClearLabels();
    std::string label(AxisRange range) const;

    void OnCloned(const CloneMap& map) override;

private:
    float lit_ = 0;
    std::vector<Color> restColors_;  // of the tinted pictures, while lit
};

}  // namespace engine
