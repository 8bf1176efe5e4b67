/*
 * Switches a panel between two heights and swaps its caret to match. StartUp waits for the assets,
 * loads both carets, finds the button, its image and the text, then binds the click. SetToMinSize
 * and SetToMaxSize set the height, then isMax, then the image; isMax must come before the image
 * because SetCorrectImage picks the sprite from it. With dynamicHeightMax set, Update derives
 * heightMax from the text and resizes the panel if it is unfolded.
 */
#include "game/ui/TwoSizedPanel.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/base/Ui.h"
#include "game/resources/AssetsLoadingHelper.h"

namespace Korvane::Tessalon {

namespace {
constexpr int kMaxDynamicHeight = 200;
constexpr int kTextMargin = 20;

// Depth first among the descendants, hidden ones included: the panel may start folded away.
template <class T>
T* FirstInChildren(engine::SceneObject* obj) {
    // Components on obj itself are not considered, and the result is null when no descendant has a
    // T.
    for (const auto& child : obj->children()) {
        if (T* found = child->GetComponent<T>()) return found;
        if (T* found = FirstInChildren<T>(child.get())) return found;
    }
    return nullptr;
}
}  // namespace

void TwoSizedPanel::OnCloned(const engine::CloneMap& map) {
    rt = rt.Remapped(map);
    uiToMinOrMaxButton = uiToMinOrMaxButton.Remapped(map);
    toMinOrToMaxImage = toMinOrToMaxImage.Remapped(map);
    text = text.Remapped(map);
    // The copy's button still calls the original: it binds its own at start-up.
    clickBound_ = false;
}

void TwoSizedPanel::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine TwoSizedPanel::StartUp() {
    while (!AssetsLoadingHelper::Instance() || !AssetsLoadingHelper::Instance()->isInitialized)
        co_await engine::NextFrame();
    if (auto ui = AssetsLoadingHelper::Instance()->GetLoadedAssetBundle(AssetsBundlesEnum::ui)) {
        toMinSprite = ui->LoadAsset<engine::Sprite>("caret-top");
        toMaxSprite = ui->LoadAsset<engine::Sprite>("caret-bottom");
    }
    rt = GetComponent<engine::RectTransform>();
    FindButtonAndImage();
    text = FirstInChildren<engine::Text>(sceneObject());
    BindClick();
    isInitialized = true;
}

void TwoSizedPanel::FindButtonAndImage() {
    // References that are already set are kept, so this can be called again to fill in only what
    // is absent.
    if (!uiToMinOrMaxButton) uiToMinOrMaxButton = FirstInChildren<engine::Button>(sceneObject());
    engine::Button* button = uiToMinOrMaxButton.get();
    if (!toMinOrToMaxImage && button && button->sceneObject()->childCount() > 0)
        toMinOrToMaxImage = button->sceneObject()->GetChild(0)->GetComponent<engine::Image>();
}

void TwoSizedPanel::BindClick() {
    // Once only: a second listener would fold and unfold again on the same click.
    if (!uiToMinOrMaxButton || clickBound_) return;
    Ui::OnClick(uiToMinOrMaxButton, this, &TwoSizedPanel::uiToMinOrMaxButton_onClick);
    clickBound_ = true;
}

void TwoSizedPanel::uiToMinOrMaxButton_onClick() {
    if (isMax)
        SetToMinSize();
    else
        SetToMaxSize();
}

void TwoSizedPanel::SetHeight(int height) {
    // Resizing also shows the panel if it was switched off, so neither size can be set on it while
    // keeping it hidden.
    if (!sceneObject()->activeSelf()) sceneObject()->SetActive(true);
    if (!rt) rt = GetComponent<engine::RectTransform>();
    if (engine::RectTransform* r = rt.get()) r->SetSizeWithCurrentAnchors(false, float(height));
}

void TwoSizedPanel::SetToMinSize() {
    SetHeight(heightMin);
    isMax = false;
    SetCorrectImage();
}

void TwoSizedPanel::SetToMaxSize() {
    SetHeight(heightMax);
    isMax = true;
    SetCorrectImage();
}

void TwoSizedPanel::SetCorrectImage() {
    if (!sceneObject()->activeSelf()) sceneObject()->SetActive(true);
    // A size can be set before StartUp has finished, so the button and image are looked up here
    // too. The flag in BindClick keeps the later call from adding a second listener.
    if (!uiToMinOrMaxButton || !toMinOrToMaxImage) {
        FindButtonAndImage();
        if (toMinOrToMaxImage) BindClick();
    }
    if (engine::Image* img = toMinOrToMaxImage.get()) img->sprite = isMax ? toMinSprite : toMaxSprite;
}

void TwoSizedPanel::Update() {
    if (m_ShuttingDown || !isInitialized || sceneObject()->destroyed() || !dynamicHeightMax) return;
    engine::Text* t = text.get();
    if (!t) return;
    float preferred = t->preferredSize().y;
    if (preferred == float(heightMax)) return;
    // With heightMin 60, a text 75 high gives 95, one 30 high gives 50 and is raised to 60, and
    // one 190 high gives 210 and is cut to 200. A heightMin above the cap wins over it.
    int wanted = std::max(heightMin, std::min(int(preferred) + kTextMargin, kMaxDynamicHeight));
    if (wanted == heightMax) return;
    heightMax = wanted;
    // A folded panel keeps its height and takes the new maximum when it is next unfolded.
    if (isMax) SetToMaxSize();
}

}  // namespace Korvane::Tessalon
