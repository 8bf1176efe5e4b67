/*
 * Gives each test its own data folder and puts back the global state that the log, clock,
 * application and managers share. SetUp writes a languages bundle with two small tables and seven
 * bundles without assets; a test then adds components with Add and moves them on with FramesUntil.
 * TearDown drops the scene before it resets the managers and deletes the folder. A test may call
 * both again to start over, and must then set its language override anew.
 */
#pragma once
// A fresh scene, clock and data folder holding the eight bundles (tiny ones written here), with loading-bar
// reports recorded instead of going to a loading screen.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LoadingProgress.h"
#include "game/resources/LocalizationManager.h"
#include "tests/engine/assets/BundleWriter.h"
#include "tests/support/HeadlessScene.h"
#include "tests/support/ResetManagers.h"

namespace Korvane::Tessalon {

// Both tables have the same keys, and BTN_OK and LBL_LEVEL differ in wording, so a value shows
// which table was read. LBL_BLANK holds only spaces in both.
inline const char* kFrTable = R"({"items":[
  {"key":"BTN_OK","value":"D'accord"},
  {"key":"LBL_BLANK","value":"   "},
  {"key":"LBL_LEVEL","value":"Niveau {0}"}]})";
inline const char* kEnTable = R"({"items":[
  {"key":"BTN_OK","value":"OK"},
  {"key":"LBL_BLANK","value":"   "},
  {"key":"LBL_LEVEL","value":"Level {0}"}]})";

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::StartHeadlessScene();
        engine::Log::quiet = true;
        testsupport::ResetManagers();
        reports.clear();
        LoadingProgress::sink = [this](int units) { reports.push_back(units); };
        // No loading screen exists here, so it is reported as initialized and nothing has to wait
        // for it.
        LoadingProgress::screenInitialized = [] { return true; };
        dataDir = testbundles::TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        engine::Application::SetDataPath(dataDir.string());
        engine::Application::languageOverride.clear();
        WriteLanguages(kFrTable, kEnTable);
        // With the languages bundle these make eight. They are proper archives with an empty asset
        // list, so the loader can open them.
        for (const char* name : {"backgroundsbundle", "musicbundle", "soundsbundle", "spritesbundle", "uibundle",
                                 "stuffbundle", "controller_prompts"})
            testbundles::BundleWriter()
                .Manifest(std::string(R"({"bundle": ")") + name + R"(", "assets": {}})")
                .Write((dataDir / name).string());
    }
    void TearDown() override {
        engine::Scene::Reset();
        testsupport::ResetManagers();
        engine::Time::simulatedDelta = 0;
        engine::Application::languageOverride.clear();
        std::filesystem::remove_all(dataDir);
    }

    // Replaces the whole bundle, so call it before the loader opens the file. The tables go in
    // unchecked, which lets a test write broken ones; the labels are fixed.
    void WriteLanguages(const std::string& fr, const std::string& en) {
        testbundles::BundleWriter()
            .Manifest(R"({"bundle": "languagesbundle", "assets": {
                "fr": {"kind": "text", "file": "fr.json"}, "en": {"kind": "text", "file": "en.json"},
                "FrenchLabels": {"kind": "labels", "file": "FrenchLabels.json"},
                "EnglishLabels": {"kind": "labels", "file": "EnglishLabels.json"}}})")
            .File("fr.json", testbundles::ToBytes(fr))
            .File("en.json", testbundles::ToBytes(en))
            .File("FrenchLabels.json", testbundles::ToBytes(R"({"screen.title": "Commandes"})"))
            .File("EnglishLabels.json", testbundles::ToBytes(R"({"screen.title": "Controls"})"))
            .Write((dataDir / "languagesbundle").string());
    }

    // Runs frames until cond holds; the worker opens bundles in real time, so frames are paced a little.
    bool FramesUntil(const std::function<bool()>& cond, int maxFrames = 3000) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default limit sleeps for at least 3000 x 200 microseconds, or 0.6 s, and the last frame
        // is still checked after the loop.
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            engine::Frame::Run();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return cond();
    }

    template <class T>
    T* Add(const std::string& name) {
        return engine::SceneObject::Create(name)->AddComponent<T>();
    }

    std::filesystem::path dataDir;
    // One entry for each report, in order of arrival, so tests can compare the sequence as well as
    // the sum.
    std::vector<int> reports;
};

}  // namespace Korvane::Tessalon
