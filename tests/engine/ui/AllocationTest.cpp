// A steady screen allocates nothing per frame: counted by replacing the global operator new in this test binary.
#include <atomic>
#include <cstdlib>
#include <new>

#include "UiFixture.h"
#include "engine/core/Frame.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"

namespace {
// Both start from constants, so they are ready before any code runs; operator new may be called
// while other globals are still being built. They are atomic because any thread may allocate.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// GCC sees through the replaced operators and takes malloc/free inside them for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every plain and array form, so that what one allocates the matching other frees (sanitizers check).
void* operator new(std::size_t n) {
    if (counting) ++allocations;
    // malloc may return null for a size of 0, which would look like a failure here, so at least
    // one byte is asked for.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Passes on to the plain form, which does the counting, so an array counts once.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// Frees are not counted: a block taken and given back within a frame still shows as an allocation.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace engine::test {
namespace {

using Steady = UiFixture;

TEST_F(Steady, UnchangedScreenAllocatesNothingPerFrame) {
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* row = Rt("Row", {0, 0}, {1600, 300});
    // Ten buttons of 140 and nine gaps of 10 take 1490 of the row's 1600.
    row->sceneObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
    row->sceneObject()->AddComponent<Mask>();
    row->sceneObject()->AddComponent<Image>();
    for (int i = 0; i < 10; ++i) {
        auto* b = Rt("Button", {}, {140, 60}, row->sceneObject());
        auto* img = b->sceneObject()->AddComponent<Image>();
        img->sprite = UiSprites::Get("UISprite");
        img->type = Image::Type::Sliced;
        b->sceneObject()->AddComponent<Button>();
        auto* label = Rt("Label", {}, {}, b->sceneObject());
        label->Stretch();
        label->sceneObject()->AddComponent<Text>()->text = "<b>Go</b> " + std::to_string(i);
    }
    auto* icon = Rt("Icon", {0, 300}, {80, 80})->sceneObject()->AddComponent<Image>();
    icon->type = Image::Type::Filled;
    icon->fillMethod = Image::FillMethod::Radial360;
    icon->fillAmount = 0.6f;
    Rt("Slider", {0, -300}, {400, 40})->sceneObject()->AddComponent<Slider>();

    // What the first frames build and keep is allocated here, before the count begins.
    for (int i = 0; i < 3; ++i) Frame::Run();
    allocations = 0;
    counting = true;
    for (int i = 0; i < 10; ++i) {
        Input::BeginFrame();
        // The position is first set inside the counted frames, so the pointer's arrival on the
        // button must allocate nothing either.
        Input::SetMousePosition({960, 540});  // hovering a button
        Frame::Run();
    }
    // Counting stops before the check, since the test library may allocate for its own use.
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace engine::test
