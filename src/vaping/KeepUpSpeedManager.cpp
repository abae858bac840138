/*
 * Holds a decaying speed and writes it onto the cloud's live particles. Two coroutines share it:
 * TweakSpeed lowers it and refreshes the display each frame, while ApplySpeed rewrites the
 * velocities, waiting 0.01 s between passes. Both loop while updateSpeed is true, so it must be
 * set before they start; quitting or hiding the view clears it.
 */
#include "vaping/KeepUpSpeedManager.h"

#include <algorithm>
#include <span>
#include <string>

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

// Unit length, or zero for a particle at rest (it has no direction to keep).
pw::Vector3 Normalized(pw::Vector3 v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v * (1.0f / length) : pw::Vector3{};
}

} // namespace

void KeepUpSpeedManager::StartThisProcess() {
    if (const pw::ParticleSystem* smoke = VapeSmoke.Get()) {
        VapeSmoke_Velocity = {smoke->limitVelocityEnabled, smoke->limitVelocity, smoke->dampen};
    }
    gameObject().SetActive(true);
    updateSpeed = true;
    StartCoroutine(TweakSpeed());
    StartCoroutine(ApplySpeed());
}

void KeepUpSpeedManager::RefreshUI() {
    if (SpeedIndicator) SpeedIndicator->SetValue(ParticleSpeed());
    if (Text_Speed) Text_Speed->text = pw::NumberFormat::Fixed(ParticleSpeed(), 1);
}

float KeepUpSpeedManager::ParticleSpeed() const {
    const pw::ParticleSystem* smoke = VapeSmoke.Get();
    if (!smoke || referenceStartSpeed <= 0.0f) return speed;
    // With speed 10, a start speed of 6 and a reference of 4, the particles move at 15. The guard
    // above keeps a reference of 0 out of the division.
    return speed * smoke->startSpeed / referenceStartSpeed;
}

void KeepUpSpeedManager::QuitThisProcess() {
    updateSpeed = false;
    gameObject().SetActive(false);
}

void KeepUpSpeedManager::OnDisable() {
    StopAllCoroutines();
    updateSpeed = false;
}

pw::Task KeepUpSpeedManager::TweakSpeed() {
    // With the default values a tap adds 0.5 and the decay takes 1 per second, so two taps a
    // second hold the speed.
    while (updateSpeed) {
        // Left alone the cloud slows to a stop; below 0 it would turn round and fly back.
        speed = std::max(speed - speedDecreaseAmount * pw::Time::DeltaTime(), 0.0f);
        RefreshUI();
        co_await pw::NextFrame{};
    }
}

pw::Task KeepUpSpeedManager::ApplySpeed() {
    while (updateSpeed) {
        if (pw::ParticleSystem* smoke = VapeSmoke.Get()) {
            const int live = smoke->particleCount();
            // The buffer only grows; the span below is cut to the live count, so entries left from
            // a larger cloud stay out of the pass.
            if (buffer_.size() < static_cast<std::size_t>(live)) buffer_.resize(static_cast<std::size_t>(live));
            const std::span<pw::Particle> particles(buffer_.data(), static_cast<std::size_t>(live));
            const int n = smoke->GetParticles(particles);
            const float pace = ParticleSpeed();
            for (int i = 0; i < n; ++i) particles[i].velocity = Normalized(particles[i].velocity) * pace;
            pw::Debug::Log("Changing speed " + std::to_string(n));
            // Only the n particles actually fetched are written back, even if the span has room
            // for more.
            smoke->SetParticles(particles.first(static_cast<std::size_t>(n)));
        }
        co_await pw::WaitForSeconds{0.01};
    }
}

void KeepUpSpeedManager::RemapReferences(const pw::CloneMap& map) {
    map.Remap(SpeedIndicator);
    map.Remap(Text_Speed);
    map.Remap(VapeSmoke);
}
