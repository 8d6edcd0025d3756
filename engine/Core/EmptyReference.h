#pragma once
#include <stdexcept>
#include <typeinfo>

namespace engine {

// Thrown when an empty Ref is followed: a field a scene file left unset, or a target
// that is gone. The frame's guard turns it into one exception line naming the object.
class EmptyReference : public std::logic_error {
public:
    EmptyReference(const std::type_info& target, bool wasSet);
};

}  // namespace engine
