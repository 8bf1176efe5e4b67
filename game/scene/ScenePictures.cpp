#include "game/scene/ScenePictures.h"

#include "engine/ui/UiSprites.h"
#include "game/resources/AssetsLoadingHelper.h"

namespace Korvane::Tessalon {

namespace {
// An interface picture of the bundle, or null: backgrounds and large sheets are not interface pictures.
std::shared_ptr<engine::Sprite> InterfacePicture(engine::AssetBundle* bundle, const std::string& name) {
    if (!bundle) return nullptr;
    const engine::AssetBundle::Entry* entry = bundle->FindEntry(name);
    if (!entry || entry->kind != "image") return nullptr;
    if (entry->hasRect && (entry->rect[2] > 1600 || entry->rect[3] > 1600)) return nullptr;
    return bundle->LoadAsset<engine::Sprite>(name);
}
}  // namespace

ScenePictures::State& ScenePictures::state() {
    static State s;
    return s;
}

void ScenePictures::Open() {
    State& s = state();
    // The scene is laid out before the loaders run, so its own pictures are read at once, as a designer's would be.
    s.ui = AssetsLoadingHelper::OpenNow(AssetsBundlesEnum::ui);
    s.sprites = AssetsLoadingHelper::OpenNow(AssetsBundlesEnum::sprites);
    s.byName.clear();
    s.open = true;
}

bool ScenePictures::IsOpen() { return state().open; }

std::shared_ptr<engine::Sprite> ScenePictures::PictureOrNull(const std::string& name) {
    State& s = state();
    if (!s.open) Open();
    auto it = s.byName.find(name);
    if (it != s.byName.end()) return it->second;
    std::shared_ptr<engine::Sprite> sprite = InterfacePicture(s.ui.get(), name);
    if (!sprite) sprite = InterfacePicture(s.sprites.get(), name);
    s.byName[name] = sprite;
    return sprite;
}

std::shared_ptr<engine::Sprite> ScenePictures::Picture(const std::string& name) {
    if (auto sprite = PictureOrNull(name)) return sprite;
    return engine::UiSprites::Get("UISprite");
}

}  // namespace Korvane::Tessalon
