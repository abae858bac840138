#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_InventoryManager;
class UIView_HelpMe;

// The gate in front of the map selection: only a vape that works may go out to the maps.
class MainScene_Manager_Other final : public pw::ComponentOf<MainScene_Manager_Other> {
public:
    std::shared_ptr<Data_InventoryManager> inventoryData;
    pw::Ref<UIView_HelpMe> window_helpMe;

    void A_OpenEvents();

    void RemapReferences(const pw::CloneMap& map) override;
};
