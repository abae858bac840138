#pragma once

#include <memory>

// What every slot offers, so a list can fill slots without knowing what kind of slot it holds.
template <class T>
class ISlot {
public:
    virtual ~ISlot() = default;
    virtual void Refresh() = 0;
    virtual void Assign(std::shared_ptr<T> value) = 0;
    virtual std::shared_ptr<T> GetValue() const = 0;
    virtual void Click() = 0;
};
