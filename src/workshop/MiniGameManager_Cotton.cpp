/*
 * Runs one attempt at the cotton minigame, from laying pieces to handing the scored result to the
 * completed view. StartMiniGame sets the bench; pressing the pack creates a piece and spends a
 * use, and PutDownCotton keeps or destroys it. The bundle then enters either a timed stage, moved
 * frame by frame by a coroutine steered through movementDir, or a dragging stage, where letting go
 * finishes the run. A piece touching the coil ends the attempt through ResetMinigame. The selected
 * cotton and coil are set and cleared together, and a null selected_coil is how later handlers
 * know that no attempt is running.
 */
#include "workshop/MiniGameManager_Cotton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Data_InventoryManager.h"
#include "core/Data_Vape.h"
#include "core/Item_Coil.h"
#include "core/Item_Cotton.h"
#include "home/SelectedVape.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDrag2D.h"
#include "platform/ui/Text.h"
#include "progression/Data_Skill.h"
#include "workshop/CoilParent.h"
#include "workshop/CottonObject.h"
#include "workshop/UIView_MinigameCompleted.h"

namespace {

// The bundle's centre is measured against this world point; the screen stands the coil around it.
constexpr float kTargetX = -5.0f;
// Both coordinates enter only the centring score; they move nothing on screen.
constexpr float kTargetY = 0.0f;
// A bundle this many world units tall fills the coil.
constexpr float kFullHeight = 2.5f;
constexpr float kEmptyPackAlpha = 0.3f;
// Where the pieces are laid, with the coil standing around them.
constexpr pw::Vector3 kBuildPosition{0.0f, -1.65f, 0.0f};

void SetShown(const pw::Ref<pw::GameObject>& object, bool shown) {
    if (pw::GameObject* o = object.Get()) o->SetActive(shown);
}

// Reads the object's own active flag, and a null reference counts as hidden. The drag listeners
// use this to tell which stage is on.
bool Shown(const pw::Ref<pw::GameObject>& object) {
    const pw::GameObject* o = object.Get();
    return o && o->activeSelf();
}

// Only x and y are taken from the target. The object keeps its own z, so its depth survives the
// move.
void PlaceAt(pw::GameObject& object, pw::Vector3 world) {
    object.transform().SetPosition({world.x, world.y, object.transform().position().z});
}

pw::PointerDrag2D* DragOf(const pw::Ref<pw::GameObject>& object) {
    pw::GameObject* o = object.Get();
    return o ? o->GetComponent<pw::PointerDrag2D>() : nullptr;
}

} // namespace

// Both items are required, and a missing one leaves the bench and any earlier selection untouched.
// Old pieces and stage controls are cleared here as well as in ResetMinigame, because a completed
// run ends without calling that method.
void MiniGameManager_Cotton::StartMiniGame(std::shared_ptr<Item_Cotton> cotton, std::shared_ptr<Item_Coil> coil) {
    if (!cotton || !coil) {
        pw::Debug::LogError("Can't start Minigame_Cotton without both a cotton and a coil");
        return;
    }
    selected_cotton = std::move(cotton);
    selected_coil = std::move(coil);
    KeepCoilInPlace();
    // A run follows an earlier one on a clean bench.
    DestroyPieces();
    SetShown(Content_CottonCreation, true);
    for (const auto* stage : {&Content_Movement, &Content_Movement2, &Button_StartHorizontalMovement,
                              &Button_StartVerticalMovement, &Button_StopMovement, &Button_StartDragging}) {
        SetShown(*stage, false);
    }
    gameObject().SetActive(true);
    if (CoilParent* drawing = Coil.Get()) {
        drawing->DestroyCoil();
        drawing->item_coil = selected_coil;
        drawing->SpawnCoil();
        drawing->SetColor_1();
        drawing->gameObject().SetActive(true);
    }
    SetParentSizes(true);
    if (CoilParent* drawing = Coil.Get()) {
        // The coil is placed by moving its parent, while SetParentSizes scales the coil itself. A
        // coil without a parent stays where it is.
        if (pw::Transform* holder = drawing->transform().parent()) PlaceAt(holder->gameObject(), kBuildPosition);
    }
    if (pw::GameObject* bundle = CottonParent.Get()) PlaceAt(*bundle, kBuildPosition);
    if (pw::Image* pack = Image_CottonPack.Get()) pack->sprite = selected_cotton->icon;
    RefreshCottonUses();
    RefreshOptimalCottonCountText();
}

// Looks for this very coil object, by pointer, in the inventory and then in every slot of every
// vape. Only when it is in none of them is it stored again, so a coil that is already kept
// somewhere is not added twice.
void MiniGameManager_Cotton::KeepCoilInPlace() {
    if (!itemData) return;
    if (itemData->IsInInventory(selected_coil)) return;
    for (const auto& vape : itemData->player_vapes) {
        if (!vape) continue;
        for (const auto& [key, slot] : vape->ItemSlots) {
            if (slot.item == selected_coil) return;
        }
    }
    // Taken out by whoever picked it: it goes back to the slot it was picked for, or the inventory.
    const Data_Vape* vape = SelectedVape(*itemData);
    const Data_Vape::ItemSlot* slot = vape ? vape->ItemSlots.Find(itemData->selected_SlotKey) : nullptr;
    // The slot is used only while empty, so no other item is displaced. If it is taken, or the add
    // is refused, the coil falls through to the inventory.
    if (slot && !slot->item &&
        itemData->AddItem_VapeItemSlots(selected_coil, itemData->selected_SlotKey, itemData->selected_VapeIndex)) {
        return;
    }
    itemData->AddItem_Inventory(selected_coil);
}

// Creates a piece under the bundle and puts it straight into the player's drag. The use is spent
// here, at pick-up, not when the piece is laid. With an empty pack nothing is created and only the
// display is refreshed.
void MiniGameManager_Cotton::PressedToPickUpCotton() {
    // One piece at a time: a second finger on the pack while one is carried takes nothing.
    if (!CottonObjectsList.empty()) {
        // A new piece is appended at the end, so the last entry is the one that may still be in
        // hand.
        const CottonObject* last = CottonObjectsList.back() ? CottonObjectsList.back()->GetComponent<CottonObject>() : nullptr;
        if (last && last->pickedUp) return;
    }
    if (selected_cotton && selected_cotton->ammount >= 1 && CottonTemplate && CottonParent) {
        pw::GameObject& piece = pw::GameObject::Instantiate(*CottonTemplate, &CottonParent->transform());
        piece.SetActive(true);
        CottonObjectsList.emplace_back(&piece);
        --selected_cotton->ammount;
        // An empty pack is of no more use: it leaves the inventory with its last piece, so no run,
        // finished, failed or left halfway, leaves one behind.
        if (selected_cotton->ammount == 0 && itemData && itemData->IsInInventory(selected_cotton)) {
            // Only the inventory lets go of the pack here. selected_cotton still holds it, because
            // CompleteMinigame needs it later to apply the cotton and work out the XP.
            itemData->DeleteItem_Inventory(selected_cotton);
        }
        if (auto* drag = piece.GetComponent<pw::PointerDrag2D>()) {
            drag->onDragEnd.AddListener([self = pw::Ref<MiniGameManager_Cotton>(this)](pw::Vector2) {
                MiniGameManager_Cotton* game = self.Get();
                // A drag that ends after the creation stage was hidden must not lay or destroy a
                // piece, hence the check on the stage.
                if (game && Shown(game->Content_CottonCreation)) game->PutDownCotton();
            });
            drag->Grab(pw::Input::PointerPosition(), false);
        }
    }
    RefreshCottonUses();
}

// Settles the last piece in the list, which is the carried one since only one is carried at a
// time. A piece that can be inserted stays and starts listening for contact with the coil;
// otherwise it is destroyed and dropped from the list, and its use stays spent.
void MiniGameManager_Cotton::PutDownCotton() {
    if (CottonObjectsList.empty()) return;
    const pw::Ref<pw::GameObject> last = CottonObjectsList.back();
    CottonObject* piece = last ? last->GetComponent<CottonObject>() : nullptr;
    // Judged where the finger let go, not where the last step found the piece.
    pw::Physics2D::Instance().Step();
    if (piece && piece->insertable) {
        piece->callbackForCoilPress.AddListener([self = pw::Ref<MiniGameManager_Cotton>(this), ref = pw::Ref<CottonObject>(piece)] {
            MiniGameManager_Cotton* game = self.Get();
            if (CottonObject* p = ref.Get(); game && p) game->CottonTouchedCoil(*p);
        });
        // Clearing this flag is what lets PressedToPickUpCotton hand out the next piece.
        piece->pickedUp = false;
        piece->RefreshColor();
    } else {
        if (last) pw::GameObject::Destroy(last.Get());
        CottonObjectsList.pop_back();
    }
    SetShown(Button_StartVerticalMovement, true);
    SetShown(Button_StartDragging, true);
    RefreshOptimalCottonCountText();
}

// Scales bundle and coil by the same factor, so their proportions to each other hold in both the
// building and the moving stages.
void MiniGameManager_Cotton::SetParentSizes(bool building) {
    const float s = building ? size_build : size_move;
    if (pw::GameObject* bundle = CottonParent.Get()) bundle->transform().localScale = {s, s, 0.0f};
    if (CoilParent* drawing = Coil.Get()) drawing->transform().localScale = {s, s, 0.0f};
}

void MiniGameManager_Cotton::EnterMovement(float bundleHeight) {
    // Hiding this content also disarms the pieces' own drag-end listeners, which act only while it
    // is shown.
    SetShown(Content_CottonCreation, false);
    SetParentSizes(false);
    if (CoilParent* drawing = Coil.Get()) {
        // One set of circles: a second set on top would only double every contact.
        drawing->DestroyCoil();
        drawing->SpawnCoil();
        drawing->SetColor_2();
        if (pw::Transform* holder = drawing->transform().parent()) PlaceAt(holder->gameObject(), {startXPos_coil, 0.0f, 0.0f});
    }
    if (pw::GameObject* bundle = CottonParent.Get()) PlaceAt(*bundle, {startXPos_cotton, bundleHeight, 0.0f});
}

// Starts the timed stage at a random height, moving up or down at random. StopTasks comes before
// the new coroutine so that two loops never move the bundle at once.
void MiniGameManager_Cotton::StartCottonVerticalMovement() {
    if (!selected_coil) return;
    SetShown(Content_Movement, true);
    SetShown(Button_StartHorizontalMovement, true);
    EnterMovement(pw::Random::Range(minY, maxY));
    StopTasks();
    // The direction has to be non-zero before the coroutine starts, since its loop ends as soon as
    // it reads 0.
    movementDir = pw::Random::Range(0, 2) == 0 ? 1 : -1;
    Task_CottonMovement = StartCoroutine(MovementUpdate());
}

// Starts no coroutine of its own: the loop begun by the vertical stage reads the new direction on
// its next pass. The bundle keeps its current height and sets off to the left.
void MiniGameManager_Cotton::StartCottonHorizontalMovement() {
    SetShown(Button_StartHorizontalMovement, false);
    SetShown(Button_StopMovement, true);
    movementDir = -2;
}

// The running loop sees the 0 on its next check and finishes, leaving the bundle where it was last
// put.
void MiniGameManager_Cotton::StopMovement() { movementDir = 0; }

// Moves the bundle once per frame and turns it round at the limits. Speed is multiplied by the
// frame time, so the pace does not depend on the frame rate. The bundle reference is checked again
// after each wait, because the object may be gone by then.
pw::Task MiniGameManager_Cotton::MovementUpdate() {
    while (movementDir != 0 && CottonParent) {
        pw::Transform& bundle = CottonParent->transform();
        pw::Vector3 p = bundle.position();
        const float dt = pw::Time::DeltaTime();
        switch (movementDir) {
        case 1:
            p.y += yMovementSpeed * dt;
            // The limit is tested after the step and the position is not clamped, so the bundle
            // can pass it by up to one step. With maxY 1, speed 2 and a 0.05 s frame, 0.95 becomes
            // 1.05, and the next frame brings it back to 0.95.
            if (p.y >= maxY) movementDir = -1;
            break;
        case -1:
            p.y -= yMovementSpeed * dt;
            if (p.y <= minY) movementDir = 1;
            break;
        case 2:
            p.x += xMovementSpeed * dt;
            if (p.x >= maxX) movementDir = -2;
            break;
        default:
            p.x -= xMovementSpeed * dt;
            if (p.x <= minX) movementDir = 2;
            break;
        }
        bundle.SetPosition(p);
        co_await pw::NextFrame{};
    }
}

// Starts the dragging stage with the bundle at height 0. Pressing any laid piece grabs the whole
// bundle, and the end of that drag completes the run.
void MiniGameManager_Cotton::CottonMovementStage() {
    if (!selected_coil) return;
    SetShown(Content_Movement2, true);
    EnterMovement(0.0f);
    for (const auto& ref : CottonObjectsList) {
        CottonObject* piece = ref ? ref->GetComponent<CottonObject>() : nullptr;
        if (!piece) continue;
        piece->callbackForPickUp.AddListener([self = pw::Ref<MiniGameManager_Cotton>(this)] {
            if (MiniGameManager_Cotton* game = self.Get()) game->PickUpCottonParent();
        });
    }
    // The bundle outlives a run while its pieces do not, so its listener is added only if there is
    // none yet. A second one would report each release twice.
    if (pw::PointerDrag2D* drag = DragOf(CottonParent); drag && drag->onDragEnd.Empty()) {
        drag->onDragEnd.AddListener([self = pw::Ref<MiniGameManager_Cotton>(this)](pw::Vector2) {
            MiniGameManager_Cotton* game = self.Get();
            if (game && Shown(game->Content_Movement2)) game->PutDownCottonParent();
        });
    }
}

// Does nothing while the bundle is already being dragged, so a press on another piece cannot
// restart the grab.
void MiniGameManager_Cotton::PickUpCottonParent() {
    if (pw::PointerDrag2D* drag = DragOf(CottonParent); drag && !drag->Dragging()) {
        drag->Grab(pw::Input::PointerPosition(), true);
    }
}

// Letting go completes the run wherever the bundle is; its position counts only through the score.
// CompleteMinigame deactivates this object, which makes the check below reject a later release.
void MiniGameManager_Cotton::PutDownCottonParent() {
    // Once complete the run takes no second result.
    if (!selected_coil || !gameObject().activeSelf()) return;
    pw::UIEventBus::Send("GoTo_Minigame_Complete");
    CompleteMinigame();
    StopTasks();
}

void MiniGameManager_Cotton::StopTasks() {
    Task_CottonMovement.Stop();
    if (pw::PointerDrag2D* drag = DragOf(CottonParent)) drag->LetGo();
}

// Ends the attempt as a failure. ResetMinigame clears selected_coil, so further touches from the
// same step return at the first check.
void MiniGameManager_Cotton::CottonTouchedCoil(CottonObject& piece) {
    // Several pieces can touch in one step; the first ends the attempt.
    if (!selected_coil) return;
    if (piece.cottonImage) piece.cottonImage->color = piece.cottonColor_notInsertable;
    movementDir = 0;
    ResetMinigame();
    SetShown(Window_GameOver, true);
}

// Drops the attempt without applying cotton to the coil. Uses already taken from the pack are not
// given back.
void MiniGameManager_Cotton::ResetMinigame() {
    StopTasks();
    selected_cotton = {};
    selected_coil = {};
    DestroyPieces();
    for (const auto* stage : {&Content_Movement, &Content_Movement2, &Button_StartHorizontalMovement,
                              &Button_StartVerticalMovement, &Button_StopMovement, &Button_StartDragging}) {
        SetShown(*stage, false);
    }
    if (CoilParent* drawing = Coil.Get()) {
        drawing->DestroyCoil();
        drawing->gameObject().SetActive(false);
    }
}

void MiniGameManager_Cotton::DestroyPieces() {
    for (auto& piece : CottonObjectsList) {
        if (piece) pw::GameObject::Destroy(piece.Get());
    }
    CottonObjectsList.clear();
}

// Needs both selected items, which the caller ensures by checking the coil, as the two are set and
// cleared together. The score is taken from the pieces where they lie now, then stored on the coil
// and shown.
void MiniGameManager_Cotton::CompleteMinigame() {
    // The old cotton comes out only now, so a run left halfway leaves the coil as it was.
    selected_coil->RemoveCotton();
    const float q = GenerateCottonQuality();
    selected_coil->ApplyCotton(*selected_cotton, q);
    gameObject().SetActive(false);
    // The result stands alone: no stage control stays usable beside it.
    SetShown(Content_Movement, false);
    SetShown(Content_Movement2, false);
    if (UIView_MinigameCompleted* view = UIView_Completed.Get()) {
        // XP is the score's percentage of the pack's full reward: a score of 80 with XPForComplete
        // 50 gives 40. The last value is the mean of cotton and twist scores, so 80 and 60 give
        // 70.
        view->DisplayInfo(selected_coil, ItemType::cotton, q, q * selected_cotton->XPForComplete / 100.0f,
                          (q + selected_coil->performance_coilTwist) * 0.5f);
    }
}

int MiniGameManager_Cotton::PieceCount() const { return static_cast<int>(CottonObjectsList.size()); }

// The score is the plain mean of three parts, each held to 0..100: piece count, bundle height and
// centring. Parts of 80, 80 and 70 give about 76.7.
float MiniGameManager_Cotton::GenerateCottonQuality() const {
    const int n = PieceCount();
    const int o = selected_coil ? selected_coil->finalOptimalCottonCount : 0;
    pw::Debug::Log("Score_PartCount(100 - 10 * " + std::to_string(o - n) + ")");
    // One piece below the coil's count already earns full marks, and each further missing piece
    // costs 10. For a count of 6, five pieces give 100 and three give 80; extra pieces stay at 100
    // through the clamp.
    const float partCount = static_cast<float>(std::clamp(110 - 10 * (o - n), 0, 100));
    pw::Debug::Log("Score_PartCount: " + std::to_string(partCount));

    // The origin always counts as an extreme, so a bundle lying off to one side is not centred on itself.
    float top = 0.0f, bottom = 0.0f, right = 0.0f, left = 0.0f;
    for (const auto& piece : CottonObjectsList) {
        if (!piece) continue;
        const pw::Vector3 p = piece->transform().position();
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
        right = std::max(right, p.x);
        left = std::min(left, p.x);
    }
    // Bottom is at most 0 and top at least 0, so the two absolute values add up to the whole
    // spread. It is measured between piece positions, not their edges.
    const float height = std::fabs(bottom) + std::fabs(top);
    pw::Debug::Log("Score_Width(" + std::to_string(height) + " * 100 / " + std::to_string(kFullHeight) + ")");
    // Proportional up to the full height: a spread of 2.0 gives 80, and 2.5 or more gives 100.
    const float width = std::clamp(height * 100.0f / kFullHeight, 0.0f, 100.0f);
    pw::Debug::Log("Score_Width: " + std::to_string(width));

    const float cx = (left + right) * 0.5f;
    const float cy = (bottom + top) * 0.5f;
    pw::Debug::Log("Center: x: " + std::to_string(cx) + " y: " + std::to_string(cy));
    const float dx = std::fabs(cx - kTargetX);
    const float dy = std::fabs(cy - kTargetY);
    pw::Debug::Log("Score_Centering(50 - (" + std::to_string(dx) + " * 10)) + (50 - (" + std::to_string(dy) +
                   " * 10))");
    // Each axis brings up to 50 and loses 10 per world unit: dx 2 and dy 1 give 30 + 40 = 70. Only
    // the sum is clamped, so a large miss on one axis also eats into the other's share.
    const float centring = std::clamp((50.0f - 10.0f * dx) + (50.0f - 10.0f * dy), 0.0f, 100.0f);
    pw::Debug::Log("Score_Centering: " + std::to_string(centring));

    const float quality = (partCount + width + centring) / 3.0f;
    pw::Debug::Log("FINAL SCORE: " + std::to_string(quality));
    return quality;
}

void MiniGameManager_Cotton::RefreshCottonUses() {
    if (!selected_cotton) return;
    if (Text_CottonUsesLeft) Text_CottonUsesLeft->text = std::to_string(selected_cotton->ammount);
    // An empty pack gives nothing, and looks it.
    if (pw::Image* pack = Image_CottonPack.Get()) pack->color.a = selected_cotton->ammount > 0 ? 1.0f : kEmptyPackAlpha;
}

// Shows how many pieces are still wanted, reaching 0 at the first count that earns the full piece
// score. For a count of 6 with two pieces laid it shows 3.
void MiniGameManager_Cotton::RefreshOptimalCottonCountText() {
    if (!Text_OptimalCottonCount || !selected_coil) return;
    const int left = selected_coil->finalOptimalCottonCount - 1 - PieceCount();
    // Past the optimum the text keeps its last value rather than counting below zero.
    if (left >= 0) Text_OptimalCottonCount->text = std::to_string(left);
}

// Both speeds grow linearly with the skill level: level 1 gives about 2 and 6, the defaults, and
// level 10 about 3.5 and 10. Without a skill the current speeds stay.
void MiniGameManager_Cotton::AdjustSpeed(const Data_Skill* skill) {
    if (!skill) return;
    const auto level = static_cast<float>(skill->level);
    yMovementSpeed = level * 0.16666666f + 1.833333f;
    xMovementSpeed = level * 0.44444f + 5.55555f;
}

// Each Ref member goes through the map, including those in the piece list. The items and the
// inventory data are shared pointers and are left alone, so a clone works on the same ones.
void MiniGameManager_Cotton::RemapReferences(const pw::CloneMap& map) {
    map.Remap(CottonTemplate);
    map.Remap(Coil);
    map.Remap(CottonParent);
    for (auto& piece : CottonObjectsList) map.Remap(piece);
    for (auto* object : {&Content_CottonCreation, &Content_Movement, &Content_Movement2, &Button_StartHorizontalMovement,
                         &Button_StartVerticalMovement, &Button_StopMovement, &Button_StartDragging,
                         &Window_GameOver}) {
        map.Remap(*object);
    }
    map.Remap(Image_CottonPack);
    map.Remap(UIView_Completed);
    map.Remap(Text_CottonUsesLeft);
    map.Remap(Text_OptimalCottonCount);
}
