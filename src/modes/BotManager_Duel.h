#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

class Data_ContestantSimplified;
class Data_MapDataManager;
class VapingManager;

namespace pw {
class Animator;
class GameObject;
class ParticleSystem;
}

// The duel's contestant: a figure that mimics the player's turn and blows its own cloud from its
// fixed skills, vape performance and scores.
class BotManager_Duel final : public pw::ComponentOf<BotManager_Duel> {
public:
    // The contestant's exhale is over; it exhales once per screen.
    bool completed = false;
    // Lung emptying per second.
    float exhaleAmount = 10.0f;
    std::shared_ptr<Data_MapDataManager> data_mapManager;
    std::shared_ptr<Data_ContestantSimplified> contestant;
    pw::Ref<VapingManager> vapingManager;
    pw::Ref<pw::ParticleSystem> smoke_contestant;
    pw::Ref<pw::Animator> Bot_Animator;
    // The figure is created under this object's transform.
    pw::Ref<pw::GameObject> botSpawnSpot;
    pw::Ref<pw::GameObject> BotObj;

    void Awake() override;

    void SpawnBot();
    void Inhale();
    void StopInhaling();
    void Exhale();
    void StopExhaling();
    void BackToIdle();

    void RemapReferences(const pw::CloneMap& map) override;

private:
    pw::Task Exhaling();
    void Trigger(const char* trigger);
};
