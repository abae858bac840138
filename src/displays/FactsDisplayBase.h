#pragma once

#include <memory>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"

class Item;

// A panel that only opens for an item of a real kind and closes otherwise; what it shows is wired to
// its open and close lists.
class FactsDisplayBase : public pw::ComponentOf<FactsDisplayBase> {
public:
    pw::CallbackList<> Events_open;
    pw::CallbackList<> Events_close;

    virtual void DisableAllSpecs() {}
    virtual void CheckPartSpecs(const std::shared_ptr<Item>& item);
    virtual void OpenPartSpecs();
    virtual void ClosePartSpecs();
};
