#include "platform/gfx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gfx/Camera.h"
#include "platform/gfx/CanvasViewport.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace pw {
namespace {

// splitmix32: one add and a hash per draw, full period, and any seed (0 too) is a good start.
std::uint32_t NextRaw(std::uint32_t& state) {
    state += 0x9E3779B9u;
    std::uint32_t z = state;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Dampen is authored as the share of the excess speed removed per 1/30 s.
constexpr float kDampenStepsPerSecond = 30.0f;

// The puff texture: white, opaque in the middle and fading to clear at its rim along a smooth bell,
// painted once per renderer as rings of a fan (the renderer takes no pixels from us).
constexpr int kPuffPixels = 32;
constexpr int kPuffSegments = 24;
constexpr float kPuffRings[] = {0.0f, 0.35f, 0.7f, 1.0f};
constexpr float kPuffAlpha[] = {1.0f, 0.75f, 0.25f, 0.0f};

} // namespace

void ParticleSystem::Awake() {
    Reserve();
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (isEmitting()) return;
    Reserve();
    playing_ = true;
    playTime_ = 0.0f;
    emitAccumulator_ = 0.0f;
    rng_ = randomSeed;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitAccumulator_ = 0.0f;
}

void ParticleSystem::Clear() { count_ = 0; }

bool ParticleSystem::isEmitting() const { return playing_ && (looping || playTime_ < duration); }

int ParticleSystem::particleCount() const { return count_; }

float ParticleSystem::Age01(int i) const {
    const float start = startLife_[i];
    if (!(start > 0.0f)) return 1.0f;
    // Written so that a lifetime without end (inf / inf) reads as just born rather than NaN.
    const float age = 1.0f - life_[i] / start;
    return age > 0.0f ? std::min(age, 1.0f) : 0.0f;
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const int n = std::min(count_, static_cast<int>(out.size()));
    for (int i = 0; i < n; ++i) {
        Particle& p = out[i];
        p.position = {px_[i], py_[i], 0.0f};
        p.velocity = {vx_[i], vy_[i], 0.0f};
        p.remainingLifetime = life_[i];
        p.startLifetime = startLife_[i];
        p.startSize = size_[i];
        p.startColor = colour_[i];
        p.randomSeed = seed_[i];
    }
    return n;
}

void ParticleSystem::SetParticles(std::span<const Particle> in) {
    // Records beyond the live count are ignored: a buffer read some steps ago must not bring back
    // particles that have died since.
    const int n = std::min(count_, static_cast<int>(in.size()));
    for (int i = 0; i < n; ++i) {
        const Particle& p = in[i];
        px_[i] = p.position.x;
        py_[i] = p.position.y;
        vx_[i] = p.velocity.x;
        vy_[i] = p.velocity.y;
        life_[i] = p.remainingLifetime;
        startLife_[i] = p.startLifetime;
        size_[i] = p.startSize;
        colour_[i] = p.startColor;
        seed_[i] = p.randomSeed;
    }
    count_ = n;
    RemoveDead();
}

Color ParticleSystem::CurrentColor(int i) const {
    const Color ramp = colorOverLifetime.Evaluate(Age01(i));
    const Color& c = colour_[i];
    return {c.r * ramp.r, c.g * ramp.g, c.b * ramp.b, c.a * ramp.a};
}

int ParticleSystem::GetCurrentColors(std::span<Particle::Color32> out) const {
    const int n = std::min(count_, static_cast<int>(out.size()));
    for (int i = 0; i < n; ++i) {
        const Color c = CurrentColor(i);
        out[i] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    }
    return n;
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0.0f)) return;
    Integrate(dt);
    RemoveDead();
    Collide(dt);
    EmitOverTime(dt);
    // A finished one-shot system stops by itself once its last particle is gone.
    if (playing_ && !isEmitting() && count_ == 0) playing_ = false;
}

void ParticleSystem::Integrate(float dt) {
    // Plain loops over separate arrays, so the compiler turns them into vector code.
    const int n = count_;
    {
        float* __restrict life = life_.data();
        float* __restrict vy = vy_.data();
        const float fall = gravity * dt;
        for (int i = 0; i < n; ++i) {
            life[i] -= dt;
            vy[i] -= fall;
        }
    }
    if (limitVelocityEnabled) LimitVelocities(dt);
    float* __restrict px = px_.data();
    float* __restrict py = py_.data();
    const float* __restrict vx = vx_.data();
    const float* __restrict vy = vy_.data();
    for (int i = 0; i < n; ++i) {
        px[i] += vx[i] * dt;
        py[i] += vy[i] * dt;
    }
}

void ParticleSystem::LimitVelocities(float dt) {
    const float keep = std::pow(1.0f - std::clamp(dampen, 0.0f, 1.0f), dt * kDampenStepsPerSecond);
    const bool constantLimit = limitVelocity.keys.empty();
    for (int i = 0; i < count_; ++i) {
        const float limit = constantLimit ? limitVelocity.constant : limitVelocity.Evaluate(Age01(i));
        const float speed = std::sqrt(vx_[i] * vx_[i] + vy_[i] * vy_[i]);
        if (!(speed > limit) || speed <= 0.0f) continue;
        const float scale = (limit + (speed - limit) * keep) / speed;
        vx_[i] *= scale;
        vy_[i] *= scale;
    }
}

void ParticleSystem::Kill(int i) {
    const int last = --count_;
    if (i == last) return;
    px_[i] = px_[last];
    py_[i] = py_[last];
    vx_[i] = vx_[last];
    vy_[i] = vy_[last];
    life_[i] = life_[last];
    startLife_[i] = startLife_[last];
    size_[i] = size_[last];
    colour_[i] = colour_[last];
    seed_[i] = seed_[last];
}

void ParticleSystem::RemoveDead() {
    int i = 0;
    while (i < count_) {
        if (life_[i] > 0.0f) ++i;
        else Kill(i);
    }
}

void ParticleSystem::Collide(float dt) {
    if (collisionTags.empty() || count_ == 0) return;
    Physics2D::Instance().CollidersTagged(collisionTags, colliders_);
    if (colliders_.empty()) return;
    touched_.assign(colliders_.size(), 0);
    for (std::size_t c = 0; c < colliders_.size(); ++c) {
        const BoxCollider2D& collider = *colliders_[c];
        Vector2 low, high;
        if (!collider.Bounds(low, high)) continue;
        for (int i = 0; i < count_; ++i) {
            const float x = px_[i], y = py_[i];
            if (life_[i] <= 0.0f || x < low.x || y < low.y || x > high.x || y > high.y) continue;
            if (!collider.OverlapPoint({x, y})) continue;
            // Where the particle was before this step's move: entering means it was outside then.
            const Vector2 before{x - vx_[i] * dt, y - vy_[i] * dt};
            if (collider.isTrigger) {
                if (!collider.OverlapPoint(before)) touched_[c] = 1;
                continue;
            }
            touched_[c] = 1;
            if (killOnCollision) {
                life_[i] = 0.0f;
                continue;
            }
            const Vector2 n = collider.SurfaceNormal(before);
            const float into = vx_[i] * n.x + vy_[i] * n.y;
            if (into < 0.0f) {
                vx_[i] -= 2.0f * into * n.x;
                vy_[i] -= 2.0f * into * n.y;
            }
            px_[i] = before.x;
            py_[i] = before.y;
        }
    }
    RemoveDead();
    // Names are taken before any listener runs: a listener may destroy the collider or this system.
    std::vector<std::string> entered, hit;
    for (std::size_t c = 0; c < colliders_.size(); ++c) {
        if (!touched_[c]) continue;
        (colliders_[c]->isTrigger ? entered : hit).push_back(colliders_[c]->gameObject().name);
    }
    for (const std::string& name : entered) onParticleTrigger.Invoke(name);
    for (const std::string& name : hit) onParticleCollision.Invoke(name);
}

void ParticleSystem::EmitOverTime(float dt) {
    if (!playing_) return;
    // A one-shot system emits only for the part of this step that falls within its duration.
    const float active = looping ? dt : std::clamp(duration - playTime_, 0.0f, dt);
    playTime_ += dt;
    // Bounded by the capacity, so an absurd rate fills the system instead of overflowing the count.
    const float add = rateOverTime * active;
    emitAccumulator_ += add > 0.0f ? std::min(add, static_cast<float>(capacity_) + 1.0f) : 0.0f;
    const float whole = std::floor(emitAccumulator_);
    emitAccumulator_ -= whole;
    Emit(static_cast<int>(whole));
}

float ParticleSystem::NextUnit() { return static_cast<float>(NextRaw(rng_) >> 8) * (1.0f / 16777216.0f); }

void ParticleSystem::Emit(int count) {
    Reserve();
    const int n = std::min(count, capacity_ - count_);
    // A particle without lifetime would never be seen; NaN settings fail here too.
    if (n <= 0 || !(startLifetime > 0.0f)) return;
    const Vector3 origin = transform().position();
    const float axis = transform().eulerAngles().z;
    for (int k = 0; k < n; ++k) {
        const int i = count_++;
        const float angle = (axis + (2.0f * NextUnit() - 1.0f) * coneAngle) * kDegToRad;
        // Uniform over the disc: the radius goes with the square root of a uniform draw.
        const float r = shapeRadius * std::sqrt(NextUnit());
        const float around = 2.0f * std::numbers::pi_v<float> * NextUnit();
        px_[i] = origin.x + r * std::cos(around);
        py_[i] = origin.y + r * std::sin(around);
        vx_[i] = std::cos(angle) * startSpeed;
        vy_[i] = std::sin(angle) * startSpeed;
        life_[i] = startLifetime;
        startLife_[i] = startLifetime;
        size_[i] = startSize;
        colour_[i] = startColor;
        seed_[i] = NextRaw(rng_);
    }
}

void ParticleSystem::Reserve() {
    const int capacity = std::max(0, maxParticles);
    if (capacity == capacity_) return;
    for (auto* v : {&px_, &py_, &vx_, &vy_, &life_, &startLife_, &size_}) v->resize(capacity);
    colour_.resize(capacity);
    seed_.resize(capacity);
    capacity_ = capacity;
    count_ = std::min(count_, capacity_);
}

Color ParticleSystem::DrawnColor(Color particle) const {
    const Color& m = materialColor;
    if (!materialUsesParticleColor) return {m.r, m.g, m.b, m.a * particle.a};
    return {m.r * particle.r, m.g * particle.g, m.b * particle.b, m.a * particle.a};
}

Color ParticleSystem::BuildPuffs(const Camera& camera, Vector2 canvas) {
    vertices_.clear();
    indices_.clear();
    const Vector3 origin = camera.WorldToScreenPoint({0, 0, 0});
    const float ppu = camera.PixelsPerUnit();
    float sumR = 0.0f, sumG = 0.0f, sumB = 0.0f, sumA = 0.0f;
    for (int i = 0; i < count_; ++i) {
        const Color c = DrawnColor(CurrentColor(i));
        const float radius = 0.5f * size_[i] * sizeOverLifetime.Evaluate(Age01(i)) * ppu;
        if (c.a <= 0.0f || !(radius > 0.0f)) continue;
        const float cx = origin.x + px_[i] * ppu;
        const float cy = origin.y - py_[i] * ppu;
        if (cx + radius < 0.0f || cy + radius < 0.0f || cx - radius > canvas.x || cy - radius > canvas.y) continue;
        sumR += c.r * c.a;
        sumG += c.g * c.a;
        sumB += c.b * c.a;
        sumA += c.a;
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back({{cx - radius, cy - radius}, c, {0, 0}});
        vertices_.push_back({{cx + radius, cy - radius}, c, {1, 0}});
        vertices_.push_back({{cx + radius, cy + radius}, c, {1, 1}});
        vertices_.push_back({{cx - radius, cy + radius}, c, {0, 1}});
        for (const int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    if (sumA <= 0.0f) return {0, 0, 0, 0};
    return {sumR / sumA, sumG / sumA, sumB / sumA, 1.0f};
}

void ParticleSystem::PaintPuff(Renderer& renderer) {
    puff_ = renderer.CreateTarget(kPuffPixels, kPuffPixels);
    if (puff_ == kNoTexture) return;
    // The target shows the canvas fitted into it, so the puff is laid out in the canvas units that
    // land on the target's pixels.
    const CanvasViewport fit = CanvasViewport::Fit(renderer.CanvasSize(), kPuffPixels, kPuffPixels);
    const Vector2 centre = fit.ToCanvas({kPuffPixels * 0.5f, kPuffPixels * 0.5f});
    const float radius = kPuffPixels * 0.5f / fit.scale;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    constexpr int kRings = static_cast<int>(std::size(kPuffRings));
    for (int ring = 0; ring < kRings; ++ring) {
        const int points = ring == 0 ? 1 : kPuffSegments;
        for (int k = 0; k < points; ++k) {
            const float a = 2.0f * std::numbers::pi_v<float> * k / kPuffSegments;
            const float r = radius * kPuffRings[ring];
            vertices.push_back({{centre.x + r * std::cos(a), centre.y + r * std::sin(a)}, {1, 1, 1, kPuffAlpha[ring]}, {}});
        }
    }
    for (int k = 0; k < kPuffSegments; ++k) {
        const int next = (k + 1) % kPuffSegments;
        indices.insert(indices.end(), {0, 1 + k, 1 + next});
        for (int ring = 1; ring + 1 < kRings; ++ring) {
            const int inner = 1 + (ring - 1) * kPuffSegments, outer = inner + kPuffSegments;
            indices.insert(indices.end(), {inner + k, outer + k, outer + next, inner + k, outer + next, inner + next});
        }
    }
    renderer.BeginOffscreen(puff_, {1, 1, 1, 0});
    renderer.DrawGeometry(kNoTexture, vertices, indices);
    renderer.EndOffscreen();
}

void ParticleSystem::PrepareTargets(Renderer& renderer, int width, int height) {
    if (targetOwner_ != &renderer) {
        targetOwner_ = &renderer;
        PaintPuff(renderer);
        targetWidth_ = 0;
    }
    if (width != targetWidth_ || height != targetHeight_) {
        target_ = renderer.CreateTarget(width, height);
        targetWidth_ = width;
        targetHeight_ = height;
    }
}

void ParticleSystem::Draw(Renderer& renderer, const Camera& camera) {
    if (count_ == 0) return;
    const Vector2 canvas = renderer.CanvasSize();
    const Color mean = BuildPuffs(camera, canvas);
    if (vertices_.empty()) return;
    // Soft puffs cover many pixels each; drawing them into a small layer and scaling it up costs a
    // fraction of the fill and blurs them further, as a cloud should look.
    const float scale = std::clamp(drawScale, 0.01f, 1.0f);
    const int width = std::max(1, static_cast<int>(std::lround(canvas.x * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(canvas.y * scale)));
    PrepareTargets(renderer, width, height);
    if (target_ == kNoTexture) {
        renderer.DrawGeometry(puff_, vertices_, indices_);
        return;
    }
    // The layer is cleared to the cloud's own colour at zero alpha, so the scaled-up edges fade
    // into that colour rather than into black.
    renderer.BeginOffscreen(target_, {mean.r, mean.g, mean.b, 0.0f});
    renderer.DrawGeometry(puff_, vertices_, indices_);
    renderer.EndOffscreen();
    renderer.DrawTexture(target_, {0.0f, 0.0f, canvas.x, canvas.y}, {1, 1, 1, 1});
}

} // namespace pw
