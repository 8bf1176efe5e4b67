#pragma once
// Runs engine frames with the input module and injected raw input, as the platform would feed it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"

struct InputFixture : ::testing::Test {
    std::filesystem::path dir;
    engine::Player* player = nullptr;
    engine::InputManager& im = engine::InputManager::Get();

    void SetUp() override {
        engine::Log::quiet = true;
        engine::Log::StartCapture();
        dir = std::filesystem::temp_directory_path() /
              ("tessalon-input-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Prefs::Open(prefsPath());
        engine::Time::Reset();
        engine::Time::simulatedDelta = 1.0 / 60.0;
        engine::Frame::render = false;
        Start();
    }
    void TearDown() override {
        im.Shutdown();
        engine::Input::ReleaseAll();
        engine::Input::BeginFrame();
        engine::Prefs::Close();
        engine::Scene::Reset();
        engine::Log::StopCapture();
        std::filesystem::remove_all(dir);
    }
    std::string prefsPath() const { return (dir / "prefs.json").string(); }

    // A missing file: the built-in bindings, which are the shipped file.
    void Start(const std::string& bindings = "/nonexistent/bindings.json") {
        im.Init(bindings);
        player = engine::InputManager::GetPlayer(0);
        ASSERT_NE(player, nullptr);
    }
    // Quit and start again: stored preferences are written and read back.
    void Restart() {
        im.Shutdown();
        engine::Prefs::Save();
        engine::Prefs::Close();
        engine::Prefs::Open(prefsPath());
        Start();
    }

    // One frame; `feed` runs where the platform's events would be handled.
    void Step(const std::function<void()>& feed = {}) {
        engine::Frame::Run([&] {
            engine::Input::BeginFrame();
            if (feed) feed();
            SDL_Event e;
            while (SDL_PollEvent(&e)) im.HandleEvent(e);
        });
    }
    void Key(engine::KeyCode k, bool down) {
        Step([&] { engine::Input::SetKey(k, down); });
    }
    void Pad(engine::Controller* pad, int element, float value) {
        im.SetVirtualPadElement(pad, element, value);
        Step();
    }
};
