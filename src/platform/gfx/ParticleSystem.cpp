#include "platform/gfx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gfx/Camera.h"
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

// Drawn radii vary by up to this share either way, and opacities by kOpacitySpread, from each
// particle's seed, so that a cloud of equal particles still billows in lumps.
constexpr float kRadiusSpread = 0.45f;
constexpr float kOpacitySpread = 0.6f;

// A particle's normalised age; a lifetime without end (inf / inf, NaN) reads as just born.
float AgeOf(float life, float start) {
    if (!(start > 0.0f)) return 1.0f;
    const float age = 1.0f - life / start;
    return age > 0.0f ? std::min(age, 1.0f) : 0.0f;
}

// The first i in [from, n) for which `match(i)` holds, or n. Blocks of particles are tested without a
// branch, so a cheap test becomes vector code, and the search stops after the block that matched.
// `maybe`, when given, is a cheaper test that holds wherever `match` does: blocks where it holds
// for none are passed over without the full test. Built twice, and the wider vectors are taken
// where the processor has them (AVX2 is x86's; WebAssembly keeps the one build).
#if defined(__x86_64__) || defined(__i386__)
#define PUFFWORKS_WIDE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PUFFWORKS_WIDE_CLONES
#endif
template <class Match, class Maybe>
PUFFWORKS_WIDE_CLONES int FirstMatch(int from, int n, Match match, Maybe maybe) {
    constexpr int kBlock = 64;
    const auto any = [](int start, int end, auto test) {
        int found = 0;
        for (int i = start; i < end; ++i) found |= test(i);
        return found != 0;
    };
    for (int start = from; start < n; start += kBlock) {
        const int end = std::min(n, start + kBlock);
        if (!any(start, end, maybe) || !any(start, end, match)) continue;
        for (int i = start; i < end; ++i) {
            if (match(i)) return i;
        }
    }
    return n;
}

template <class Match>
int FirstMatch(int from, int n, Match match) {
    return FirstMatch(from, n, match, [](int) { return 1; });
}

float SeedUnit(std::uint32_t seed, int shift) { return static_cast<float>((seed >> shift) & 0xFFu) * (1.0f / 255.0f); }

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

float ParticleSystem::Age01(int i) const { return AgeOf(life_[i], startLife_[i]); }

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
    RefreshLook(0);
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
    RefreshLook(0);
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
    const float* life = life_.data();
    const auto dead = [life](int i) { return !(life[i] > 0.0f); };
    // The last particle takes a dead one's place and is tested in its turn.
    for (int i = FirstMatch(0, count_, dead); i < count_; i = FirstMatch(i, count_, dead)) Kill(i);
}

template <bool kBranchFree, class Inside>
bool ParticleSystem::Touch(const BoxCollider2D& collider, Vector2 low, Vector2 high, float dt, Inside inside) {
    const int n = count_;
    const float* px = px_.data();
    const float* py = py_.data();
    const float* life = life_.data();
    const float* vx = vx_.data();
    const float* vy = vy_.data();
    // Where a particle was before this step's move: entering means it was outside then.
    const auto before = [&](int i) { return Vector2{px[i] - vx[i] * dt, py[i] - vy[i] * dt}; };
    const auto within = [&](int i) {
        const float x = px[i], y = py[i];
        return (life[i] > 0.0f) & !(x < low.x) & !(y < low.y) & !(x > high.x) & !(y > high.y);
    };
    if (collider.isTrigger) {
        // A trigger changes no particle and reports once per step, so the first entry settles it.
        const auto entered = [&](int i) {
            if constexpr (kBranchFree) return within(i) & inside({px[i], py[i]}) & !inside(before(i));
            else return within(i) && inside({px[i], py[i]}) && !inside(before(i));
        };
        return FirstMatch(0, n, entered, within) < n;
    }
    bool touched = false;
    for (int i = 0; i < n; ++i) {
        if (!within(i) || !inside({px[i], py[i]})) continue;
        touched = true;
        if (killOnCollision) {
            life_[i] = 0.0f;
            continue;
        }
        const Vector2 from = before(i);
        const Vector2 normal = collider.SurfaceNormal(from);
        const float into = vx_[i] * normal.x + vy_[i] * normal.y;
        if (into < 0.0f) {
            vx_[i] -= 2.0f * into * normal.x;
            vy_[i] -= 2.0f * into * normal.y;
        }
        px_[i] = from.x;
        py_[i] = from.y;
    }
    return touched;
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
        // An unturned box is tested inline, so the loops below run without a call per particle.
        if (const BoxCollider2D::Upright* box = collider.UprightBox()) {
            touched_[c] = Touch<true>(collider, low, high, dt, [upright = *box](Vector2 p) { return upright.Contains(p); });
        } else {
            touched_[c] = Touch<false>(collider, low, high, dt, [&collider](Vector2 p) { return collider.OverlapPoint(p); });
        }
    }
    // Only a solid collider that kills leaves dead particles behind.
    bool killed = false;
    for (std::size_t c = 0; c < colliders_.size(); ++c) killed |= touched_[c] && killOnCollision && !colliders_[c]->isTrigger;
    if (killed) RemoveDead();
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
    RefreshLook(count_ - n);
}

void ParticleSystem::Reserve() {
    const int capacity = std::max(0, maxParticles);
    if (capacity == capacity_) return;
    for (auto* v : {&px_, &py_, &vx_, &vy_, &life_, &startLife_, &size_}) v->resize(capacity);
    colour_.resize(capacity);
    seed_.resize(capacity);
    alpha_.resize(capacity);
    radius_.resize(capacity);
    capacity_ = capacity;
    count_ = std::min(count_, capacity_);
}

Color ParticleSystem::DrawnColor(Color particle) const {
    const Color& m = materialColor;
    if (!materialUsesParticleColor) return {m.r, m.g, m.b, m.a * particle.a};
    return {m.r * particle.r, m.g * particle.g, m.b * particle.b, m.a * particle.a};
}

void ParticleSystem::PrepareLook() {
    const auto sameColors = [](const std::vector<ColorGradient::Key>& a, const std::vector<ColorGradient::Key>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
            return x.time == y.time && x.color.r == y.color.r && x.color.g == y.color.g && x.color.b == y.color.b &&
                   x.color.a == y.color.a;
        });
    };
    const auto sameSizes = [](const std::vector<FloatCurve::Key>& a, const std::vector<FloatCurve::Key>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const auto& x, const auto& y) { return x.time == y.time && x.value == y.value; });
    };
    if (lookReady_ && sameColors(colorOverLifetime.keys, lookColorKeys_) && sameSizes(sizeOverLifetime.keys, lookSizeKeys_) &&
        sizeOverLifetime.constant == lookSizeConstant_) {
        return;
    }
    lookColorKeys_ = colorOverLifetime.keys;
    lookSizeKeys_ = sizeOverLifetime.keys;
    lookSizeConstant_ = sizeOverLifetime.constant;
    lookReady_ = true;
    // Linear between keys and held flat beyond the ends, as Evaluate reads them.
    const auto build = [](Ramp& ramp, std::size_t count, float empty, auto time, auto value) {
        ramp.segments.clear();
        ramp.first = count == 0 ? empty : value(0);
        for (std::size_t k = 1; k < count; ++k) {
            // Two keys at one time are a step: a rise over a width too small to see.
            const float width = std::max(time(k) - time(k - 1), 1e-6f);
            ramp.segments.push_back({time(k - 1), width, (value(k) - value(k - 1)) / width});
        }
    };
    const auto& colors = colorOverLifetime.keys;
    build(alphaRamp_, colors.size(), 1.0f, [&](std::size_t k) { return colors[k].time; },
          [&](std::size_t k) { return colors[k].color.a; });
    const auto& sizes = sizeOverLifetime.keys;
    build(sizeRamp_, sizes.size(), sizeOverLifetime.constant, [&](std::size_t k) { return sizes[k].time; },
          [&](std::size_t k) { return sizes[k].value; });
}

void ParticleSystem::RefreshLook(int from) {
    PrepareLook();
    const int begin = std::max(from, 0);
    const int end = count_;
    if (begin >= end) return;
    if (static_cast<int>(age_.size()) < capacity_) age_.resize(capacity_);
    // Separate passes of plain arithmetic over the arrays, so that each becomes vector code.
    float* __restrict age = age_.data();
    float* __restrict alpha = alpha_.data();
    float* __restrict radius = radius_.data();
    const float* __restrict life = life_.data();
    const float* __restrict start = startLife_.data();
    // Held in locals: the compiler cannot tell that the stores below leave the ramps alone.
    const float alphaFirst = alphaRamp_.first, radiusFirst = sizeRamp_.first;
    for (int i = begin; i < end; ++i) {
        const float a = 1.0f - life[i] / start[i];
        // max(0, NaN) is 0: a lifetime without end (inf / inf) reads as just born.
        age[i] = std::min(std::max(0.0f, a), 1.0f);
        alpha[i] = alphaFirst;
        radius[i] = radiusFirst;
    }
    for (const auto& [ramp, out] : {std::pair{&alphaRamp_, alpha}, std::pair{&sizeRamp_, radius}}) {
        for (const Ramp::Segment& seg : ramp->segments) {
            const float t0 = seg.start, width = seg.width, slope = seg.slope;
            for (int i = begin; i < end; ++i) out[i] += slope * std::min(std::max(0.0f, age[i] - t0), width);
        }
    }
    const Color* __restrict colour = colour_.data();
    const float* __restrict size = size_.data();
    for (int i = begin; i < end; ++i) {
        alpha[i] *= colour[i].a;
        radius[i] *= 0.5f * size[i];
    }
}

void ParticleSystem::PrepareLayer(const Renderer& renderer) {
    if (layerOwner_ == &renderer) return;
    layerOwner_ = &renderer;
    layerTexture_ = kNoTexture;
}

void ParticleSystem::Draw(Renderer& renderer, const Camera& camera) {
    if (count_ == 0) return;
    const Vector2 canvas = renderer.CanvasSize();
    const float scale = std::clamp(drawScale, 0.01f, 1.0f);
    const int width = std::max(1, static_cast<int>(std::lround(canvas.x * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(canvas.y * scale)));
    const float toLayerX = static_cast<float>(width) / canvas.x;
    const float toLayerY = static_cast<float>(height) / canvas.y;
    const Vector3 origin = camera.WorldToScreenPoint({0, 0, 0});
    const float ppu = camera.PixelsPerUnit();
    layer_.Begin(width, height);
    Color sum{0, 0, 0, 0};
    for (int i = 0; i < count_; ++i) {
        const std::uint32_t seed = seed_[i];
        // Drawn by the square root of its opacity: thin vapour still shows against the sky, and
        // dense vapour stays dense (the duel measures the particles, never these pixels).
        const float opacity = std::sqrt(std::max(alpha_[i], 0.0f)) * (1.0f + kOpacitySpread * (2.0f * SeedUnit(seed, 0) - 1.0f));
        const float radius = radius_[i] * ppu * (1.0f + kRadiusSpread * (2.0f * SeedUnit(seed, 8) - 1.0f));
        if (!(opacity > 0.0f) || !(radius > 0.0f)) continue;
        const float cx = origin.x + px_[i] * ppu;
        const float cy = origin.y - py_[i] * ppu;
        if (cx + radius < 0.0f || cy + radius < 0.0f || cx - radius > canvas.x || cy - radius > canvas.y) continue;
        layer_.Splat(cx * toLayerX, cy * toLayerY, radius * toLayerX, opacity);
        const Color& c = colour_[i];
        sum.r += c.r * opacity;
        sum.g += c.g * opacity;
        sum.b += c.b * opacity;
        sum.a += opacity;
    }
    if (!(sum.a > 0.0f)) return;
    Color colour = materialColor;
    if (materialUsesParticleColor && sum.a > 0.0f) {
        const float inv = 1.0f / sum.a;
        colour = DrawnColor({sum.r * inv, sum.g * inv, sum.b * inv, 1.0f});
    }
    layer_.Shade(colour, std::clamp(materialColor.a, 0.0f, 1.0f));
    PrepareLayer(renderer);
    layerTexture_ = renderer.UploadPixels(layerTexture_, width, height, layer_.pixels().data());
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (layerTexture_ == kNoTexture || !layer_.Bounds(x0, y0, x1, y1)) return;
    // Only the part the cloud covers is scaled up and blended: the rest of the picture is clear.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Rect part{static_cast<float>(x0) / w, static_cast<float>(y0) / h, static_cast<float>(x1 - x0) / w,
                    static_cast<float>(y1 - y0) / h};
    renderer.DrawTexturePart(layerTexture_, part, {part.x * canvas.x, part.y * canvas.y, part.w * canvas.x, part.h * canvas.y},
                             {1, 1, 1, 1});
}

} // namespace pw
