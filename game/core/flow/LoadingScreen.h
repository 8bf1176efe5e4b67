#pragma once
// The start-up progress bar: its maximum is the sum of the loading events the managers announce, its value the
// events they have reported; its handle alternates two frog pictures while the game loads.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/base/Singleton.h"

namespace Korvane::Tessalon {

class LoadingScreen : public Singleton<LoadingScreen> {
public:
    // The bar (drawn by the slider on the loading panel). barValue is the raw sum of reports and may pass the
    // maximum; DisplayedValue() is what the slider shows.
    float barMinimum = 0;
    float barMaximum = 0;
    float barValue = 0;

    std::shared_ptr<engine::Sprite> imgjump;    // "jumpingfrog"
    std::shared_ptr<engine::Sprite> imgnojump;  // "flyingfrog"
    std::shared_ptr<engine::Sprite> handleSprite;  // what the handle shows now
    bool isJumpingImg = false;
    bool isInitialized = false;

    // On the loading panel: the slider draws the bar, the image is its handle (both optional).
    engine::Ref<engine::Slider> loadingSlider;
    engine::Ref<engine::Image> handleImg;

    // Adds finished loading events to the bar.
    void ProgressOnLoad(int progressValue);
    // The bar's value clamped to [minimum, maximum], as the slider draws it.
    float DisplayedValue() const;
    // Sum of the counts announced by the starting managers, plus the fixed part of the bar.
    static int InitialLoadingTotal();

    void Start() override;
    void Update() override;

private:
    engine::Routine StartUp();
    void ShowOnPanel();
    bool handleSwitched_ = false;
};

}  // namespace Korvane::Tessalon
