/*
 * Runs one round of coil twisting, from the chosen wire to the finished coil. SpawnCoil adds a
 * wrap, MovementUpdate slides it up and down, and PressedToStopCoil fixes it and spawns the next,
 * until maxCoilCount wraps are fixed and CompleteMinigame builds the coil. The spawned and
 * inserted counts drive these steps, and insertedCoil_HeightsList collects what the quality is
 * worked out from. StartMiniGame needs selected_wire and carries on from the counts as they stand,
 * so CloseMinigame has to clear them between rounds.
 */
#include "workshop/MiniGameManager_CoilTwisting.h"

#include <cmath>
#include <stdexcept>

#include "core/Data_InventoryManager.h"
#include "core/Item_Coil.h"
#include "core/Item_Wire.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "progression/Data_Skill.h"
#include "progression/Data_SkillManager.h"
#include "workshop/UIView_MinigameCompleted.h"

void MiniGameManager_CoilTwisting::StartMiniGame() {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (!selected_wire) {
        pw::Debug::LogError("Can't start Minigame_CoilTwist because wire was not assigned");
        return;
    }
    if (RatingTxt) RatingTxt->gameObject().SetActive(true);
    if (Template_Coil) {
        if (auto* sprite = Template_Coil->GetComponent<pw::SpriteRenderer>()) sprite->sprite = selected_wire->image_Side;
    }
    xOffset = selected_wire->coilOffset_x;
    SpawnCoil();
    // Two loops running at once would move the same wrap twice a frame.
    movementTask_.Stop();
    // A one-wrap coil is already complete here, with nothing left to move.
    if (currentlyMoving_Coil) movementTask_ = StartCoroutine(MovementUpdate());
    if (data_skill) AdjustSpeed(data_skill->GetSkillFromType(Data_Skill::SkillTypeName(Data_Skill::SkillType::coilTwisting)).get());
}

void MiniGameManager_CoilTwisting::AdjustSpeed(const Data_Skill* skill) {
    if (!skill || !selected_wire) return;
    // Level 1 divides by 1 and level 10 by about 20, so a twistDifficulty of 2 gives speeds of 2
    // and about 0.1. The level must be at least 1: at 0 the divisor is negative.
    speed = selected_wire->twistDifficulty / (2.1111f * static_cast<float>(skill->level) - 1.1111f);
}

void MiniGameManager_CoilTwisting::SpawnCoil() {
    if (!CoilParent || !Template_Coil) return;
    const int k = spawnedCoilPartsCount;
    pw::Transform& parent = CoilParent->transform();
    // The row moves left by as much as the new wrap sits to the right. With xOffset 0.5 and k 2
    // that is -1 against minX + 1, so on an unscaled parent new wraps appear at the same place.
    parent.localPosition.x = -xOffset * static_cast<float>(k);
    const float startHeight = pw::Random::Range(minY, maxY);
    pw::GameObject& wrap = pw::GameObject::Instantiate(*Template_Coil, &parent);
    wrap.SetActive(true);
    CoilsList.emplace_back(&wrap);
    wrap.transform().localRotation = pw::Quaternion::Euler(0.0f, 0.0f, coilRotation);
    const float x = minX + xOffset * static_cast<float>(k);
    wrap.transform().localPosition = {x, startHeight, 0.0f};
    ++spawnedCoilPartsCount;
    movementDir = pw::Random::Range(0, 2) == 0 ? 1 : -1;
    currentlyMoving_Coil = pw::Ref<pw::GameObject>(&wrap);
    // The first wrap is laid at height 0 and fixed at once through PressedToStopCoil, which spawns
    // the second. That nested SpawnCoil sees a count of 1, so the calls end there. The moving wrap
    // must already be set, or the press would be ignored.
    if (insertedCoilPartsCount == 0) {
        insertedCoil_HeightsList.push_back(0.0f);
        wrap.transform().localPosition = {x, 0.0f, 0.0f};
        PressedToStopCoil();
    }
    RefreshUI();
}

pw::Task MiniGameManager_CoilTwisting::MovementUpdate() {
    // The wrap is looked up each frame, so this one loop carries on with the wrap a tap has just
    // spawned. It ends once CompleteMinigame clears both values.
    while (movementDir != 0 && currentlyMoving_Coil) {
        pw::Transform& wrap = currentlyMoving_Coil->transform();
        pw::Vector3 position = wrap.position();
        position.y += static_cast<float>(movementDir) * speed * pw::Time::DeltaTime();
        wrap.SetPosition(position);
        // A wrap can pass the bound by part of a step; testing the direction too keeps it from
        // turning back while still outside.
        if (movementDir == 1 && position.y >= maxY) movementDir = -1;
        else if (movementDir == -1 && position.y <= minY) movementDir = 1;
        co_await pw::NextFrame{};
    }
}

void MiniGameManager_CoilTwisting::PressedToStopCoil() {
    if (!currentlyMoving_Coil) return;
    ++insertedCoilPartsCount;
    if (insertedCoilPartsCount <= maxCoilCount) {
        // SpawnCoil has already recorded the first wrap's height. For later ones the last in
        // CoilsList is the wrap being stopped, so it must be read before SpawnCoil adds another.
        if (insertedCoilPartsCount > 1 && !CoilsList.empty() && CoilsList.back()) {
            const float h = CoilsList.back()->transform().position().y;
            insertedCoil_HeightsList.push_back(h);
            if (RatingTxt && !ratings.empty()) {
                const Rating& rating = ratings[static_cast<std::size_t>(GetRatingIndex(h))];
                RatingTxt->text = rating.name;
                RatingTxt->color = rating.color;
            }
            if (pw::Animator* flash = RatingAnim.Get()) flash->Play("Open");
        }
        if (spawnedCoilPartsCount < maxCoilCount) SpawnCoil();
    }
    if (insertedCoilPartsCount == maxCoilCount) CompleteMinigame();
}

int MiniGameManager_CoilTwisting::GetRatingIndex(float offset) const {
    const float distance = std::fabs(offset);
    int result = static_cast<int>(ratings.size()) - 1;
    // Runs from loosest to tightest, so the tightest match wins: for offsets 0.1, 0.3 and 0.6 a
    // distance of 0.2 gives 1. A distance of 0.9 matches none and keeps the last, 2. With no
    // ratings the result is -1, so it must not be used as an index then.
    for (int i = result; i >= 0; --i) {
        if (ratings[static_cast<std::size_t>(i)].offset > distance) result = i;
    }
    return result;
}

void MiniGameManager_CoilTwisting::CompleteMinigame() {
    RefreshUI();
    movementDir = 0;
    currentlyMoving_Coil = {};
    CenterWholeCoil();
    if (RatingTxt) RatingTxt->gameObject().SetActive(false);
    pw::UIEventBus::Send("GoTo_Minigame_Complete");
    // CreateCoil throws when the wire or the store is missing and does not return null, so the
    // coil and selected_wire can be used below.
    const std::shared_ptr<Item_Coil> coil = CreateCoil();
    if (itemData) itemData->AddItem_VapeItemSlots(coil, itemData->selected_SlotKey, itemData->selected_VapeIndex);
    if (UIView_MinigameCompleted* view = UIView_Completed.Get()) {
        const float quality = coil->performance_coilTwist;
        view->DisplayInfo(coil, ItemType::coil, quality, selected_wire->XPForComplete * quality / 100.0f, quality);
    }
    gameObject().SetActive(false);
}

void MiniGameManager_CoilTwisting::CenterWholeCoil() {
    if (!CoilParent) return;
    CoilParent->transform().SetPosition(
        {-xOffset * static_cast<float>(spawnedCoilPartsCount - 1) * 0.5f, 0.0f, CoilParent->transform().position().z});
}

float MiniGameManager_CoilTwisting::GenerateCoilQuality(const std::vector<float>& offsets) {
    float sum = 0.0f;
    for (const float offset : offsets) sum += std::fabs(offset);
    // Distances are summed without their sign, so a high and a low wrap do not cancel out: 0, 0.2
    // and -0.3 give 95.
    return 100.0f - 10.0f * sum;
}

std::shared_ptr<Item_Coil> MiniGameManager_CoilTwisting::CreateCoil() const {
    const Data_InventoryManager::ItemList* coils = itemData ? itemData->allItems.Find("coil") : nullptr;
    const int index = selected_wire ? selected_wire->corespondingCoilIndex : 0;
    // The index counts from 1, so 0, also used when there is no wire, is refused here.
    if (!coils || index < 1 || index > static_cast<int>(coils->size())) {
        throw std::out_of_range("corespondingCoilIndex " + std::to_string(index) + " of wire " +
                                (selected_wire ? selected_wire->name : std::string("(none)")) +
                                " names no catalogue coil");
    }
    auto coil = std::dynamic_pointer_cast<Item_Coil>((*coils)[static_cast<std::size_t>(index - 1)]->Clone());
    if (!coil) throw std::runtime_error("catalogue coil " + std::to_string(index) + " is not a coil");
    coil->ApplyTwist(*selected_wire, insertedCoil_HeightsList, GenerateCoilQuality(insertedCoil_HeightsList));
    return coil;
}

void MiniGameManager_CoilTwisting::RefreshUI() {
    if (CoilCountTxt) CoilCountTxt->text = std::to_string(insertedCoilPartsCount) + "/" + std::to_string(maxCoilCount);
}

void MiniGameManager_CoilTwisting::CloseMinigame() {
    // Stopped first, so the loop does not run on while its wraps are destroyed.
    movementTask_.Stop();
    gameObject().SetActive(false);
    for (auto& wrap : CoilsList) {
        if (wrap) pw::GameObject::Destroy(wrap.Get());
    }
    CoilsList.clear();
    spawnedCoilPartsCount = 0;
    insertedCoilPartsCount = 0;
    insertedCoil_HeightsList = {};
    movementDir = 0;
    currentlyMoving_Coil = {};
    RefreshUI();
}

void MiniGameManager_CoilTwisting::RemapReferences(const pw::CloneMap& map) {
    map.Remap(CoilParent);
    map.Remap(Template_Coil);
    for (auto& wrap : CoilsList) map.Remap(wrap);
    map.Remap(currentlyMoving_Coil);
    map.Remap(CoilCountTxt);
    map.Remap(RatingTxt);
    map.Remap(RatingAnim);
    map.Remap(UIView_Completed);
}
