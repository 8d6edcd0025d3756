#include "framework/Data/API/DesktopUpdater.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/Core/Component.h"
#include "framework/Data/API/NativeHelper.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NetworkContent.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Data::API;
namespace fs = std::filesystem;

namespace {
// Answers every question with `yes` and keeps what it was shown.
struct FakeDialogs : AbstractNativeHelper {
    struct Bar : INativeProgressBar {
        bool showing = false;
        bool IsShowing() const override { return showing; }
        void Show(const std::string&, int64_t) override { showing = true; }
        void UpdateProgress(int64_t) override {}
        void SetText(const std::string&, int) override {}
        void Close() override { showing = false; }
    };
    bool yes = true;
    std::vector<std::string> shown;
    bool ShowYesNoMessageBoxWithCheckbox(const std::string&, std::chrono::hours, const std::string& title,
                                         const std::string& instruction, const std::string&, const std::string&,
                                         bool& checked) override {
        shown.push_back(title + ": " + instruction);
        checked = false;
        return yes;
    }
    bool ShowYesNoDialog(const std::string& message, const std::string&) override {
        shown.push_back(message);
        return yes;
    }
    void ShowInfoDialog(const std::string& message, const std::string&) override { shown.push_back("info: " + message); }
    void ShowErrorDialog(const std::string& message, const std::string&) override { shown.push_back("error: " + message); }
    std::shared_ptr<INativeProgressBar> ShowProgressBar(const std::string& title, int64_t total) override {
        auto bar = std::make_shared<Bar>();
        bar->Show(title, total);
        return bar;
    }
};

struct RoutineHost : engine::Component {
};

// "package" and its SHA-256.
const std::string PACKAGE = "package";
const std::string PACKAGE_SHA256 = "bc4a71180870f7945155fbb02f4b0a2e3faa2a62d6d31b7039013055ed19869a";

class Updating : public ::testing::Test {
protected:
    void SetUp() override {
        server.route("/updates/gradinita.deb", {200, PACKAGE, {}, false});
        content = std::make_unique<NetworkContent>(nlohmann::json{{"downloadBase", server.url("/updates/")}});
        world = std::make_unique<TestWorld>(content->root());
        NativeHelper::setHelperForTests(dialogs);
    }
    void TearDown() override {
        NativeHelper::setHelperForTests(nullptr);
        world.reset();
    }
    void offer(ServerVersion version) {
        bool done = false;
        auto& host = world->world.createObject("Host").addComponent<RoutineHost>();
        host.startRoutine([](ServerVersion v, bool& finished) -> engine::Routine {
            co_await DesktopUpdater::Offer(std::move(v));
            finished = true;
        }(std::move(version), done));
        EXPECT_TRUE(world->stepUntilWithin([&] { return done; }, 20));
    }
    ServerVersion published(int64_t size, const std::string& sha256) {
        return ServerVersion{VersionNumber::parse("9.9"), server.url("/updates/gradinita.deb"), size, sha256};
    }

    LoopbackHttpServer server;
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    std::unique_ptr<NetworkContent> content;
    std::unique_ptr<TestWorld> world;
};
}  // namespace

TEST(DesktopUpdater, KeepsOnlyAPlainFileNameOfThePackagesAddress) {
    EXPECT_EQ(DesktopUpdater::FileNameOf("https://files.osk.test/a/gradinita-9.deb?x=1"), "gradinita-9.deb");
    EXPECT_EQ(DesktopUpdater::FileNameOf("https://files.osk.test/a/"), "update.pkg");
    EXPECT_EQ(DesktopUpdater::FileNameOf("https://files.osk.test/a/..%2F..%2Fbashrc"), "update.pkg");
}

TEST_F(Updating, AMatchingPackageIsKeptAndItsPlaceIsToldNotStarted) {
    offer(published(int64_t(PACKAGE.size()), PACKAGE_SHA256));
    fs::path file = DesktopUpdater::DownloadFolder() / "gradinita.deb";
    EXPECT_TRUE(fs::exists(file));
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0], "Update available: A newer version (9.9) is available.");
    EXPECT_NE(dialogs->shown[1].find("info: The update was saved to:\n" + file.string()), std::string::npos);
}

TEST_F(Updating, APackageThatDoesNotMatchItsChecksumOrSizeIsRemoved) {
    for (ServerVersion v : {published(int64_t(PACKAGE.size()), std::string(64, '0')), published(99, PACKAGE_SHA256)}) {
        dialogs->shown.clear();
        offer(v);
        EXPECT_FALSE(fs::exists(DesktopUpdater::DownloadFolder() / "gradinita.deb"));
        ASSERT_EQ(dialogs->shown.size(), 2u);
        EXPECT_EQ(dialogs->shown[1], "error: The downloaded update was damaged and has been removed.");
    }
}

TEST_F(Updating, AnswerNoDownloadsNothing) {
    dialogs->yes = false;
    offer(published(int64_t(PACKAGE.size()), PACKAGE_SHA256));
    EXPECT_EQ(server.count("/updates/gradinita.deb"), 0);
    EXPECT_TRUE(world->console.contains("[UPDATE]Update not downloaded"));
}

TEST_F(Updating, WithoutAPublishedChecksumThereIsOnlyTheNews) {
    ServerVersion noSum = published(int64_t(PACKAGE.size()), "");
    noSum.SHA256.reset();
    offer(noSum);
    EXPECT_EQ(server.count("/updates/gradinita.deb"), 0);
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{"info: A newer version (9.9) is available from the publisher."});
}
