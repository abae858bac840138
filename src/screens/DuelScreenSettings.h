#pragma once

#include "platform/runtime/DataAsset.h"
#include "platform/runtime/MathTypes.h"

// The duel screen's tuning: the contestant's figure, lungs and cloud, and the referee panel.
class DuelScreenSettings final : public pw::DataAsset {
public:
    // The contestant's lung emptying per second.
    float contestantExhaleAmount = 8.0f;
    // Where the contestant stands on the ground, in world units, just behind the player's emitter so
    // both clouds start side by side in the first view; and how tall its figure is.
    pw::Vector2 contestantSpot{-0.3f, 0.3f};
    float contestantSize = 1.4f;
    int contestantMaxParticles = 10000;
    // The contestant's cloud keeps its computed opacity but takes this colour, so the two clouds
    // can be told apart.
    pw::Color contestantCloudTint{0.95f, 0.55f, 0.35f, 1.0f};
    int refereeCount = 3;
    // The cloud amount slider runs from −range (contestant ahead) to +range (player ahead).
    float amountSliderRange = 3000.0f;

    void Read(const pw::ContentReader& reader) override;
};
