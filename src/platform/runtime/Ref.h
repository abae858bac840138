#pragma once

#include <memory>

namespace pw {

// A checked handle to a scene object or component: it reads as null as soon as its target is
// destroyed (at once, not at frame end) or freed. Never hold a raw pointer across frames; hold a Ref.
template <class T>
class Ref final {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : target_(target) {}
    template <class U>
    Ref(const Ref<U>& other) : target_(other.Weak()) {}
    Ref(T* target) : target_(target ? std::static_pointer_cast<T>(target->SharedFromThisAny()) : nullptr) {}

    T* Get() const {
        const auto locked = target_.lock();
        if (!locked || locked->IsDestroyed()) return nullptr;
        return locked.get();
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    std::shared_ptr<T> Lock() const { return Get() ? target_.lock() : nullptr; }
    const std::weak_ptr<T>& Weak() const { return target_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::weak_ptr<T> target_;
};

} // namespace pw
