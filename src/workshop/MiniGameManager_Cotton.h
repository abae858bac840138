#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_Skill;
class Item_Coil;
class Item_Cotton;

namespace pw {
class GameObject;
class Text;
}

// The cotton-wicking minigame: cotton pieces laid into a bundle, which then has to pass through the
// coil without touching its wraps. The bundle is scored on its piece count, its height and how well it
// lines up with the coil's centre.
class MiniGameManager_Cotton final : public pw::ComponentOf<MiniGameManager_Cotton> {
public:
    float xMovementSpeed = 6.0f;
    float yMovementSpeed = 2.0f;
    std::shared_ptr<Item_Cotton> selected_cotton;
    std::shared_ptr<Item_Coil> selected_coil;
    std::vector<pw::Ref<pw::GameObject>> CottonObjectsList;
    pw::Ref<pw::Text> Text_CottonUsesLeft;
    pw::Ref<pw::Text> Text_OptimalCottonCount;

    void StartMiniGame(std::shared_ptr<Item_Cotton> cotton, std::shared_ptr<Item_Coil> coil);
    float GenerateCottonQuality() const;
    void RefreshCottonUses();
    void RefreshOptimalCottonCountText();
    void AdjustSpeed(const Data_Skill* skill);

    void RemapReferences(const pw::CloneMap& map) override;

private:
    int PieceCount() const;
};
