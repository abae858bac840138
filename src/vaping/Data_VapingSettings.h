#pragma once

#include "platform/runtime/DataAsset.h"

// The tuning of the vaping stages and the cloud camera, so the game and its tests play the same turn.
class Data_VapingSettings final : public pw::DataAsset {
public:
    // Refill: base flow per second and bottle tilt in degrees per second.
    float fillSpeed = 0.01f;
    float bottleTiltSpeed = 200.0f;
    // Inhale: base inhale rate per second.
    float inhaleSpeed = 1.0f;
    // Aim: swing bounds and speed in degrees.
    float maxRotation = 45.0f;
    float minRotation = -30.0f;
    float directionSpeed = 60.0f;
    // Exhale: indicator sizes and speed in UI units, lung emptying per second.
    float minSize = 50.0f;
    float maxSize = 450.0f;
    float indicatorMoveSpeed = 400.0f;
    float exhaleAmount = 8.0f;
    // Cloud camera during the flight.
    float maxScale = 8.0f;
    float camYPos = 2.0f;
    float xOffset = 4.0f;
    // Speed keeping.
    float keepUpSpeed = 10.0f;
    // The cloud start speed that keeps keepUpSpeed unscaled; 0 = every cloud keeps the same speed.
    float keepUpReferenceStartSpeed = 0.0f;
    float speedUpAmount = 0.5f;
    float speedDecreaseAmount = 1.0f;
    // The player's cloud and the world behind it.
    int cloudMaxParticles = 10000;
    float distanceMarkerSpacing = 10.0f;
    int distanceMarkerCount = 40;

    void Read(const pw::ContentReader& reader) override;
};
