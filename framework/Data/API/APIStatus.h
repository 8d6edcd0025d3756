/*
 * Defines the API status and the name table that readAPIStatus() searches for textual statuses.
 */
#pragma once
#include <array>
#include <cstdint>
#include <utility>

namespace OskUtils::Data::API {

enum class APIStatus : int32_t { OK = 0, ERROR = 1 };

// The argument only selects the overload; its value is unused.
constexpr auto enumEntries(APIStatus) {
    return std::array{std::pair{"OK", APIStatus::OK}, std::pair{"ERROR", APIStatus::ERROR}};
}

}  // namespace OskUtils::Data::API
