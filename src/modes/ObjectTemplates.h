#pragma once

#include <string>
#include <string_view>

namespace pw {
class GameObject;
}

// Object templates by the content path that data assets use to name them ("Prefabs/…"). The screens
// build the templates (kept inactive) and register them; a stale entry, whose object went with its
// screen, reads as missing.
class ObjectTemplates final {
public:
    static void Register(std::string path, pw::GameObject& original);
    // Null when no live template has that path.
    static pw::GameObject* Find(std::string_view path);
    static void Clear();
};
