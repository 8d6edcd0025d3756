#pragma once
#include <cstdint>
#include <string>

namespace OskUtils::Data::API {

// How long a request may take and how large an answer may grow, from the "network" section
// of the product file: "requestTimeoutMs" and "maxAnswerBytes" for the answers held in
// memory (API, loader), "downloadTimeoutMs" and "maxDownloadBytes" for the update packages
// the download tool writes to disk. An absent key gives the default; a bad one an error
// line naming the file and the field (once) and the default.
struct RequestLimits {
    static constexpr long DEFAULT_TIMEOUT_MS = 30000;
    static constexpr int64_t DEFAULT_MAX_ANSWER_BYTES = 16 * 1024 * 1024;
    static constexpr long DEFAULT_DOWNLOAD_TIMEOUT_MS = 2 * 60 * 60 * 1000;
    static constexpr int64_t DEFAULT_MAX_DOWNLOAD_BYTES = int64_t(2) * 1024 * 1024 * 1024;

    long timeoutMs = DEFAULT_TIMEOUT_MS;
    int64_t maxAnswerBytes = DEFAULT_MAX_ANSWER_BYTES;
    long downloadTimeoutMs = DEFAULT_DOWNLOAD_TIMEOUT_MS;
    int64_t maxDownloadBytes = DEFAULT_MAX_DOWNLOAD_BYTES;

    static RequestLimits fromProduct(const std::string& productFile = "product.json");
    // A fresh process reports each bad value again.
    static void forgetReports();
};

}  // namespace OskUtils::Data::API
