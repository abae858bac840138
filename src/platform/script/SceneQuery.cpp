/*
 * Finds an object by slash path in the active and persistent scenes, where the first part may
 * match at any depth. Search tries each object that isn't under a destroyed one as a starting
 * point, and MatchBelow follows the remaining parts through direct children. Matches are gathered
 * parent first, active scene first, and Find then picks among them.
 */
#include "platform/script/SceneQuery.h"

#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"

namespace pw {
namespace {

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // At least one part is pushed even for an empty path, which is what makes parts[0] valid
        // in Search. "A/B" gives "A" and "B".
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Matches parts[index..] along direct children of `object`, which matched parts[index - 1].
void MatchBelow(const GameObject& object, const std::vector<std::string>& parts, std::size_t index,
                std::vector<GameObject*>& out) {
    for (const auto& child : object.Children()) {
        // Skipping a destroyed child also leaves out everything below it.
        if (child->IsDestroyed() || child->name != parts[index]) continue;
        if (index + 1 == parts.size()) out.push_back(child.get());
        else MatchBelow(*child, parts, index + 1, out);
    }
}

void Search(GameObject& object, const std::vector<std::string>& parts, std::vector<GameObject*>& out) {
    if (object.IsDestroyed()) return;
    if (object.name == parts[0]) {
        if (parts.size() == 1) out.push_back(&object);
        else MatchBelow(object, parts, 1, out);
    }
    // The search goes on below a match, so nested objects with the same name are collected as
    // well, the outer one first.
    for (const auto& child : object.Children()) Search(*child, parts, out);
}

} // namespace

GameObject* SceneQuery::Find(const std::string& path) {
    const std::vector<std::string> parts = Split(path);
    std::vector<GameObject*> matches;
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()}) {
        for (const auto& root : scene->RootObjects()) Search(*root, parts, matches);
    }
    // An active match wins over earlier inactive ones; if none is active, the first match is
    // returned.
    for (GameObject* m : matches) {
        if (m->activeInHierarchy()) return m;
    }
    return matches.empty() ? nullptr : matches.front();
}

} // namespace pw
