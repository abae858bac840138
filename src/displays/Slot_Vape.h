/*
 * Declares a slot that shares ownership of a vape and redraws when one is assigned. SetVape takes
 * the same path as Assign, and a click does nothing.
 */
#pragma once

#include <memory>

#include "displays/ISlot.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_Vape;
class Manager_VapeVisual;

// One of the player's vapes in a vape chooser, drawn by its vape picture.
class Slot_Vape final : public pw::ComponentOf<Slot_Vape>, public ISlot<Data_Vape> {
public:
    std::shared_ptr<Data_Vape> _vape;
    pw::Ref<Manager_VapeVisual> vapeDisplay;

    // Refers to the slot's own pointer, so it follows the next Assign; GetValue returns its own
    // owner instead.
    const std::shared_ptr<Data_Vape>& Vape() const { return _vape; }
    void SetVape(std::shared_ptr<Data_Vape> vape) { Assign(std::move(vape)); }

    void Refresh() override;
    void Assign(std::shared_ptr<Data_Vape> value) override;
    std::shared_ptr<Data_Vape> GetValue() const override { return _vape; }
    void Click() override {}

    void RemapReferences(const pw::CloneMap& map) override;
};
