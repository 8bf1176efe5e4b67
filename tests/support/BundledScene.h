#pragma once
// A fresh headless scene over the build's bundles: the data folder set, no notch, every manager forgotten. Returns
// false when the bundles are not built (the caller skips).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Application.h"
#include "tests/support/HeadlessScene.h"
#include "tests/support/ResetManagers.h"

namespace testsupport {

// bundle: a bundle file the test needs ("uibundle", "spritesbundle", ...).
inline bool StartBundledScene(const std::string& bundle) {
    const char* data = std::getenv("TESSALON_DATA_DIR");
    if (!data || !*data || !std::filesystem::exists(std::filesystem::path(data) / bundle)) return false;
    engine::Log::quiet = true;
    StartHeadlessScene();
    engine::Application::SetDataPath(data);
    engine::Screen::safeInsets = {};
    ResetManagers();
    return true;
}

}  // namespace testsupport
