#pragma once

namespace OskUtils::Data::API {

// Where the comparison of this build's version with the server's stands.
enum class VersionCheckState { NOT_CHECKED = 0, CHECKING = 1, ERROR = 2, OK = 3, NEWER_ON_SERVER = 4 };

}  // namespace OskUtils::Data::API
