/*
 * Emits, moves, ages and draws particles. Play sets playing_ and emitting_; Simulate then turns
 * elapsed time into Emit calls, by rate and through EmitBursts, and steps the live particles. When
 * emission ends, playing_ stays set until the last particle is gone, and then Finish runs the stop
 * action. In World space a particle gets the object's transform once, at birth; in Local space it
 * is applied each time a position is read or drawn. Random values come from one generator per
 * system, so the order of the draws decides the result.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderBatch.h"

namespace engine {
namespace {
uint32_t globalSeed = 0x9E3779B9u;
uint32_t seedCounter = 0;

// Scrambles the bits so that neighbouring seeds give unrelated sequences. The result is never 0,
// because the xorshift in Random01 would stay at 0 for ever.
uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x ? x : 1;
}

Uint8 Byte(float v) { return Uint8(Mathf::Clamp01(v) * 255.0f + 0.5f); }

// Needs at least one key, which the callers check, and keys in rising time order. Times outside
// the keys take the nearest end's value. With keys 1 at time 0 and 3 at time 0.5, t = 0.25 gives f
// = 0.5 and the value 2.
template <class Key, class Get>
auto Interpolate(const std::vector<Key>& keys, float t, Get get) {
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) + get(keys[i - 1]) * -1.0f) * f;
        }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    Color c = colorKeys.empty() ? Color::white() : Interpolate(colorKeys, t, [](const ColorKey& k) { return k.color; });
    // Alpha has its own keys, so it replaces whatever alpha the colour keys carried.
    c.a = alphaKeys.empty() ? 1.0f : Interpolate(alphaKeys, t, [](const AlphaKey& k) { return k.alpha; });
    return c;
}

float Curve::Evaluate(float t) const {
    return keys.empty() ? 1.0f : Interpolate(keys, t, [](const Key& k) { return k.value; });
}

void ParticleSystem::SetGlobalSeed(uint32_t seed) {
    globalSeed = seed;
    // Restarting the count makes systems that wake in the same order draw the same seeds again;
    // those already awake keep their generator.
    seedCounter = 0;
}

std::shared_ptr<Texture> ParticleSystem::DefaultTexture() {
    // Built at the first call and held by the static, so the bare pointer Draw takes from it stays
    // valid.
    static std::shared_ptr<Texture> dot = [] {
        constexpr int n = 32;
        std::vector<Color> px(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                // 1 at the centre falling to 0 at the inscribed circle; the smoothstep below then
                // flattens the fall at both ends.
                float d = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                px[size_t(y * n + x)] = {1, 1, 1, d * d * (3 - 2 * d)};
            }
        auto t = Texture::Create(n, n, "ParticleDot");
        t->SetPixels(px);
        return t;
    }();
    return dot;
}

float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return float(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Awake() {
    // Has to run before anything is emitted: rng_ starts at 0, from which Random01 returns only 0.
    rng_ = Mix(randomSeed ? randomSeed : globalSeed + 0x632BE5ABu * ++seedCounter);
    particles_.reserve(size_t(std::max(maxParticles, 0)));
}

void ParticleSystem::OnEnable() {
    Renderable::OnEnable();
    if (playOnAwake) {
        // Only this system is cleared and started here, not its children.
        Clear(false);
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    Renderable::OnDisable();
    Clear(false);
    // The flags are dropped without Finish, so disabling a system does not run its stop action.
    playing_ = emitting_ = false;
}

void ParticleSystem::Play(bool withChildren) {
    if (!playing_ || !emitting_) {
        // A system stopped while particles were still alive goes on from its old time; only one
        // that had finished starts again at 0.
        if (!playing_) time_ = 0, emitAccumulator_ = 0;
        playing_ = emitting_ = true;
        // Bursts at time 0 come out at once, as a Play inside a frame expects.
        EmitBursts(-1.0f, 0.0f);
    }
    if (withChildren && sceneObject())
        for (auto& c : sceneObject()->children())
            if (auto* ps = c->GetComponentInChildren<ParticleSystem>(true)) ps->Play(true);
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear(false);
    // With particles left, Simulate calls Finish later, when the last one dies.
    if (playing_ && particles_.empty()) Finish();
    if (withChildren && sceneObject())
        for (auto& c : sceneObject()->children())
            if (auto* ps = c->GetComponentInChildren<ParticleSystem>(true)) ps->Stop(true, behavior);
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren && sceneObject())
        for (auto& c : sceneObject()->children())
            if (auto* ps = c->GetComponentInChildren<ParticleSystem>(true)) ps->Clear(true);
}

float ParticleSystem::ScaleFactor() const {
    const float* m = transform().LocalToWorld().m;
    // The mean length of the matrix's x and y axes: an object scaled by 2 and 4 gives 3.
    return 0.5f * (std::sqrt(m[0] * m[0] + m[1] * m[1]) + std::sqrt(m[4] * m[4] + m[5] * m[5]));
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || !sceneObject()) return;
    // maxParticles may have been raised since Awake.
    if (particles_.capacity() < size_t(std::max(maxParticles, 0))) particles_.reserve(size_t(maxParticles));
    const Matrix4x4& m = transform().LocalToWorld();
    float scale = ScaleFactor();
    // Particles beyond maxParticles are dropped, not put off until there is room.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Particle p;
        Vector3 pos, dir;
        if (shape == ParticleShape::Circle) {
            // The square root spreads points evenly over the disc's area; a plain random radius
            // would crowd them at the centre.
            float a = Random01() * 2 * Pi, r = shapeRadius * std::sqrt(Random01());
            dir = {std::cos(a), std::sin(a), 0};
            pos = dir * r;
        } else {
            float a = (Random01() * 2 - 1) * shapeAngle * Deg2Rad;
            dir = {std::sin(a), std::cos(a), 0};
            pos = {(Random01() * 2 - 1) * shapeRadius, 0, 0};
        }
        Vector3 vel = dir * Sample(startSpeed);
        if (simulationSpace == SimulationSpace::World) {
            // From here on the particle no longer follows the object when it moves.
            pos = m.MultiplyPoint(pos);
            vel = m.MultiplyVector(vel);
        }
        p.position = pos;
        p.velocity = vel;
        // Above zero because Draw divides by it.
        p.startLifetime = std::max(Sample(startLifetime), 1e-4f);
        p.remainingLifetime = p.startLifetime;
        // In Local space the size stays unscaled here, and Draw and bounds multiply by the scale
        // instead.
        p.startSize = Sample(startSize) * (simulationSpace == SimulationSpace::World ? scale : 1.0f);
        p.rotation = Sample(startRotation);
        p.startColor = Color::Lerp(startColor.min, startColor.max, Random01());
        particles_.push_back(p);
    }
}

// Emits the bursts due in (from, to]. Leaving out `from` keeps a burst on the border of two steps
// from coming twice; a `from` of -1 lets in those at time 0.
void ParticleSystem::EmitBursts(float from, float to) {
    if (!emissionEnabled) return;
    for (const Burst& b : bursts)
        for (int c = 0; c < std::max(b.cycles, 1); ++c) {
            float t = b.time + float(c) * b.interval;
            if (t <= from || t > to) continue;
            int spread = b.maxCount - b.minCount;
            // For 10 to 12 the spread is 2, and a random 0.7 gives int(2.1) = 2, so 12 particles.
            // A maxCount not above minCount gives minCount.
            Emit(spread > 0 ? b.minCount + std::min(int(Random01() * float(spread + 1)), spread) : b.minCount);
        }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

// Emission comes before the movement loop, so new particles are aged and moved by the whole dt in
// the step that creates them.
void ParticleSystem::Simulate(float dt) {
    if (!playing_ || dt < 0) return;
    if (emitting_) {
        float from = time_, to = time_ + dt;
        if (emissionEnabled) {
            emitAccumulator_ += rateOverTime * dt;
            int n = int(emitAccumulator_);
            // The fraction is carried over: rate 10 and dt 0.25 give 2.5, so 2 come out now and
            // 0.5 waits for the next step.
            emitAccumulator_ -= float(n);
            Emit(n);
        }
        if (to >= duration && duration > 0) {
            // With duration 5, a step from 4.9 to 5.1 emits the bursts in (4.9, 5] here, then
            // those from 0 to 0.1 of the next loop.
            EmitBursts(from, duration);
            if (looping) {
                // A long step may span several loops; each loop's bursts come once.
                to -= duration;
                while (to >= duration) EmitBursts(-1.0f, duration), to -= duration;
                EmitBursts(-1.0f, to);
                time_ = to;
            } else {
                time_ = duration;
                emitting_ = false;
            }
        } else {
            EmitBursts(from, to);
            time_ = to;
        }
    }
    // The change of velocity in this step, not an acceleration: modifier 1 and dt 0.02 give
    // -0.196.
    Vector3 g{0, -9.81f * gravityModifier * dt, 0};
    if (simulationSpace == SimulationSpace::Local && gravityModifier != 0 && sceneObject())
        g = transform().LocalToWorld().InverseAffine().MultiplyVector(g);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) {
            // The last particle fills the gap, which is cheap but does not keep the order; i stays
            // put because the moved particle has not been stepped yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += g;
        p.position += p.velocity * dt;
        ++i;
    }
    // Comes last because the stop action may disable or destroy the object.
    if (!emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    // Cleared before the action, so that a Play called from onStopped starts afresh from time 0.
    playing_ = false;
    switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            sceneObject()->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Scene::Destroy(sceneObject());
            break;
        case ParticleStopAction::Callback:
            if (onStopped) onStopped();
            break;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position
                                                     : transform().LocalToWorld().MultiplyPoint(p.position);
}

void ParticleSystem::GetWorldPositions(std::vector<Vector3>& out) const {
    // Entry i belongs to particle i of particles(), until a step removes one and reorders them.
    out.resize(particles_.size());
    for (size_t i = 0; i < particles_.size(); ++i) out[i] = WorldPosition(particles_[i]);
}

Rect ParticleSystem::bounds() const {
    Vector3 o = transform().position();
    if (particles_.empty()) return {o.x, o.y, 0, 0};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, pad = 0;
    // World-space sizes already took the scale in Emit.
    float scale = simulationSpace == SimulationSpace::Local ? ScaleFactor() : 1.0f;
    for (const Particle& p : particles_) {
        Vector3 w = WorldPosition(p);
        x0 = std::min(x0, w.x), x1 = std::max(x1, w.x), y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
        pad = std::max(pad, p.startSize * scale);
    }
    pad *= 0.5f * (sizeOverLifetimeEnabled ? std::max(1.0f, sizeOverLifetime.Evaluate(0)) : 1.0f);
    return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

void ParticleSystem::Draw(RenderBatch& batch) {
    if (particles_.empty()) return;
    Texture* tex = texture ? texture.get() : DefaultTexture().get();
    const Matrix4x4& m = transform().LocalToWorld();
    bool local = simulationSpace == SimulationSpace::Local;
    float scale = local ? ScaleFactor() : 1.0f;
    const Rect& view = batch.worldRect();
    for (const Particle& p : particles_) {
        // The age as a share of the lifetime: 0 at birth, rising towards 1 at death.
        float t = 1.0f - p.remainingLifetime / p.startLifetime;
        Color c = p.startColor;
        if (colorOverLifetimeEnabled) c = c * colorOverLifetime.Evaluate(t);
        if (c.a <= 0) continue;
        float half = 0.5f * p.startSize * scale * (sizeOverLifetimeEnabled ? sizeOverLifetime.Evaluate(t) : 1.0f);
        if (half <= 0) continue;
        Vector3 w = local ? m.MultiplyPoint(p.position) : p.position;
        // Each particle is tested against the view by itself, so a large system costs only the
        // quads near the screen.
        if (w.x + half < view.xMin() || w.x - half > view.xMax() || w.y + half < view.yMin() ||
            w.y - half > view.yMax())
            continue;
        SDL_FPoint q[4];
        if (p.rotation == 0) {
            q[0] = batch.ToPixel(w.x - half, w.y - half);
            q[1] = batch.ToPixel(w.x + half, w.y - half);
            q[2] = batch.ToPixel(w.x + half, w.y + half);
            q[3] = batch.ToPixel(w.x - half, w.y + half);
        } else {
            // The minus sign makes a positive rotation turn clockwise with world y up.
            float s = std::sin(-p.rotation * Deg2Rad) * half, co = std::cos(-p.rotation * Deg2Rad) * half;
            const float lx[4] = {-1, 1, 1, -1}, ly[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i)
                q[i] = batch.ToPixel(w.x + lx[i] * co - ly[i] * s, w.y + lx[i] * s + ly[i] * co);
        }
        batch.AddQuad(tex, blendMode, q, 0, 0, 1, 1, SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)},
                      QuadHint::Particle);
    }
}

}  // namespace engine
