/*
 * The first component to wake claims the shared reference and marks its object to outlive screen
 * loads.
 */
#include "core/DontDestroy.h"

#include "platform/runtime/GameObject.h"

pw::Ref<DontDestroy> DontDestroy::instance;

void DontDestroy::Awake() {
    if (instance) {
        pw::GameObject::Destroy(this);
        return;
    }
    instance = pw::Ref<DontDestroy>(this);
    gameObject().MarkDontDestroyOnLoad();
}
