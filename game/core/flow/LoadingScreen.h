#pragma once
// The start-up progress bar: its maximum is the sum of the loading events the managers announce, its value the
// events they have reported; its handle alternates two frog pictures while the game loads.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/base/LoadingState.h"
#include "game/core/base/Singleton.h"

namespace Korvane::Tessalon {

// What the starting managers read and report is LoadingState.
class LoadingScreen : public Singleton<LoadingScreen, LoadingState> {
public:
    std::shared_ptr<engine::Sprite> imgjump;       // "frog_portrait_jump"
    std::shared_ptr<engine::Sprite> imgnojump;     // "frog_portrait"
    std::shared_ptr<engine::Sprite> handleSprite;  // what the handle shows now
    bool isJumpingImg = false;

    // On the loading panel: the slider draws the bar, the image is its handle (both optional).
    engine::Ref<engine::Slider> loadingSlider;
    engine::Ref<engine::Image> handleImg;

    // The bar's value clamped to [minimum, maximum], as the slider draws it (on the loading panel).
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
