#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

namespace pw {
class RectTransform;
class Animator;
class Camera;
class GameObject;
class ParticleSystem;
class Slider;
class Transform;
}

class Data_InventoryManager;
class Data_MapDataManager;
class Data_SkillManager;
class Item_Tank;
class LiquidFillManager;

// The inhale stage: while the player holds, the lungs fill ever faster and the tank loses a twentieth
// of what is inhaled. A release within the lungs' capacity is the inhale score and costs one charge
// unit; more than the capacity is a cough that shakes the camera, opens the game-over window and
// costs two.
class InhaleManager final : public pw::ComponentOf<InhaleManager> {
public:
    pw::Ref<pw::Slider> InhaleSlider;
    pw::Ref<LiquidFillManager> Script_Refill;
    // An inactive template of the tank picture: a slider whose third child holds, two levels down,
    // the liquid's body, top and bottom images.
    pw::Ref<pw::GameObject> OriginalTank;
    pw::Ref<pw::GameObject> Pivot_TankPlace;
    pw::Ref<pw::ParticleSystem> VapeSmoke;
    std::shared_ptr<Data_SkillManager> SkillData;
    std::shared_ptr<Data_InventoryManager> itemData;
    pw::Ref<pw::Animator> CamAnim;
    pw::Ref<pw::Camera> Cam;
    std::shared_ptr<Data_MapDataManager> data_mapManager;
    pw::Ref<pw::GameObject> GameOverWindow;
    pw::Ref<pw::GameObject> Cloud_small;
    pw::Ref<pw::GameObject> Cloud_medium;
    pw::Ref<pw::GameObject> Cloud_big;
    pw::Ref<pw::Animator> Anim_Hand;
    // A line across the lung gauge where the lungs are full, placed when the stage starts, so that
    // the player sees the cough coming; optional.
    pw::Ref<pw::RectTransform> CapacityMark;
    bool completed = false;
    float inhaleSpeed = 1.0f;
    pw::Ref<pw::Slider> SpawnedTank;
    std::shared_ptr<Item_Tank> insertedTank;

    // Room the gauge keeps above the capacity once the player inhales, so an overfull breath shows.
    static constexpr float kOverfill = 5.0f;
    float inhaledAmount() const { return inhaledAmount_; }
    void SetInhaledAmount(float value);
    float max_inhaleAmount() const { return max_inhaleAmount_; }
    void SetMax_inhaleAmount(float value);

    void StartThisProcess();
    void PrepareTank();
    void Inhale();
    void StopInhaling();
    void GameOver();
    void CloseGameOver();
    void FinishedInhaling();
    void QuitThisProcess();
    float GetScore() const { return inhaledAmount_; }

    // Hiding the view ends the inhale at once. A good release whose event is still pending is paid
    // for here: the player has inhaled, so the charge unit goes even when the view is left first.
    void OnDisable() override;
    void RemapReferences(const pw::CloneMap& map) override;

private:
    pw::Task Inhaling();
    void Discharge(int units) const;
    void ShowTankLiquid() const;

    float inhaledAmount_ = 0.0f;
    float max_inhaleAmount_ = 0.0f;
};
