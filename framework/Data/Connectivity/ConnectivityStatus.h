#pragma once
#include <array>
#include <utility>

namespace OskUtils::Data::Connectivity {

enum class ConnectivityStatus { NOT_CHECKED = 0, CHECKING = 1, CONNECTED = 2, NOT_CONNECTED = 3 };

}  // namespace OskUtils::Data::Connectivity
