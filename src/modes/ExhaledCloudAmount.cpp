/*
 * Scores the two duel clouds while they drift. StartUpdatingSlider starts a coroutine that
 * measures both clouds once per frame, shows the difference and adds the amounts to the scores. It
 * ends through GameOver, which sends the event for the verdict. The scores only add up here, so
 * they hold the whole course of the duel.
 */
#include "modes/ExhaledCloudAmount.h"

#include <span>

#include "platform/runtime/Debug.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Slider.h"

void ExhaledCloudAmount::StartUpdatingSlider() { StartCoroutine(UpdateCloudAmount()); }

float ExhaledCloudAmount::ReturnCloudAmount(const pw::Ref<pw::ParticleSystem>& smoke) {
    const pw::ParticleSystem* system = smoke.Get();
    if (!system) return 0.0f;
    const int n = system->GetCurrentColors(std::span<pw::Particle::Color32>(particles));
    // Also keeps the average below from dividing by zero.
    if (n <= 0) return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) sum += static_cast<float>(particles[i].a);
    // Alpha runs from 0 to 255: an average of 127.5 over the sample with 2000 live particles gives
    // 0.5 × 2000 = 1000.
    return sum / static_cast<float>(n) / 255.0f * static_cast<float>(system->particleCount());
}

void ExhaledCloudAmount::GameOver() {
    pw::Debug::Log("Game Finished. Bot Score: " + pw::NumberFormat::Default(score_bot) +
                   "; Player Score: " + pw::NumberFormat::Default(score_player));
    pw::UIEventBus::Send("GoToVerdict");
}

pw::Task ExhaledCloudAmount::UpdateCloudAmount() {
    while (true) {
        const float p = ReturnCloudAmount(smoke_player);
        const float b = ReturnCloudAmount(smoke_bot);
        if (pw::Slider* slider = amountDisplay.Get()) slider->SetValue(p - b);
        // An amount of 500 adds 0.5 to the score on each frame.
        score_bot += b / 1000.0f;
        score_player += p / 1000.0f;
        const pw::ParticleSystem* player = smoke_player.Get();
        const pw::ParticleSystem* bot = smoke_bot.Get();
        const bool emitting = (player && player->isEmitting()) || (bot && bot->isEmitting());
        // Both amounts are also zero before the first visible particle, so a system that still
        // emits keeps the measurement going.
        if (p == 0.0f && b == 0.0f && !emitting) {
            GameOver();
            co_return;
        }
        co_await pw::NextFrame{};
    }
}

void ExhaledCloudAmount::RemapReferences(const pw::CloneMap& map) {
    map.Remap(smoke_bot);
    map.Remap(smoke_player);
    map.Remap(amountDisplay);
}
