/*
 * Follows the furthest smoke particle with the camera and reports when the smoke is gone.
 * StartMoving launches RecheckParticles, which keeps refreshing FurthestParticle, and LateUpdate
 * steers the camera by that record. ResetCameraPosition overrides the following and sends the
 * camera back until the next StartMoving.
 */
#include "vaping/CameraScript.h"

#include <algorithm>
#include <span>

#include "core/ErrorManager.h"
#include "platform/gfx/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/UIEventBus.h"

void CameraScript::StartMoving() {
    moving = true;
    resetPos = false;
    // Stops an earlier loop, which would otherwise run on beside the new one because `moving` is
    // true again.
    recheck_.Stop();
    recheck_ = StartCoroutine(RecheckParticles());
    if (ErrorManager::NotNull(MainCamera, "MainCamera")) MainCamera->orthographicSize = maxScale;
}

void CameraScript::StopMoving() {
    moving = false;
    pw::UIEventBus::Send("GameCompleted");
}

void CameraScript::ResetCameraPosition() {
    xFollowPos = 0.0f;
    resetPos = true;
}

void CameraScript::RefreshParticles() {
    pw::ParticleSystem* smoke = VapeSmoke.Get();
    const std::size_t capacity = smoke ? static_cast<std::size_t>(std::max(smoke->maxParticles, 0)) : 0;
    // The buffer is reallocated only when the system's capacity changes; a missing system empties
    // it.
    if (Vape_Particles.size() != capacity) Vape_Particles.assign(capacity, pw::Particle{});
    const int n = smoke ? smoke->GetParticles(std::span<pw::Particle>(Vape_Particles)) : 0;
    numParticlesAlive = n;
    int best = 0;
    for (int i = 0; i < n; ++i) {
        // Strictly greater: the earlier particle keeps a tie.
        if (Vape_Particles[best].position.x < Vape_Particles[i].position.x) best = i;
    }
    // With no live particle the record is a fresh one at the origin, whatever the reused buffer holds.
    FurthestParticle = n > 0 ? Vape_Particles[best] : pw::Particle{};
}

pw::Task CameraScript::RecheckParticles() {
    while (moving) {
        RefreshParticles();
        co_await pw::WaitForSeconds{0.01};
    }
}

void CameraScript::LateUpdate() {
    if (!moving && !resetPos) return;
    if (moving && !resetPos) xFollowPos = FurthestParticle.position.x + xOffset;
    const pw::ParticleSystem* smoke = VapeSmoke.Get();
    const bool emitting = smoke && smoke->isEmitting();
    // An x of exactly 0 stands for no live particle, as RefreshParticles leaves it. The emitter
    // must have stopped too, so a start without particles yet does not end the run.
    if (FurthestParticle.position.x == 0.0f && !resetPos && !emitting) {
        StopMoving();
        return;
    }
    pw::Camera* camera = MainCamera.Get();
    if (!camera) return;
    pw::Transform& t = camera->transform();
    const pw::Vector3 at = t.position();
    // Capped at 1 so that a long frame lands on the target instead of overshooting it.
    const float factor = std::clamp(pw::Time::DeltaTime() * followRate, 0.0f, 1.0f);
    float y = camYPos;
    if (followHeight) {
        const float wanted = moving && !resetPos ? std::max(camYPos, FurthestParticle.position.y) : camYPos;
        // Never drops below camYPos. With camYPos and the camera at 1, a particle at 4 and a
        // factor of 0.5, y becomes 2.5.
        y = std::max(camYPos, at.y + (wanted - at.y) * factor);
    }
    t.SetPosition({at.x + (xFollowPos - at.x) * factor, y, -10.0f});
}

void CameraScript::RemapReferences(const pw::CloneMap& map) {
    map.Remap(MainCamera);
    map.Remap(VapeSmoke);
}
