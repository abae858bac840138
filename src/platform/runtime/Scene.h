#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pw {

class GameObject;

// One screen's objects. Root objects belong to the scene; their children to them.
class Scene final {
public:
    Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    const std::vector<std::shared_ptr<GameObject>>& RootObjects() const { return roots_; }
    GameObject* Find(const std::string& path) const;

    void AddRoot(std::shared_ptr<GameObject> object);
    std::shared_ptr<GameObject> RemoveRoot(const GameObject* object);
    // Destroys every object: hooks run now.
    void DestroyAll();

private:
    friend class Transform;
    int buildIndex_;
    std::string name_;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

} // namespace pw
