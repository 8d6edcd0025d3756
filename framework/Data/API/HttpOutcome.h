#pragma once

namespace OskUtils::Data::API {

// How a request ended. REFUSED: the address was not allowed and nothing was sent.
// TOO_LARGE: the answer grew past the request's limit and was dropped.
enum class HttpOutcome { IN_PROGRESS = 0, SUCCESS = 1, CONNECTION_ERROR = 2, HTTP_ERROR = 3, REFUSED = 4, TOO_LARGE = 5 };

inline const char* outcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::IN_PROGRESS: return "IN_PROGRESS";
        case HttpOutcome::SUCCESS: return "SUCCESS";
        case HttpOutcome::CONNECTION_ERROR: return "CONNECTION_ERROR";
        case HttpOutcome::HTTP_ERROR: return "HTTP_ERROR";
        case HttpOutcome::REFUSED: return "REFUSED";
        case HttpOutcome::TOO_LARGE: return "TOO_LARGE";
    }
    return "UNKNOWN";
}

}  // namespace OskUtils::Data::API
