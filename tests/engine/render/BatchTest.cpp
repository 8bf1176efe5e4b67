/*
 * Checks how the renderer groups quads into draw calls, and that a settled scene draws without
 * allocating. The call counts come from the renderer's per-frame stats; the allocations come from
 * replaced global operators that count each request. Those replacements apply to the whole program
 * this is linked into, so other tests run through them too.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

// Counts C++ allocations so a test can check that steady frames make none.
namespace {
// Atomic because any thread may allocate while a test is counting.
std::atomic<long> allocations{0};
}
void* operator new(std::size_t n) {
    ++allocations;
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The array forms go through the single-object ones, so each request is counted once.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// Memory from the operators above comes from malloc, so every form of delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace engine::test {
namespace {

class BatchTest : public RenderFixture {
protected:
    // Sprites in draw order using textures a, a, b, b, a.
    void FiveSprites() {
        auto a = SolidSprite(Color::red()), b = SolidSprite(Color::green());
        const std::shared_ptr<Sprite> order[] = {a, a, b, b, a};
        for (int i = 0; i < 5; ++i) AddSprite("S", order[i], {float(i) - 2, 0, 0})->SetSortingOrder(i);
    }
};

TEST_F(BatchTest, OneGeometryCallPerTextureRun) {
    Renderer::Get().SetQuadPath(QuadPath::Geometry);
    FiveSprites();
    Frame();
    const RenderStats& s = Renderer::Get().stats();
    // The order a, a, b, b, a makes three runs: two quads, two quads, one quad. The last a cannot
    // join the first run without being drawn out of order.
    EXPECT_EQ(s.geometryCalls, 3);
    EXPECT_EQ(s.drawCalls, 3);
    EXPECT_EQ(s.quads, 5);
    EXPECT_TRUE(Near(At(2, 0), Color::red()));
    EXPECT_TRUE(Near(At(0, 0), Color::green()));
}

TEST_F(BatchTest, SoftwareRendererCopiesUprightSpritesAndRastersParticles) {
    EXPECT_EQ(Renderer::Get().quadPath(), QuadPath::Copy);  // chosen for the software renderer
    FiveSprites();
    SceneObject* fx = SceneObject::Create("Sparks");
    auto* ps = fx->AddComponent<ParticleSystem>();
    // No emission over time, so the 20 turned quads counted below are exactly those from Emit.
    ps->rateOverTime = 0;
    // The turn keeps the particles off the copy path, which takes upright sprites.
    ps->startRotation = 30;
    ps->SetSortingOrder(10);
    ps->Emit(20);
    Frame();
    const RenderStats& s = Renderer::Get().stats();
    EXPECT_EQ(s.copyCalls, 5);
    EXPECT_EQ(s.turnedBlits, 20);
    EXPECT_EQ(s.geometryCalls, 0);
    // Drawn into a texture, nothing reaches the headless surface: the turned quads are SDL's geometry again.
    EXPECT_FALSE(Renderer::Get().RenderCameraToPNG(camera, 64, 32, false).empty());
    EXPECT_EQ(Renderer::Get().stats().turnedBlits, 0);
    EXPECT_EQ(Renderer::Get().stats().geometryCalls, 1);
}

TEST_F(BatchTest, SteadyFramesAllocateNothing) {
    for (int i = 0; i < 100; ++i) AddSprite("S", SolidSprite(Color::white()), {float(i % 20) - 10, float(i / 20)});
    SceneObject* fx = SceneObject::Create("Smoke");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->startLifetime = 0.5f;
    ps->rateOverTime = 100;
    ps->bursts.push_back({0.2f, 5, 10, 3, 0.1f});
    ps->duration = 1;
    auto* line = SceneObject::Create("Laser")->AddComponent<LineRenderer>();
    line->positions = {{-5, 0, 0}, {0, 2, 0}, {5, 0, 0}};
    // The warm-up must come before the counter is read, since buffers still growing would count as
    // allocations.
    for (int i = 0; i < 90; ++i) Frame();  // every buffer at its largest size, the emission loop wrapped
    long before = allocations.load();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(allocations.load() - before, 0);
    // Live particles show that the measured frames had real work to do.
    EXPECT_GT(ps->particleCount(), 0);
}

}  // namespace
}  // namespace engine::test
