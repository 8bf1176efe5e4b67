#pragma once
// Particles for flames, smoke, sparks and bursts. Simulated in Update with the scaled frame time, drawn as
// camera-facing quads in one batch; the particle array is sized once (maxParticles), so a running system does
// not allocate.
//
// Shapes emit in the object's local x/y plane: Cone from a segment of `shapeRadius` either side of the origin
// along x, in directions within `shapeAngle` degrees of local +y; Circle from a disc of `shapeRadius`, outwards.
// Sizes and speeds are in world units, multiplied by the object's scale; gravity pulls along world -y at
// 9.81 units/s² times gravityModifier.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"

namespace engine {

struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ColorRange {
    Color min = Color::white(), max = Color::white();
    constexpr ColorRange() = default;
    constexpr ColorRange(Color c) : min(c), max(c) {}
    constexpr ColorRange(Color lo, Color hi) : min(lo), max(hi) {}
};

// Piecewise-linear colour and alpha over 0..1 (no keys: white, opaque).
struct Gradient {
    struct ColorKey {
        float time;
        Color color;
    };
    struct AlphaKey {
        float time;
        float alpha;
    };
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;
    Color Evaluate(float t) const;
};

// Piecewise-linear value over 0..1 (no keys: 1).
struct Curve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;
    float Evaluate(float t) const;
};

struct Burst {
    float time = 0;
    int minCount = 10, maxCount = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleShape : uint8_t { Cone, Circle };
enum class SimulationSpace : uint8_t { Local, World };
enum class ParticleStopAction : uint8_t { None, Disable, Destroy, Callback };
enum class ParticleStopBehavior : uint8_t { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float remainingLifetime = 0;
    float startLifetime = 1;
    float startSize = 1;
    float rotation = 0;  // degrees
    Color startColor;
};

class ParticleSystem : public Cloneable<ParticleSystem, Renderable> {
public:
    // Main
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;  // plays from the start each time the component is enabled
    int maxParticles = 1000;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    FloatRange startRotation{0.0f};
    ColorRange startColor;
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::None;
    std::function<void()> onStopped;  // for ParticleStopAction::Callback
    uint32_t randomSeed = 0;          // 0: derived from the global seed

    // Emission
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;

    // Shape
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;
    float shapeRadius = 1.0f;

    // Over lifetime
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    Curve sizeOverLifetime;

    // Drawing: without a texture, a soft round dot.
    std::shared_ptr<Texture> texture;
    BlendMode blendMode = BlendMode::Alpha;

    // Read by the physics module, which queries colliders at the particles' positions.
    bool sendCollisionMessages = false;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }

    // Live particles; setting remainingLifetime to 0 kills one at the next step.
    std::span<Particle> particles() { return particles_; }
    Vector3 WorldPosition(const Particle& p) const;
    // World positions of the live particles into `out` (resized; no allocation once large enough).
    void GetWorldPositions(std::vector<Vector3>& out) const;

    // Seeds the systems that have no randomSeed of their own (reproducible runs).
    static void SetGlobalSeed(uint32_t seed);
    // The dot used without a texture.
    static std::shared_ptr<Texture> DefaultTexture();

    Rect bounds() const override;
    void Draw(RenderBatch& batch) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Advances the simulation by dt seconds (Update uses the scaled frame time).
    void Simulate(float dt);

private:
    float Random01();
    float Sample(FloatRange r) { return r.min + (r.max - r.min) * Random01(); }
    void EmitBursts(float from, float to);
    float ScaleFactor() const;
    void Finish();

    std::vector<Particle> particles_;
    float time_ = 0;
    float emitAccumulator_ = 0;
    uint32_t rng_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
