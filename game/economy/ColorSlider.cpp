/*
 * Turns slider positions into colours and paints the matching strip. The strip and the slider
 * value both go through Hue, so the strip agrees with the handle and preview. Awake ends by
 * applying the starting value itself, so both images are right before the slider first moves.
 */
#include "game/economy/ColorSlider.h"

#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Korvane::Tessalon {

engine::Color ColorSlider::Hue(float hue) {
    // A hue below 0 (positions between 4 and 5) comes round from the top of the circle.
    hue -= std::floor(hue);
    // The circle is cut into six sectors: hue 0.25 gives h = 1.5, sector 1 and f = 0.5, hence
    // {0.5, 1, 0}.
    const float h = hue * 6;
    // A tiny negative hue can round up to exactly 1, making h = 6; the modulo brings it back to
    // red.
    const int sector = int(h) % 6;
    const float f = h - std::floor(h);
    const float down = 1 - f;
    switch (sector) {
        case 0:
            return {1, f, 0, 1};
        case 1:
            return {down, 1, 0, 1};
        case 2:
            return {0, 1, f, 1};
        case 3:
            return {0, down, 1, 1};
        case 4:
            return {f, 0, 1, 1};
        default:
            return {1, 0, down, 1};
    }
}

engine::Color ColorSlider::GetColorFromSliderValue(float value) {
    if (value <= 4) return engine::Color::white();
    if (value >= 365) return engine::Color::black();
    // Position 5 is red, and 125 gives 120 / 360, a third of the circle: green.
    return Hue((value - 5) / 360.0f);
}

std::shared_ptr<engine::Texture> ColorSlider::ColorStrip(int density) {
    density = std::max(1, density);
    sliderColors.assign(5, engine::Color::white());
    for (int i = 0; i < density; ++i) sliderColors.push_back(Hue(float(i) / float(density)));
    sliderColors.insert(sliderColors.end(), 5, engine::Color::black());
    // The width must equal the number of colours pushed above: 5 + density + 5.
    auto texture = engine::Texture::Create(density + 10, 1, "colorstrip");
    texture->SetPixels(sliderColors);
    return texture;
}

void ColorSlider::OnValueChanged(float value) {
    const engine::Color color = GetColorFromSliderValue(value);
    if (sliderHandle) sliderHandle->color = color;
    if (uiImgStuffToEquipVisual) uiImgStuffToEquipVisual->color = color;
}

// Remaps the references so that a copy drives its own slider and images.
void ColorSlider::OnCloned(const engine::CloneMap& map) {
    slider = slider.Remapped(map);
    sliderHandle = sliderHandle.Remapped(map);
    sliderBg = sliderBg.Remapped(map);
    uiImgStuffToEquipVisual = uiImgStuffToEquipVisual.Remapped(map);
}

void ColorSlider::Awake() {
    colorTex = ColorStrip(kDensity);
    if (sliderBg) {
        sliderBg->sprite = engine::Sprite::Create(colorTex, float(colorTex->width()));
        sliderBg->sprite->name = "colorstrip";
    }
    if (!slider) return;
    engine::Ref<ColorSlider> self(this);
    // The listener tests self because the slider may outlive this component.
    slider->onValueChanged.AddListener([self](float value) {
        if (self) self->OnValueChanged(value);
    });
    OnValueChanged(slider->value());
}

}  // namespace Korvane::Tessalon
