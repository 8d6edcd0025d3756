/*
 * Builds the message of the exception for an empty Ref, naming the demangled target type and
 * whether the reference was never set or lost its target.
 */
#include "engine/Core/EmptyReference.h"

#include <boost/core/demangle.hpp>
#include <string>

namespace engine {

static std::string describe(const std::type_info& target, bool wasSet) {
    std::string ref = "Ref<" + boost::core::demangle(target.name()) + ">";
    return wasSet ? ref + " is empty: its target was destroyed" : ref + " is empty: it was never set";
}

EmptyReference::EmptyReference(const std::type_info& target, bool wasSet) : std::logic_error(describe(target, wasSet)) {}

}  // namespace engine
