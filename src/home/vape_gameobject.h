#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ItemType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_InventoryManager;
class Data_Vape;

namespace pw {
class GameObject;
class SpriteRenderer;
}

// The vape in the world of a map screen, one sprite per part.
class vape_gameobject final : public pw::ComponentOf<vape_gameobject> {
public:
    struct SlotInfo {
        std::string name;
        ItemType type = ItemType::not_specified;
        std::string slotKey;
        bool displayable = true;
        pw::Ref<pw::SpriteRenderer> Image;
        std::vector<pw::Ref<pw::GameObject>> OtherObjects;
    };

    // By convention the first record is the mod and the second the tank.
    std::vector<SlotInfo> Slots;
    std::shared_ptr<Data_InventoryManager> itemData;

    void RepresentVape(const Data_Vape& vape_data);
    void RepresentSelectedVape();

    void RemapReferences(const pw::CloneMap& map) override;
};
