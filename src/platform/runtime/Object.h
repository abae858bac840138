#pragma once

#include <memory>
#include <string>

namespace pw {

// Base of everything that lives in a screen: scene objects and their components. Destruction is
// visible at once through every Ref; the memory goes at frame end.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) : std::enable_shared_from_this<Object>() {}
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const = 0;
    bool IsDestroyed() const { return destroyed_; }
    std::shared_ptr<Object> SharedFromThisAny() { return shared_from_this(); }

protected:
    bool destroyed_ = false;
};

} // namespace pw
