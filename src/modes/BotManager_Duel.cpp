/*
 * Awake takes the contestant from the selected map and spawns its figure; the turn methods then
 * drive that figure through animator triggers. Exhale also sets up and starts the contestant's
 * smoke and launches a coroutine that drains a lung value frame by frame, then marks the exhale
 * completed and stops the smoke. Without a figure the triggers do nothing, but the smoke still
 * runs.
 */
#include "modes/BotManager_Duel.h"

#include "modes/Data_ContestantSimplified.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Fight.h"
#include "modes/ObjectTemplates.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/DataError.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Animator.h"
#include "vaping/VapingManager.h"

void BotManager_Duel::Awake() {
    // With no selected map, a contestant already set on the component is kept. A selected map of
    // another kind is an error and stops the setup before anything is spawned.
    if (data_mapManager && data_mapManager->selectedMap) {
        const auto* duel = dynamic_cast<const Data_Map_Fight*>(data_mapManager->selectedMap.get());
        if (!duel) throw pw::DataError("BotManager_Duel: map '" + data_mapManager->selectedMap->key + "' is no duel map");
        contestant = duel->contestant;
    }
    SpawnBot();
}

void BotManager_Duel::SpawnBot() {
    pw::GameObject* spot = botSpawnSpot.Get();
    pw::GameObject* figure = contestant ? ObjectTemplates::Find(contestant->Template_Contestant) : nullptr;
    if (!spot || !figure) return;
    pw::GameObject& copy = pw::GameObject::Instantiate(*figure, &spot->transform());
    copy.transform().localPosition = {0, 0, 0};
    copy.SetActive(true);
    BotObj = pw::Ref<pw::GameObject>(&copy);
    // Kept so that Trigger need not search the figure each time; it stays unset when the spawn
    // ends early.
    Bot_Animator = pw::Ref<pw::Animator>(copy.GetComponentInChildren<pw::Animator>(true));
}

void BotManager_Duel::Trigger(const char* trigger) {
    if (pw::Animator* animator = Bot_Animator.Get()) animator->SetTrigger(trigger);
}

void BotManager_Duel::Inhale() { Trigger("Inhale"); }
void BotManager_Duel::StopInhaling() { Trigger("StopInhale"); }
void BotManager_Duel::BackToIdle() { Trigger("BackToIdle"); }

void BotManager_Duel::Exhale() {
    VapingManager* vaping = vapingManager.Get();
    // Checked before the trigger, so the figure does not play an exhale that has no cloud.
    if (!vaping || !smoke_contestant || !contestant) return;
    Trigger("Exhale");
    const Data_ContestantSimplified& c = *contestant;
    // The smoke takes its values before it starts, all from the contestant's fixed data and none
    // from the player.
    vaping->ApplyValuesToSmoke(smoke_contestant.Get(), c.skill_disp, c.skill_speed, c.skill_amount,
                               static_cast<float>(c.vapePerf_disp), static_cast<float>(c.vapePerf_speed),
                               static_cast<float>(c.vapePerf_amount), c.exhaleScore, c.inhaleScore);
    vaping->StartSmoking(smoke_contestant.Get());
    StartCoroutine(Exhaling());
}

void BotManager_Duel::StopExhaling() {
    VapingManager* vaping = vapingManager.Get();
    if (!vaping || !smoke_contestant || !contestant) return;
    Trigger("BackToIdle");
    vaping->StopSmoking(smoke_contestant.Get());
}

pw::Task BotManager_Duel::Exhaling() {
    float lungs = contestant ? contestant->inhaleScore : 0.0f;
    while (!completed) {
        if (lungs > 0.0f) {
            // Scaling by the frame time makes the length independent of the frame rate: an
            // inhaleScore of 50 at the default 10 per second lasts about 5 seconds. A score of 0
            // or less ends the exhale on the first pass.
            lungs -= exhaleAmount * pw::Time::DeltaTime();
        } else {
            completed = true;
            StopExhaling();
        }
        co_await pw::NextFrame{};
    }
}

void BotManager_Duel::RemapReferences(const pw::CloneMap& map) {
    map.Remap(vapingManager);
    map.Remap(smoke_contestant);
    map.Remap(Bot_Animator);
    map.Remap(botSpawnSpot);
    map.Remap(BotObj);
}
