/*
 * Rejects a flag that still holds std::monostate, the mark of a type flags cannot store.
 */
#include "framework/Data/CustomFlag.h"

#include <stdexcept>

namespace OskUtils::Data {

void CustomFlag::CheckType(const CustomFlag& flag) {
    if (std::holds_alternative<std::monostate>(flag.value))
        throw std::invalid_argument("Invalid type for custom flag, it can be string, int, bool or float!");
}

}  // namespace OskUtils::Data
