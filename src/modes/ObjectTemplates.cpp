/*
 * Keeps one process-wide table from content path to object template. Registering a path again
 * replaces its entry, and an entry does not keep its object alive, so Find can return null even
 * for a registered path.
 */
#include "modes/ObjectTemplates.h"

#include <map>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace {

// The transparent std::less<> lets Find search with a string_view without building a std::string.
std::map<std::string, pw::Ref<pw::GameObject>, std::less<>>& Registry() {
    static std::map<std::string, pw::Ref<pw::GameObject>, std::less<>> registry;
    return registry;
}

} // namespace

void ObjectTemplates::Register(std::string path, pw::GameObject& original) {
    Registry()[std::move(path)] = pw::Ref<pw::GameObject>(&original);
}

pw::GameObject* ObjectTemplates::Find(std::string_view path) {
    const auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : it->second.Get();
}

void ObjectTemplates::Clear() { Registry().clear(); }
