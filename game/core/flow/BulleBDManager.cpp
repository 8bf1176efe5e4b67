#include "game/core/flow/BulleBDManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/Ui.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

// The features reach this manager as SpeechBubble::Instance().
[[maybe_unused]] const bool kSpeechBubbleReachable = (
    SpeechBubble::reach = []() -> SpeechBubble* { return BulleBDManager::Instance(); }, true);

namespace {

// Moves a rectangle so that its lower-left corner lands on a screen point, whatever its anchors and pivot.
void MoveLowerLeftTo(engine::RectTransform* rect, engine::Vector2 target) {
    const engine::Rect now = rect->screenRect();
    const engine::Vector2 screenDelta{target.x - now.x, target.y - now.y};
    if (std::fabs(screenDelta.x) < 1e-3f && std::fabs(screenDelta.y) < 1e-3f) return;
    engine::Affine2D toParent;
    if (engine::RectTransform* parent = rect->parentRect()) {
        toParent = parent->localToScreen().Inverse();
    } else {
        const engine::Canvas* canvas = rect->canvas();
        const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
        toParent = {1 / scale, 0, 0, 1 / scale, 0, 0};
    }
    const engine::Vector2 delta = toParent.Apply(screenDelta) - toParent.Apply({0, 0});
    rect->SetAnchoredPosition(rect->anchoredPosition() + delta);
}

}  // namespace

std::recursive_mutex& BulleBDManager::syncLock() {
    static std::recursive_mutex lock;
    return lock;
}

void BulleBDManager::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine BulleBDManager::StartUp() {
    std::lock_guard lock(syncLock());
    auto textsReady = [] {
        LocalizationManager* texts = LocalizationManager::Instance();
        return texts && texts->GetIsReady();
    };
    while (!textsReady()) co_await engine::NextFrame();
    if (bulleBD) rt = bulleBD->GetComponent<engine::RectTransform>();
    PlaceBubble();
    Ui::Show(bulleBD, false);
    isDisplayed = false;
}

void BulleBDManager::LateUpdate() {
    std::lock_guard lock(syncLock());
    if (m_ShuttingDown || !rt) return;
    PlaceBubble();
}

engine::Vector2 BulleBDManager::BubbleScreenPosition(engine::Vector2 bubbleSize) const {
    const engine::Camera* cam = camera ? camera.get() : Helpers::MainCamera();
    const float aspect = cam ? cam->aspect() : float(engine::Screen::width) / float(engine::Screen::height);
    engine::Vector3 anchor = nuageGlidy ? nuageGlidy->transform().position() : engine::Vector3{};
    anchor.x += kOffset.x * aspect;
    anchor.y += kOffset.y * aspect;
    const engine::Vector3 s = cam ? cam->WorldToScreenPoint(anchor) : Helpers::WorldToScreenPosition2D(anchor);

    // A bubble wider or taller than the safe area keeps its left or bottom edge in it.
    const engine::Rect safe = engine::Screen::safeArea();
    const float x = std::max(safe.xMin(), std::min(s.x, safe.xMax() - bubbleSize.x));
    const float y = std::max(safe.yMin(), std::min(s.y, safe.yMax() - bubbleSize.y));
    return {x, y};
}

void BulleBDManager::PlaceBubble() {
    engine::RectTransform* rect = rt.get();
    if (!rect) return;
    // The bubble's size as drawn, so a scaled canvas still fits the safe area exactly.
    const engine::Rect now = rect->screenRect();
    MoveLowerLeftTo(rect, BubbleScreenPosition(now.size()));
}

engine::Routine BulleBDManager::SaySomething(std::string localizedTextKey) {
    if (engine::Text* text = bulleBDTxt.get())
        if (LocalizationManager* texts = LocalizationManager::Instance())
            text->text = texts->GetLocalizedValue(localizedTextKey);
    if (engine::SceneObject* bubble = bulleBD.get()) bubble->SetActive(true);
    isDisplayed = true;
    co_await engine::WaitRealtime(kDisplaySeconds);
    // Lines do not queue: the first one's end hides the bubble, cutting a later line short.
    if (engine::SceneObject* bubble = bulleBD.get()) bubble->SetActive(false);
    isDisplayed = false;
}

}  // namespace Korvane::Tessalon
