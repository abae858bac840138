/*
 * Builds a pool definition with a lower limit on the amount: 0 becomes 2, while 8 stays 8.
 */
#include "modes/ObjectPoolItem.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/GameObject.h"

ObjectPoolItem::ObjectPoolItem(pw::Ref<pw::GameObject> obj, int amt, bool exp)
    : objectToPool(std::move(obj)), amountToPool(std::max(amt, 2)), shouldExpand(exp) {}
