#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

class CoilParent;
class CottonObject;
class Data_InventoryManager;
class Data_Skill;
class Item_Coil;
class Item_Cotton;
class UIView_MinigameCompleted;

namespace pw {
class GameObject;
class Image;
class Text;
}

// The cotton-wicking minigame: cotton pieces laid into a bundle, which then has to pass through the
// coil without touching its wraps. The bundle is scored on its piece count, its height and how well it
// lines up with the coil's centre.
class MiniGameManager_Cotton final : public pw::ComponentOf<MiniGameManager_Cotton> {
public:
    float xMovementSpeed = 6.0f;
    float yMovementSpeed = 2.0f;
    float maxY = 1.0f, minY = -1.0f;
    float maxX = 0.0f, minX = -1.0f;
    float startXPos_cotton = 0.0f;
    float startXPos_coil = 0.0f;
    float size_build = 1.0f;
    float size_move = 1.0f;
    // 0 still, 1 up, -1 down, 2 right, -2 left.
    int movementDir = 0;
    std::shared_ptr<Item_Cotton> selected_cotton;
    std::shared_ptr<Item_Coil> selected_coil;
    // One piece: a CottonObject, a PointerDrag2D and a trigger collider.
    pw::Ref<pw::GameObject> CottonTemplate;
    pw::Ref<CoilParent> Coil;
    // The bundle: parent of every piece; it carries a PointerDrag2D for the dragging stage.
    pw::Ref<pw::GameObject> CottonParent;
    std::vector<pw::Ref<pw::GameObject>> CottonObjectsList;
    pw::Ref<pw::GameObject> Content_CottonCreation;
    pw::Ref<pw::GameObject> Content_Movement;
    pw::Ref<pw::GameObject> Content_Movement2;
    pw::Ref<pw::GameObject> Button_StartHorizontalMovement;
    pw::Ref<pw::GameObject> Button_StartVerticalMovement;
    pw::Ref<pw::GameObject> Button_StopMovement;
    // The control that enters the dragging stage; offered with the timed one once a piece is laid.
    pw::Ref<pw::GameObject> Button_StartDragging;
    std::shared_ptr<Data_InventoryManager> itemData;
    pw::Ref<pw::GameObject> Window_GameOver;
    pw::Ref<pw::Image> Image_CottonPack;
    pw::Ref<UIView_MinigameCompleted> UIView_Completed;
    pw::Ref<pw::Text> Text_CottonUsesLeft;
    pw::Ref<pw::Text> Text_OptimalCottonCount;

    void StartMiniGame(std::shared_ptr<Item_Cotton> cotton, std::shared_ptr<Item_Coil> coil);
    void PressedToPickUpCotton();
    void PutDownCotton();
    void StartCottonVerticalMovement();
    void StartCottonHorizontalMovement();
    void StopMovement();
    void CottonMovementStage();
    void PickUpCottonParent();
    void PutDownCottonParent();
    void CottonTouchedCoil(CottonObject& piece);
    void ResetMinigame();
    float GenerateCottonQuality() const;
    void SetParentSizes(bool building);
    void RefreshCottonUses();
    void RefreshOptimalCottonCountText();
    void AdjustSpeed(const Data_Skill* skill);

    void RemapReferences(const pw::CloneMap& map) override;

private:
    int PieceCount() const;
    pw::Task MovementUpdate();
    void CompleteMinigame();
    // Draws the coil afresh for the moving stages and puts coil and bundle at their start.
    void EnterMovement(float bundleHeight);
    void StopTasks();
    // Every piece of the attempt, the first included.
    void DestroyPieces();
    // The coil stays where the player keeps it for the whole run, so leaving at any moment loses nothing.
    void KeepCoilInPlace();

    pw::TaskHandle Task_CottonMovement;
};
