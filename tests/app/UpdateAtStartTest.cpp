/*
 * Tests the version check at the start against a loopback HTTP server that announces a newer
 * version. The application gets a copy of the content whose product file names that server, so the
 * connectivity probe and the version request both end there. One test runs headless, where the
 * question counts as no. The other runs on a virtual X display, finds the message box by its title
 * and answers it with Escape. Both then expect the start to go on to the video scene.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/app/AppProcess.h"
#include "tests/app/VirtualDisplay.h"
#include "tests/support/LoopbackHttpServer.h"

namespace fs = std::filesystem;

namespace {
// The volume's content with a product file whose API address and the maker's probe are
// the test's server, so that the start finds itself online.
fs::path contentAgainst(const LoopbackHttpServer& server, const fs::path& dir) {
    fs::create_directories(dir);
    // The content is linked, not copied. product.json is left out because it is written anew
    // below: through a link, that write would change the real content.
    for (const auto& entry : fs::directory_iterator(OSK_CONTENT_DIR))
        if (entry.path().filename() != "product.json") fs::create_symlink(entry.path(), dir / entry.path().filename());
    nlohmann::json product = nlohmann::json::parse(std::ifstream(fs::path(OSK_CONTENT_DIR) / "product.json"));
    product["network"]["apiBase"] = server.url("/api/");
    // Just the first probe is redirected; the other network settings stay as the volume has them.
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
    // One start asks for the version once, with no second request.
    EXPECT_EQ(server.count("/api/Products/Version/ro.oskedu.gradinita"), 1);
    fs::remove_all(dir);
}

namespace {
// The id of the visible window called `title`, or "" while there is none.
std::string windowTitled(const std::string& display, const std::string& title) {
    std::string ids;
    // If xdotool fails, as it does when nothing matches, ids holds no window and the loop below
    // does not run.
    xdotool(display, {"search", "--onlyvisible", "--class", ""}, &ids);
    std::istringstream lines(ids);
    for (std::string id; lines >> id;) {
        std::string name;
        // getwindowname ends the title with a newline, so the comparison adds one and accepts the
        // whole title only. A window that closed since the search makes xdotool fail and is passed
        // over.
        if (xdotool(display, {"getwindowname", id}, &name) && name == title + "\n") return id;
    }
    return "";
}
}  // namespace

TEST(UpdateAtStart, OnAnXDisplayTheQuestionIsAMessageBoxAndEscapeAnswersNo) {
    // Declared before the application, so it is destroyed after it: the X server outlives its
    // client. The same goes for the HTTP server.
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    LoopbackHttpServer server;
    server.route("/VERSIONS/CHECKER", {200, "OK", {}, false});
    server.route("/api/Products/Version/ro.oskedu.gradinita",
                 {200, R"({"Status":0,"Data":{"Version":"1.1.0.0","URL":"http://127.0.0.1:1/p.deb","Size":5,"SHA256":"00"}})",
                  {}, false});
    fs::path dir = fs::temp_directory_path() / ("osk-update-x-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::path content = contentAgainst(server, dir / "content");
    // Without --headless there is a desktop to ask on. The two variables point SDL at the X11
    // driver and at this test's display, not at the one of whoever runs the tests.
    AppProcess app({"--windowed", "--size", "1280x720", "--content", content.string(), "--data-dir", (dir / "data").string()},
                   dir, AppProcess::Environment{{"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}});
    ASSERT_TRUE(app.waitForText("Server has newer version!", 60)) << app.output();
    std::string box;
    // The log line can come before the box is on screen, so it is looked for up to 300 times with
    // 0.1 s between, at least 30 seconds in all.
    for (int i = 0; i < 300 && box.empty(); ++i) {
        box = windowTitled(display.name(), "Update available");
        if (box.empty()) pause(0.1);
    }
    ASSERT_FALSE(box.empty()) << "no message box on the display\n" << app.output();
    // No window manager gives it the keyboard: focus it first.
    ASSERT_TRUE(xdotool(display.name(), {"windowfocus", box, "key", "Escape"}));
    ASSERT_TRUE(app.waitForText("Loading:VideoPlayer", 60)) << app.output();
    app.stop(30);
    expectInOrder(app.output(), {"[UPDATE]Server version: 1.1.0.0", "Server has newer version!", "[UPDATE]Update not downloaded",
                                 "Loading:VideoPlayer"});
    // A box that could not be shown might also end in a no, so this makes sure the answer came
    // from the Escape key.
    EXPECT_EQ(app.output().find("No message box could be shown"), std::string::npos);
    fs::remove_all(dir);
}
