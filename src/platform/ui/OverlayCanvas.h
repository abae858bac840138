#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Ref.h"

namespace pw {

class GameObject;

// The canvas of an overlay above every screen that follows a platform service: built when it is
// first wanted (and again when a reset took it away), kept across screens, shown exactly while the
// service wants it.
class OverlayCanvas final {
public:
    OverlayCanvas(std::string name, int sortingOrder) : name_(std::move(name)), sortingOrder_(sortingOrder) {}

    // `build` fills a fresh canvas before it first shows. True in the call in which the overlay
    // comes on screen, so presses that began below it can be cancelled.
    bool Sync(bool wanted, const std::function<void(GameObject& root)>& build);

private:
    std::string name_;
    int sortingOrder_;
    Ref<GameObject> root_;
    bool shown_ = false;
};

} // namespace pw
