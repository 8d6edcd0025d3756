#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/AppProcess.h"
#include "tests/support/LoopbackHttpServer.h"

namespace fs = std::filesystem;

namespace {
// The volume's content with a product file whose API address and the maker's probe are
// the test's server, so that the start finds itself online.
fs::path contentAgainst(const LoopbackHttpServer& server, const fs::path& dir) {
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(OSK_CONTENT_DIR))
        if (entry.path().filename() != "product.json") fs::create_symlink(entry.path(), dir / entry.path().filename());
    nlohmann::json product = nlohmann::json::parse(std::ifstream(fs::path(OSK_CONTENT_DIR) / "product.json"));
    product["network"]["apiBase"] = server.url("/api/");
    product["network"]["connectivityProbes"][0]["url"] = server.url("/VERSIONS/CHECKER");
    std::ofstream(dir / "product.json") << product.dump(2);
    return dir;
}
}  // namespace

TEST(UpdateAtStart, ANewerVersionOnTheServerIsToldThenTheLogoPlays) {
    LoopbackHttpServer server;
    server.route("/VERSIONS/CHECKER", {200, "OK", {}, false});
    server.route("/api/Products/Version/ro.oskedu.gradinita",
                 {200, R"({"Status":0,"Data":{"Version":"9.9.9.9","URL":"http://127.0.0.1:1/p.deb","Size":5,"SHA256":"00"}})",
                  {}, false});
    fs::path dir = fs::temp_directory_path() / ("osk-update-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::path content = contentAgainst(server, dir / "content");
    AppProcess app({"--headless", "--content", content.string(), "--data-dir", (dir / "data").string()});
    ASSERT_TRUE(app.waitForText("Loading:VideoPlayer", 30)) << app.output();
    app.stop(30);
    expectInOrder(app.output(), {"ConnectivityChecker complete, status: CONNECTED", "Checking version number for package: ro.oskedu.gradinita",
                                 "[UPDATE]Valid response from server!", "[UPDATE]Current version: 1.0.0.0",
                                 "[UPDATE]Server version: 9.9.9.9", "Server has newer version!",
                                 // Headless there is no desktop to show the question on: taken as no.
                                 "Update available", "[UPDATE]Update not downloaded", "Loading:VideoPlayer"});
    EXPECT_EQ(server.count("/api/Products/Version/ro.oskedu.gradinita"), 1);
    fs::remove_all(dir);
}
