#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/CloudLayer.h"
#include "platform/gfx/ColorGradient.h"
#include "platform/gfx/FloatCurve.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/WorldDrawable.h"
#include "platform/runtime/CallbackList.h"
#include "platform/runtime/MathTypes.h"

namespace pw {

class BoxCollider2D;

// One live particle as callers read and write it. The system keeps its particles as separate arrays
// (structure of arrays); these records are only the exchange format of GetParticles/SetParticles.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    // Seconds left, and the lifetime it was born with.
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    float startSize = 1.0f;
    // The start colour it was born with; the current colour also applies colour over lifetime.
    Color startColor;
    std::uint32_t randomSeed = 0;

    // Start colour times colour over lifetime at this particle's age, as 0..255 bytes.
    struct Color32 {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
    };
};

// A CPU particle system in the world's x-y plane: emits from its object's position into a cone
// around the object's +x axis turned by its z rotation, moves particles by their velocity with
// optional gravity and a velocity limit, and draws them as one shaded cloud of a single colour
// (see CloudLayer). Opacity and size over lifetime are evaluated once per step, in the update, so
// that drawing only reads them. Its own
// generator, seeded from `randomSeed` at every Play, makes a cloud the same each time for a seed and
// leaves the game's random source alone.
class ParticleSystem final : public ComponentOf<ParticleSystem, WorldDrawable> {
public:
    // --- settings (the "main" module) ---
    float startSpeed = 5.0f;
    float startLifetime = 5.0f;
    float startSize = 1.0f;
    Color startColor{1, 1, 1, 1};
    int maxParticles = 1000;
    bool playOnAwake = false;
    bool looping = true;
    // Seconds of emission per play when not looping.
    float duration = 5.0f;
    // Downward acceleration in world units per second squared.
    float gravity = 0.0f;
    std::uint32_t randomSeed = 1;

    // --- emission and shape ---
    float rateOverTime = 10.0f;
    // Half-angle of the emission cone in degrees (0 = a straight jet).
    float coneAngle = 25.0f;
    // Particles start within this radius of the emitter.
    float shapeRadius = 0.0f;

    // --- over lifetime ---
    ColorGradient colorOverLifetime;
    // Multiplies the start size.
    FloatCurve sizeOverLifetime;
    // Limit velocity over lifetime: speeds above the limit are damped towards it by `dampen`
    // (0..1 of the excess per 1/30 s).
    bool limitVelocityEnabled = false;
    FloatCurve limitVelocity;
    float dampen = 0.1f;

    // --- drawing ---
    // The cloud is drawn as a picture of canvas size × drawScale, then scaled up.
    float drawScale = 0.125f;
    // The material's tint colours the cloud. A material that takes only the particles' opacity
    // draws its own colour: cloud formulas write black with an alpha and expect the material to
    // decide what the vapour looks like. Otherwise the cloud takes its particles' mean start colour.
    Color materialColor{1, 1, 1, 1};
    bool materialUsesParticleColor = true;

    // --- triggers and collisions against tagged 2D colliders ---
    // Colliders whose object's tag is in this list take part; empty = none.
    std::vector<std::string> collisionTags;
    // Particles that touch a solid collider die when set, otherwise bounce off it.
    bool killOnCollision = false;
    // Fired once per step and collider with the collider's object name when particles entered that
    // trigger collider in the step, or hit that solid collider.
    CallbackList<const std::string&> onParticleTrigger;
    CallbackList<const std::string&> onParticleCollision;

    // Starts emitting from the beginning of the duration; does nothing while still emitting.
    void Play();
    // Stops emitting; live particles live out their lifetime.
    void Stop();
    // Removes every live particle at once.
    void Clear();
    bool isPlaying() const { return playing_; }
    // Still emitting (playing and, when not looping, within its duration).
    bool isEmitting() const;
    int particleCount() const;

    // Copies up to out.size() live particles (z of position and velocity is 0); returns how many.
    int GetParticles(std::span<Particle> out) const;
    // Overwrites the first `count` live particles (count ≤ particleCount()) from the records; the live
    // count becomes `count` if it was larger (the rest die), as the peer does. Records beyond the live
    // count are ignored, and a record with no remaining lifetime dies.
    void SetParticles(std::span<const Particle> in);
    // Current colours of up to out.size() live particles; returns how many.
    int GetCurrentColors(std::span<Particle::Color32> out) const;

    // Advances the simulation by dt seconds: ages and moves the particles, drops the dead, tests the
    // tagged colliders, then emits this step's share of the rate (called by Update with the scaled
    // frame time; tests may call it directly).
    void Simulate(float dt);
    // Emits up to `count` particles at once (playing or not), as many as maxParticles leaves room for.
    void Emit(int count);

    void Awake() override;
    void Update() override;
    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    // Grows or shrinks the arrays to maxParticles; only when that setting changed, never per frame.
    void Reserve();
    void Integrate(float dt);
    void LimitVelocities(float dt);
    void RemoveDead();
    // Tests the moved particles against the tagged colliders; returns after the callbacks ran.
    void Collide(float dt);
    // Tests the particles against one collider whose bounds are [low, high], with `inside` as its
    // point test; turns back or kills the particles a solid one touches. Returns whether a particle
    // entered the trigger or touched the solid collider. A cheap, inline `inside` is better called for
    // every particle without a branch; a costly one only for particles within the bounds.
    template <bool kBranchFree, class Inside>
    bool Touch(const BoxCollider2D& collider, Vector2 low, Vector2 high, float dt, Inside inside);
    void Kill(int i);
    void EmitOverTime(float dt);
    float NextUnit();
    float Age01(int i) const;
    Color CurrentColor(int i) const;
    Color DrawnColor(Color particle) const;
    // Colour and size over lifetime as ramps, made again when their keys change.
    void PrepareLook();
    // Each particle's drawn opacity and radius for particles [from, count_), from the tables.
    void RefreshLook(int from);
    // The cloud picture of `renderer`: made again when the renderer changes.
    void PrepareLayer(const Renderer& renderer);

    // Structure of arrays, sized to maxParticles once; dead particles are swap-removed.
    std::vector<float> px_, py_, vx_, vy_, life_, startLife_, size_;
    std::vector<Color> colour_;
    std::vector<std::uint32_t> seed_;
    // What drawing reads, written by the update: opacity (start alpha times colour over lifetime)
    // and radius in world units (half the start size times size over lifetime).
    std::vector<float> alpha_, radius_;
    int capacity_ = 0;
    int count_ = 0;
    bool playing_ = false;
    float emitAccumulator_ = 0.0f;
    float playTime_ = 0.0f;
    std::uint32_t rng_ = 1;

    // Scratch of Collide: the tagged colliders of this step and which of them were touched.
    std::vector<BoxCollider2D*> colliders_;
    std::vector<std::uint8_t> touched_;

    // A ramp over age as its first value plus one linear rise per segment between keys, so that it
    // can be evaluated for all particles at once without searching the keys.
    struct Ramp {
        struct Segment {
            float start = 0.0f;
            float width = 0.0f;
            float slope = 0.0f;
        };
        float first = 1.0f;
        std::vector<Segment> segments;
    };
    Ramp alphaRamp_, sizeRamp_;
    std::vector<float> age_;
    std::vector<ColorGradient::Key> lookColorKeys_;
    std::vector<FloatCurve::Key> lookSizeKeys_;
    float lookSizeConstant_ = 1.0f;
    bool lookReady_ = false;

    // Drawing caches: kept between frames so that drawing allocates nothing once warmed up.
    CloudLayer layer_;
    const Renderer* layerOwner_ = nullptr;
    TextureId layerTexture_ = kNoTexture;
};

} // namespace pw
