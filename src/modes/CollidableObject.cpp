/*
 * Compares tags for an exact match; with specificTag off, every tag passes.
 */
#include "modes/CollidableObject.h"

void CollidableObject::CollideWith(const std::string& otherTag) {
    if (specificTag && (tag_collideWith.empty() || otherTag != tag_collideWith)) return;
    Collide();
}
