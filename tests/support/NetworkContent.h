#pragma once
#include <filesystem>
#include <string>
#include <nlohmann/json.hpp>

// A content folder of its own with a product file whose "network" section a test writes
// (its servers' ports are known only at run time), and an empty scene "Empty".
// Removed with the object.
class NetworkContent {
public:
    explicit NetworkContent(const nlohmann::json& network);
    ~NetworkContent();
    NetworkContent(const NetworkContent&) = delete;
    NetworkContent& operator=(const NetworkContent&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// An address on another machine, as data for the tests of the loopback-only rule: the
// request layer refuses it before any socket exists, so nothing is ever sent there.
inline std::string onAnotherMachine(const std::string& hostAndPath, const std::string& scheme = "http") {
    return scheme + "://" + hostAndPath;
}
