#pragma once
// The interface's pictures by name, from the ui bundle, then the sprites bundle, opened through the asset helper
// and read when first asked for. Backgrounds and large sheets are not interface pictures.
#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/render/Sprite.h"

namespace Korvane::Tessalon {

class ScenePictures {
public:
    // Opens the two bundles of the data folder (again), forgetting the pictures read so far.
    static void Open();
    static bool IsOpen();
    // A picture of either bundle; the interface's rounded rectangle when neither has it (never null).
    static std::shared_ptr<engine::Sprite> Picture(const std::string& name);
    // The same, or null when no bundle has it (for pictures that are better missing than replaced).
    static std::shared_ptr<engine::Sprite> PictureOrNull(const std::string& name);

private:
    struct State {
        std::shared_ptr<engine::AssetBundle> ui, sprites;
        std::map<std::string, std::shared_ptr<engine::Sprite>> byName;  // found or not (null)
        bool open = false;
    };
    static State& state();
};

}  // namespace Korvane::Tessalon
