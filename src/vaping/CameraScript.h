#pragma once

#include <vector>

#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

namespace pw {
class Camera;
}

// The cloud camera: every 0.01 s it finds the particle of the player's cloud that has travelled
// furthest along x, and after every frame glides towards it. When the cloud has completely gone it
// announces the end of the flight. The furthest particle is also the distance races and flights
// measure.
class CameraScript final : public pw::ComponentOf<CameraScript> {
public:
    pw::Ref<pw::Camera> MainCamera;
    pw::Ref<pw::ParticleSystem> VapeSmoke;
    float minScale = 5.0f;
    float maxScale = 8.0f;
    float camYPos = 0.0f;
    float xOffset = 0.0f;
    // Share of the gap to xFollowPos closed per second of frame time (1: the gap closes by Δt each
    // frame). A fast cloud outruns a slow camera, which then shows the field behind it.
    float followRate = 1.0f;
    // Rise with the followed particle as well, never below camYPos, so that a cloud blown upwards
    // stays in the picture; off, the camera keeps camYPos.
    bool followHeight = false;
    float xFollowPos = 0.0f;
    // Sized to the cloud's maximum count and reused, so the scan allocates only when that changes.
    std::vector<pw::Particle> Vape_Particles;
    pw::Particle FurthestParticle;
    int numParticlesAlive = 0;
    bool moving = false;
    bool resetPos = false;

    void StartMoving();
    void StopMoving();
    void ResetCameraPosition();
    void RefreshParticles();
    void LateUpdate() override;

    void RemapReferences(const pw::CloneMap& map) override;

private:
    pw::Task RecheckParticles();

    pw::TaskHandle recheck_;
};
