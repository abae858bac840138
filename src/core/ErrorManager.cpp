/*
 * Keeps the first instance to wake and logs an error for later ones, which stay in place. The null
 * check is static and works without an instance.
 */
#include "core/ErrorManager.h"

#include <string>

#include "platform/runtime/Debug.h"

pw::Ref<ErrorManager> ErrorManager::instance;

void ErrorManager::Awake() {
    if (instance) {
        pw::Debug::LogError("Singleton problem");
        return;
    }
    instance = pw::Ref<ErrorManager>(this);
}

bool ErrorManager::NotNull(const pw::Object* obj, std::string_view referenceName) {
    // A destroyed object can still have a non-null pointer, so both conditions are tested.
    if (obj && !obj->IsDestroyed()) return true;
    pw::Debug::LogError("Object Reference = null (" + std::string(referenceName.empty() ? "unnamed" : referenceName) + ")");
    return false;
}
