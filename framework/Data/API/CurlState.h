#pragma once

namespace OskUtils::Data::API {

// Where a download with the command-line tool stands.
enum class CurlState { NOT_STARTED = 0, WORKING = 1, COMPLETED = 2, NETWORK_ERROR = 3, LOCAL_ERROR = 4, CURL_ERROR = 5 };

}  // namespace OskUtils::Data::API
