#include "game/core/flow/LoadingScreen.h"

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/controllers/ControllerMapperFaceManager.h"
#include "game/core/base/Constantes.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/LevelSelector.h"
#include "game/economy/StarsManager.h"
#include "game/economy/StuffManager.h"
#include "game/level/SceneManager.h"
#include "game/level/SpriteFactory.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

// The features reach this manager as LoadingState::Instance().
[[maybe_unused]] const bool kLoadingStateReachable = (
    LoadingState::reach = []() -> LoadingState* { return LoadingScreen::Instance(); }, true);

namespace {
// Units of the bar not announced by any manager: the bomb detector's five reports.
constexpr int kFixedLoadingEvents = 5;

template <class M>
int CountOf() {
    // Reaching each manager also creates any that the scene lacks.
    M* manager = M::Instance();
    return manager ? manager->GetInitialLoadingEventsNumber() : 0;
}
}  // namespace

int LoadingScreen::InitialLoadingTotal() {
    int total = 0;
    total += CountOf<AssetsLoadingHelper>();
    total += CountOf<SpriteFactory>();
    total += CountOf<LocalizationManager>();
    total += CountOf<SceneManager>();
    total += CountOf<StarsManager>();
    total += CountOf<StuffManager>();
    total += CountOf<LevelSelector>();
    total += CountOf<UIManager>();
    total += CountOf<Deroulement>();
    total += CountOf<ControllerMapperFaceManager>();
    return total + kFixedLoadingEvents;
}

float LoadingScreen::DisplayedValue() const {
    return std::clamp(barValue, barMinimum, std::max(barMinimum, barMaximum));
}

void LoadingScreen::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine LoadingScreen::StartUp() {
    // Reports that came in before this ran are kept.
    barMinimum = 0;
    barMaximum = 0;
    barMaximum += float(InitialLoadingTotal());

    co_await engine::WaitUntil([] {
        AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance();
        return loader && loader->isInitialized;
    });

    AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance();
    std::shared_ptr<engine::AssetBundle> sprites =
        loader ? loader->GetLoadedAssetBundle(AssetsBundlesEnum::sprites) : nullptr;
    if (sprites) {
        auto jump = sprites->LoadAssetAsync<engine::Sprite>("frog_portrait_jump");
        auto noJump = sprites->LoadAssetAsync<engine::Sprite>("frog_portrait");
        co_await engine::WaitUntil([&] {
            bool a = jump->isDone();
            bool b = noJump->isDone();
            return a && b;
        });
        imgjump = jump->asset<engine::Sprite>();
        imgnojump = noJump->asset<engine::Sprite>();
    } else {
        // Without the pictures the handle stays empty, but start-up must not stall on it.
        engine::Log::Error("LoadingScreen", std::string("bundle ") + Constantes::SPRITES_BUNDLE_NAME +
                                                " is not open; the loading handle has no pictures");
    }
    isInitialized = true;
}

void LoadingScreen::Update() {
    if (isInitialized && engine::Time::frameCount % 40 == 0) {
        handleSprite = isJumpingImg ? imgnojump : imgjump;
        isJumpingImg = !isJumpingImg;
        handleSwitched_ = true;
    }
    ShowOnPanel();
}

void LoadingScreen::ShowOnPanel() {
    if (engine::Slider* slider = loadingSlider.get()) {
        float max = std::max(barMinimum, barMaximum);
        if (slider->minValue() != barMinimum) slider->SetMinValue(barMinimum);
        if (slider->maxValue() != max) slider->SetMaxValue(max);
        slider->SetValueWithoutNotify(DisplayedValue());
    }
    if (engine::Image* handle = handleImg.get()) {
        // Until the first switch the frog rests in flight; an empty picture hides the handle rather than
        // drawing a blank square.
        const std::shared_ptr<engine::Sprite>& shown = handleSwitched_ ? handleSprite : imgnojump;
        if (handle->sprite != shown) handle->sprite = shown;
        if (handle->enabled() != (shown != nullptr)) handle->SetEnabled(shown != nullptr);
    }
}

}  // namespace Korvane::Tessalon
