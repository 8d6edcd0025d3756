/*
 * Numbers objects from 1 and clears their shared liveness flag on destruction.
 */
#include "engine/Core/Object.h"

#include <atomic>

namespace engine {

static std::atomic<uint64_t> nextId{1};

Object::Object() : id_(nextId++), liveness_(std::make_shared<Liveness>()) {}

Object::~Object() { liveness_->alive = false; }

}  // namespace engine
