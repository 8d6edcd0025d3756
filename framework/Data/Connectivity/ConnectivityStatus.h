/*
 * Lists the states of the connectivity check and gives their names for log lines.
 */
#pragma once
#include <array>
#include <utility>

namespace OskUtils::Data::Connectivity {

enum class ConnectivityStatus { NOT_CHECKED = 0, CHECKING = 1, CONNECTED = 2, NOT_CONNECTED = 3 };

// A new state needs an entry here too, or statusName returns "UNKNOWN" for it.
constexpr auto enumEntries(ConnectivityStatus) {
    using S = ConnectivityStatus;
    return std::array{std::pair{"NOT_CHECKED", S::NOT_CHECKED}, std::pair{"CHECKING", S::CHECKING},
                      std::pair{"CONNECTED", S::CONNECTED}, std::pair{"NOT_CONNECTED", S::NOT_CONNECTED}};
}

constexpr const char* statusName(ConnectivityStatus status) {
    for (auto& [name, value] : enumEntries(status))
        if (value == status) return name;
    return "UNKNOWN";
}

}  // namespace OskUtils::Data::Connectivity
