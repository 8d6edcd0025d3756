#pragma once
#include <filesystem>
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
