#include "platform/gfx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    return std::clamp(1.0f - life_[i] / start, 0.0f, 1.0f);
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

int ParticleSystem::GetCurrentColors(std::span<Particle::Color32> out) const {
    const int n = std::min(count_, static_cast<int>(out.size()));
    for (int i = 0; i < n; ++i) {
        const Color ramp = colorOverLifetime.Evaluate(Age01(i));
        const Color& c = colour_[i];
        out[i] = {ToByte(c.r * ramp.r), ToByte(c.g * ramp.g), ToByte(c.b * ramp.b), ToByte(c.a * ramp.a)};
    }
    return n;
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0.0f)) return;
    Integrate(dt);
    RemoveDead();
    EmitOverTime(dt);
    // A finished one-shot system stops by itself once its last particle is gone.
    if (playing_ && !isEmitting() && count_ == 0) playing_ = false;
}

void ParticleSystem::Integrate(float dt) {
    const int n = count_;
    float* __restrict life = life_.data();
    float* __restrict vy = vy_.data();
    const float fall = gravity * dt;
    for (int i = 0; i < n; ++i) {
        life[i] -= dt;
        vy[i] -= fall;
    }
    if (limitVelocityEnabled) LimitVelocities(dt);
    float* __restrict px = px_.data();
    float* __restrict py = py_.data();
    const float* __restrict vx = vx_.data();
    const float* __restrict vyr = vy_.data();
    for (int i = 0; i < n; ++i) {
        px[i] += vx[i] * dt;
        py[i] += vyr[i] * dt;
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

void ParticleSystem::EmitOverTime(float dt) {
    if (!playing_) return;
    // A one-shot system emits only for the part of this step that falls within its duration.
    const float active = looping ? dt : std::clamp(duration - playTime_, 0.0f, dt);
    playTime_ += dt;
    emitAccumulator_ += std::max(0.0f, rateOverTime) * active;
    const float whole = std::floor(emitAccumulator_);
    emitAccumulator_ -= whole;
    Emit(static_cast<int>(whole));
}

float ParticleSystem::NextUnit() { return static_cast<float>(NextRaw(rng_) >> 8) * (1.0f / 16777216.0f); }

void ParticleSystem::Emit(int count) {
    Reserve();
    const int n = std::min(count, capacity_ - count_);
    if (n <= 0) return;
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

void ParticleSystem::Draw(Renderer&, const Camera&) {}

} // namespace pw
