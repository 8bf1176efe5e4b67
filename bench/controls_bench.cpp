// The controls diagram's work each frame, headless: switching every element off and lighting those the pressed
// actions reach (the screen component runs this every frame, shown or not), and laying out the callouts while
// the panel is shown. A pad with the sticks pushed and four buttons held.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/controllers/ControlsTemplateUI.h"
#include "game/resources/LoadingProgress.h"
#include "game/scene/ControlsPanelBuilder.h"
#include "game/scene/HudSceneBuilder.h"

using namespace engine;
using namespace Korvane::Tessalon;

namespace {
struct Diagram {
    ControlsTemplateUI* screen = nullptr;
    ControlsPanelBuilder::PanelLayout* layout = nullptr;
};

Diagram Build() {
    Log::quiet = true;
    Application::SetDataPath("/nonexistent-tessalon-data");
    LoadingProgress::sink = [](int) {};
    LoadingProgress::screenInitialized = [] { return true; };
    Time::simulatedDelta = 1.0 / 60.0;
    InputManager& input = InputManager::Get();
    input.Init("/nonexistent/bindings.json");
    Scene::Reset();
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    HudScene hud;
    ControlsPanelBuilder::Build(hud, canvas);
    Controller* pad = input.AttachVirtualPad("xbox360");
    for (auto [element, value] :
         {std::pair{0, 1.0f}, {1, -0.5f}, {3, 0.7f}, {4, 1.0f}, {8, 1.0f}, {12, 1.0f}, {13, 1.0f}})
        input.SetVirtualPadElement(pad, element, value);
    Frame::render = false;
    for (int i = 0; i < 3; ++i)  // the pad's state comes in with the platform's events
        Frame::Run([] {
            Input::BeginFrame();
            SDL_Event e;
            while (SDL_PollEvent(&e)) InputManager::Get().HandleEvent(e);
        });
    hud.uiGamePadPanel->SetActive(true);
    Diagram d;
    d.screen = Scene::Active().FindObjectOfType<ControlsTemplateUI>();
    d.layout = hud.uiGamePadPanel->GetComponent<ControlsPanelBuilder::PanelLayout>();
    d.screen->DrawLabels();
    return d;
}

void BM_LightTheDiagram(benchmark::State& state) {
    Diagram d = Build();
    for (auto _ : state) d.screen->Update();
    state.counters["litElements"] =
        double(std::count_if(d.screen->elements().begin(), d.screen->elements().end(),
                             [](const auto& e) { return e.element && e.element->isLit(); }));
    InputManager::Get().Shutdown();
    Scene::Reset();
}
BENCHMARK(BM_LightTheDiagram)->Unit(benchmark::kMicrosecond);

void BM_LayOutTheCallouts(benchmark::State& state) {
    Diagram d = Build();
    for (auto _ : state) d.layout->Apply();
    InputManager::Get().Shutdown();
    Scene::Reset();
}
BENCHMARK(BM_LayOutTheCallouts)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
