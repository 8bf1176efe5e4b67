#pragma once
// The colour choice of the equip confirmation: a slider from 0 to 369 over a strip of every colour it gives
// (white, the hue circle from red, black), whose handle and the piece's preview take the chosen colour.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Slider;
class Texture;
}  // namespace engine

namespace Korvane::Tessalon {

class ColorSlider : public engine::Cloneable<ColorSlider> {
public:
    static constexpr int kDensity = 360;  // hues on the strip, one per degree

    // Set in the scene.
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> sliderHandle;
    engine::Ref<engine::Image> sliderBg;
    engine::Ref<engine::Image> uiImgStuffToEquipVisual;

    std::shared_ptr<engine::Texture> colorTex;
    std::vector<engine::Color> sliderColors;

    // 0 to 4: white; 365 and above: black; between: the hue (value - 5) / 360 at full saturation and value.
    static engine::Color GetColorFromSliderValue(float value);
    // (density + 10) x 1 pixels: 5 white, density hues from red, 5 black, so pixel p is position p's colour.
    // Also kept in sliderColors.
    std::shared_ptr<engine::Texture> ColorStrip(int density);
    void OnValueChanged(float value);

    // Builds the strip, shows it behind the slider and follows the slider's value from now on.
    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    static engine::Color Hue(float hue);
};

}  // namespace Korvane::Tessalon
