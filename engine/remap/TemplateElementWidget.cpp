/*
 * Lights the pictures of one controller element by a given amount and shows a text for each axis
 * range. Lighting accumulates: repeated Activate calls keep the strongest amount until Deactivate
 * hides the highlights and gives the tinted images their saved colours back.
 */
#include "engine/remap/TemplateElementWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void TemplateElementWidget::Activate(float amount) {
    // The sign is dropped and the size capped: -0.4 lights as 0.4, 3 as 1.
    const float a = std::min(1.0f, std::fabs(amount));
    if (a <= 0) return;
    for (const Ref<Image>& h : highlights) {
        Image* image = h.get();
        if (!image) continue;
        SceneObject* obj = image->sceneObject();
        // A picture another widget lit this frame keeps the stronger light.
        const float shown = obj->activeSelf() ? image->color.a : 0.0f;
        image->color = Color(kLitColor.r, kLitColor.g, kLitColor.b, std::max(shown, a));
        obj->SetActive(true);
    }
    // Colours are saved only on going from unlit to lit; a second call would otherwise save
    // kLitColor as the resting colour.
    if (lit_ <= 0) {
        restColors_.clear();
        // A null image still takes a slot, keeping indices in step with tinted.
        for (const Ref<Image>& t : tinted) restColors_.push_back(t ? t->color : Color::white());
    }
    for (const Ref<Image>& t : tinted)
        if (t) t->color = kLitColor;
    lit_ = std::max(lit_, a);
}

void TemplateElementWidget::Deactivate() {
    for (const Ref<Image>& h : highlights)
        if (h) h->sceneObject()->SetActive(false);
    // When unlit, restColors_ may be left from an earlier lighting, so it is not applied.
    if (lit_ > 0)
        for (size_t i = 0; i < tinted.size() && i < restColors_.size(); ++i)
            if (tinted[i]) tinted[i]->color = restColors_[i];
    lit_ = 0;
}

void TemplateElementWidget::SetLabel(const std::string& text, AxisRange range) {
    const size_t i = size_t(range);
    if (Text* t = labels[i].get(); t && t->text != text) t->text = text;
    // Empty text hides the holder too.
    if (SceneObject* holder = labelHolders[i].get()) holder->SetActive(!text.empty());
}

void TemplateElementWidget::ClearLabels() {
    for (AxisRange r : {AxisRange::Full, AxisRange::Positive, AxisRange::Negative}) SetLabel("", r);
}

std::string TemplateElementWidget::label(AxisRange range) const {
    const Text* t = labels[size_t(range)].get();
    return t ? t->text : std::string();
}

void TemplateElementWidget::OnCloned(const CloneMap& map) {
    for (Ref<Image>& h : highlights) h = h.Remapped(map);
    for (Ref<Image>& t : tinted) t = t.Remapped(map);
    for (Ref<Text>& l : labels) l = l.Remapped(map);
    for (Ref<SceneObject>& h : labelHolders) h = h.Remapped(map);
}

}  // namespace engine
