#pragma once

#include "platform/gfx/ParticleSystem.h"

// A cloud at 10,000 live particles that stay for the run, spread and sized as a big cloud is after a
// strong exhale: what the screens' frame benchmarks draw at their heaviest.
inline void FillAsBigCloud(pw::ParticleSystem& cloud) {
    cloud.maxParticles = 10000;
    cloud.startLifetime = 1.0e6f;
    cloud.startSize = 6.0f;
    cloud.startColor = {0, 0, 0, 0.8f};
    cloud.shapeRadius = 3.0f;
    cloud.Emit(10000);
}
