/*
 * Writes a minimal content folder, with the given JSON placed under "network" in product.json, and
 * deletes it in the destructor.
 */
#include "tests/support/NetworkContent.h"

#include <cstdlib>
#include <fstream>

NetworkContent::NetworkContent(const nlohmann::json& network) {
    std::string pattern = (std::filesystem::temp_directory_path() / "osk-net-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    root_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anyone reads it.
    std::ofstream(root_ / "product.json") << nlohmann::json{{"network", network}}.dump(2);
    std::filesystem::create_directories(root_ / "scenes");
    std::ofstream(root_ / "scenes" / "Empty.json") << R"({"objects": []})";
}

NetworkContent::~NetworkContent() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}
