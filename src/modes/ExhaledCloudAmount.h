#pragma once

#include <vector>

#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

namespace pw {
class Slider;
}

// Measures both duel clouds frame by frame while they drift and, once both have vanished, sends the
// duel to its verdict.
class ExhaledCloudAmount final : public pw::ComponentOf<ExhaledCloudAmount> {
public:
    // Records read from a cloud per measurement; a larger cloud is sampled by its first ones.
    static constexpr int kSampleSize = 1000;

    pw::Ref<pw::ParticleSystem> smoke_bot;
    pw::Ref<pw::ParticleSystem> smoke_player;
    // Shows the player's lead: player − contestant.
    pw::Ref<pw::Slider> amountDisplay;
    float score_bot = 0.0f;
    float score_player = 0.0f;

    void StartUpdatingSlider();
    // Average opacity of the sampled particles times the live count; 0 without a cloud or particles.
    float ReturnCloudAmount(const pw::Ref<pw::ParticleSystem>& smoke);
    void GameOver();
    float GetPlayerScore() const { return score_player; }
    float GetBotScore() const { return score_bot; }

    void RemapReferences(const pw::CloneMap& map) override;

private:
    pw::Task UpdateCloudAmount();

    // Allocated once with the component, so measuring allocates nothing per frame.
    std::vector<pw::Particle::Color32> particles = std::vector<pw::Particle::Color32>(kSampleSize);
};
