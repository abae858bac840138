#pragma once

#include <string>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"

// A contact component: runs its callback list when something touches its object. Each kind hears a
// different contact; those that filter by tag, with `specificTag` set, answer only to an object
// tagged `tag_collideWith` (and to nothing while that is empty).
class CollidableObject : public pw::Component {
public:
    pw::CallbackList<> Action_OnCollide;
    bool specificTag = false;
    std::string tag_collideWith;

protected:
    // Runs the callbacks when the other object's tag passes the filter.
    void CollideWith(const std::string& otherTag);
    void Collide() { Action_OnCollide.Invoke(); }
};
