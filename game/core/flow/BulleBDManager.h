#pragma once
// The frog's comic-strip speech bubble: a localised line shown beside the frog for two seconds, kept inside the
// screen's safe area.
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/base/Singleton.h"
#include "game/core/base/SpeechBubble.h"

namespace Korvane::Tessalon {

// What the features ask of it is SpeechBubble.
class BulleBDManager : public Singleton<BulleBDManager, SpeechBubble> {
public:
    engine::Ref<engine::Camera> camera;        // its aspect ratio spreads the offset; the main camera if unset
    engine::Ref<engine::SceneObject> bulleBD;  // on a screen-space canvas
    engine::Ref<engine::Text> bulleBDTxt;
    engine::Ref<engine::SceneObject> nuageGlidy;  // the bubble floats beside it
    engine::Ref<engine::RectTransform> rt;        // the bubble's rectangle, taken at start-up
    bool isDisplayed = false;
    static std::recursive_mutex& syncLock();

    static constexpr float kDisplaySeconds = 2.0f;          // real time: pause and slowed time do not stretch it
    static constexpr engine::Vector2 kOffset{-2.5f, 0.5f};  // world units, times the camera's aspect

    engine::Routine SaySomething(std::string localizedTextKey) override;

    // Puts the bubble's lower-left corner beside the reference object, clamped so the whole bubble stays in the
    // safe area.
    void PlaceBubble();
    // Where PlaceBubble puts the lower-left corner, in screen pixels, for a bubble of that pixel size.
    engine::Vector2 BubbleScreenPosition(engine::Vector2 bubbleSize) const;

    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine StartUp();
};

}  // namespace Korvane::Tessalon
