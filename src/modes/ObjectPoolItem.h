#pragma once

#include "platform/runtime/Ref.h"

namespace pw {
class GameObject;
}

// One pool definition: which template to copy and how many copies to make up front.
struct ObjectPoolItem {
    pw::Ref<pw::GameObject> objectToPool;
    int amountToPool = 0;
    // A pool with no free object may grow by one copy.
    bool shouldExpand = true;

    ObjectPoolItem() = default;
    // A pool always starts with at least two copies.
    ObjectPoolItem(pw::Ref<pw::GameObject> obj, int amt, bool exp);
};
