#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

class Data_InventoryManager;
class Data_Skill;
class Data_SkillManager;
class Item_Coil;
class Item_Wire;
class UIView_MinigameCompleted;

namespace pw {
class Animator;
class GameObject;
class Text;
class Transform;
}

// The coil-twisting minigame: wraps slide up and down beside the coil and a tap fixes each one where
// it stands; the closer the wraps sit to the centre line, the better the coil made from the wire.
class MiniGameManager_CoilTwisting final : public pw::ComponentOf<MiniGameManager_CoilTwisting> {
public:
    struct Rating {
        std::string name;
        // A wrap nearer the centre line than this earns the rating, unless a tighter one applies.
        float offset = 0.0f;
        float score = 0.0f;
        pw::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    std::shared_ptr<Data_InventoryManager> itemData;
    pw::Ref<pw::GameObject> CoilParent;
    pw::Ref<pw::GameObject> Template_Coil;
    std::vector<pw::Ref<pw::GameObject>> CoilsList;
    float minY = -1.0f;
    float maxY = 1.0f;
    float minX = 0.0f;
    float maxX = 0.0f;
    int maxCoilCount = 6;
    float xOffset = 0.0f;
    float coilRotation = 0.0f;
    // Tightest first.
    std::vector<Rating> ratings;
    int spawnedCoilPartsCount = 0;
    int insertedCoilPartsCount = 0;
    std::vector<float> insertedCoil_HeightsList;
    float speed = 1.0f;
    int movementDir = 0;
    pw::Ref<pw::GameObject> currentlyMoving_Coil;
    pw::Ref<pw::Text> CoilCountTxt;
    pw::Ref<pw::Text> RatingTxt;
    pw::Ref<pw::Animator> RatingAnim;
    pw::Ref<UIView_MinigameCompleted> UIView_Completed;
    std::shared_ptr<Data_SkillManager> data_skill;
    std::shared_ptr<Item_Wire> selected_wire;

    void StartMiniGame();
    void PressedToStopCoil();
    void AdjustSpeed(const Data_Skill* skill);
    int GetRatingIndex(float offset) const;
    std::shared_ptr<Item_Coil> CreateCoil() const;
    static float GenerateCoilQuality(const std::vector<float>& offsets);
    void RefreshUI();
    void CloseMinigame();

    void RemapReferences(const pw::CloneMap& map) override;

private:
    void SpawnCoil();
    pw::Task MovementUpdate();
    void CompleteMinigame();
    void CenterWholeCoil();

    pw::TaskHandle movementTask_;
};
