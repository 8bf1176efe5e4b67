#pragma once
// The maker's loading panel shown while the game starts: sky, title, maker's name and the progress bar with its
// frog handle, bound to the loading screen.
namespace engine {
class SceneObject;
}

namespace Korvane::Tessalon {

class LoadingScreen;

class LoadingPanelBuilder {
public:
    // Builds "uiKorvaneLoadingPanel" full screen under `canvas`, or under a canvas of its own (drawn over every
    // other interface) when none is given; sets the screen's loadingSlider and handleImg. Returns the panel.
    static engine::SceneObject* Build(LoadingScreen* screen, engine::SceneObject* canvas = nullptr);
};

}  // namespace Korvane::Tessalon
