#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its name and its root objects in order.
class Scene {
public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    bool operator==(const Scene& o) const { return handle_ == o.handle_; }

private:
    friend class World;
    friend class Transform;
    std::string name_;
    int handle_;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
