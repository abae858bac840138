/*
 * Opens or closes by whether the item has a real kind. Clearing comes before the event, so
 * listeners can fill the fields.
 */
#include "displays/SpecificationDisplayBase.h"

#include "core/Item.h"

void SpecificationDisplayBase::CheckPartSpecs(const std::shared_ptr<Item>& item) {
    if (item && item->type != ItemType::not_specified) OpenPartSpecs();
    else ClosePartSpecs();
}

void SpecificationDisplayBase::OpenPartSpecs() {
    DisableAllSpecs();
    Events_open.Invoke();
}

void SpecificationDisplayBase::ClosePartSpecs() {
    DisableAllSpecs();
    Events_close.Invoke();
}
