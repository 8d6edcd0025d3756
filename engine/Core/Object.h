#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared with every handle to an object; cleared when the object goes away.
struct Liveness {
    bool alive = true;
};

// Base of everything a handle can point to: scene objects and components.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint64_t instanceId() const { return id_; }
    const std::shared_ptr<Liveness>& liveness() const { return liveness_; }

private:
    uint64_t id_;
    std::shared_ptr<Liveness> liveness_;
};

}  // namespace engine
