/*
 * Opens the panel for an item of a set kind and closes it for null or not_specified, calling
 * DisableAllSpecs before either callback list runs.
 */
#include "displays/FactsDisplayBase.h"

#include "core/Item.h"

void FactsDisplayBase::CheckPartSpecs(const std::shared_ptr<Item>& item) {
    if (item && item->type != ItemType::not_specified) OpenPartSpecs();
    else ClosePartSpecs();
}

void FactsDisplayBase::OpenPartSpecs() {
    DisableAllSpecs();
    Events_open.Invoke();
}

void FactsDisplayBase::ClosePartSpecs() {
    DisableAllSpecs();
    Events_close.Invoke();
}
