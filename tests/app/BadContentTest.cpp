/*
 * Starts the real application on damaged content, blocked or unreadable settings, and stop
 * signals, and checks what it reports and what it leaves on disk. Each test works in its own
 * temporary folder, which the Run fixture creates and removes. The content tests first make good
 * settings with firstStart, then run on a linked copy of the volume in which one file is replaced,
 * and compare the settings byte for byte. AppProcess supplies the output and the exit code.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/AppProcess.h"
#include "tests/support/CaseName.h"

namespace fs = std::filesystem;

namespace {
const fs::path kContent = OSK_CONTENT_DIR;

std::string readAll(const fs::path& path) {
    // Binary mode keeps the bytes as they are, since the tests compare whole files.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A copy of the volume made of links, with real folders on the way to `changed`, so
// that one file can be replaced without touching the volume.
void mirror(const fs::path& from, const fs::path& to, const fs::path& changed) {
    fs::create_directories(to);
    // For "scenes/VideoPlayer.json" the first part is "scenes": that folder is made for real and
    // entered with "VideoPlayer.json" left, while its neighbours become links.
    auto first = changed.begin();
    for (auto& e : fs::directory_iterator(from)) {
        fs::path name = e.path().filename();
        // The changed file itself gets no link. Writing through one would overwrite the file in
        // the real volume.
        if (first != changed.end() && name == *first && e.is_directory())
            mirror(e.path(), to / name, changed.lexically_relative(*first));
        else if (!(first != changed.end() && name == *first && std::next(first) == changed.end()))
            fs::create_symlink(e.path(), to / name);
    }
}

// Each level opens an object and a list, and the outer object, its list and the leaf add three:
// scene(2) is 7 deep and scene(20000) is 40,003 deep. With 0 levels only the leaf remains.
std::string scene(int levels) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) s += R"({"name": "N", "children": [)";
    s += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s + "]}";
}

// The product file with one member set to a raw JSON value.
std::string productWith(const std::string& key, const std::string& rawValue) {
    std::string text = readAll(kContent / "product.json");
    // The quotes keep the search from matching a longer key that merely contains this one.
    std::string quoted = "\"" + key + "\"";
    size_t at = text.find(quoted);
    // A key that is not in the file is put in front of the other members, as in {"extra": 1e999,
    // followed by the rest.
    if (at == std::string::npos) return "{" + quoted + ": " + rawValue + "," + text.substr(text.find('{') + 1);
    // The old value ends at the first comma, line break or closing brace, so it must be a simple
    // value that contains none of them.
    size_t start = text.find(':', at) + 1, end = text.find_first_of(",\n}", start);
    return text.substr(0, start) + " " + rawValue + text.substr(end);
}

// expectedLine is searched for in the output, so it may be just a part of the line.
struct Case {
    const char* what;
    const char* file;  // relative to the volume
    std::string text;
    std::string expectedLine;
};
// Lets the test framework print the description of a case in place of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class Run : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run side by side out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() / ("osk-bad-" + std::to_string(getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        fs::remove_all(dir);
        // Creates parent folders too: the name of a parameterized test contains a slash, which
        // makes the path one level deeper.
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A first start that leaves settings in `data`.
    void firstStart(const fs::path& data) {
        AppProcess app({"--headless", "--data-dir", data.string()});
        ASSERT_TRUE(app.waitForText("Loading:VideoPlayer", 120)) << app.output();
        // The application answers SIGTERM, signal 15, by quitting with 128 + 15 = 143.
        ASSERT_EQ(app.stop(60), 128 + SIGTERM) << app.output();
        ASSERT_TRUE(fs::exists(data / "settings.sav"));
    }
    // A run up to the film after the start scene, stopped there.
    std::string runToTheFilm(const std::vector<std::string>& extra, const AppProcess::Environment& env = {}) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), extra.begin(), extra.end());
        AppProcess app(args, ".", env);
        // These checks are EXPECT because an ASSERT can only be used in a function that returns
        // nothing.
        EXPECT_TRUE(app.waitForText("Loading:VideoPlayer", 120)) << app.output();
        EXPECT_EQ(app.stop(60), 128 + SIGTERM) << app.output();
        return app.output();
    }
};

class BadContent : public Run, public ::testing::WithParamInterface<Case> {};
}  // namespace

TEST_P(BadContent, GivesItsErrorLineGoesOnAndLeavesTheSettingsAlone) {
    fs::path data = dir / "data", content = dir / "content";
    // The settings must come from a run on good content, so that any change found later is the
    // work of the damaged run.
    firstStart(data);
    std::string settingsBefore = readAll(data / "settings.sav");
    mirror(kContent, content, GetParam().file);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the application starts.
    std::ofstream(content / GetParam().file) << GetParam().text;

    // The run goes on after the line; asked to stop, it quits cleanly.
    AppProcess app({"--headless", "--content", content.string(), "--data-dir", data.string()});
    EXPECT_TRUE(app.waitForText(GetParam().expectedLine, 120)) << app.output();
    // Both waits search from the start of the output, so this asks for both lines but not for
    // their order.
    EXPECT_TRUE(app.waitForText("Crash reports go to", 60)) << "the start-up went on\n" << app.output();
    EXPECT_EQ(app.stop(60), 128 + SIGTERM) << app.output();
    EXPECT_EQ(app.output().find("Aborted"), std::string::npos) << app.output();
    EXPECT_EQ(readAll(data / "settings.sav"), settingsBefore);
}

// A double ends near 1.8e308, so 1e400, 1e999 and 5.4e999 are all valid JSON text that overflows.
// The two nested scenes lie far beyond the 256 levels named in their message.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContent,
    ::testing::Values(
        Case{"a company name that is a number", "product.json", productWith("companyName", "5"),
             "Error: product.json: 'companyName' must be a text that is not empty and has no '/'; using \"OskEdu\""},
        Case{"a product name that is a list", "product.json", productWith("productName", "[1]"),
             "Error: product.json: 'productName' must be a text that is not empty and has no '/'; using \"Gradinita\""},
        Case{"a first scene that is null", "product.json", productWith("firstScene", "null"),
             "Error: product.json: 'firstScene' must be a text that is not empty; using \"Start\""},
        Case{"a number too large in the product file", "product.json", productWith("extra", "1e999"),
             "product.json: malformed data: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
        Case{"a number too large in the sorting layers", "sortingLayers.json", R"({"layers": ["Default", 1e400]})",
             "sortingLayers.json: malformed data: [json.exception.out_of_range.406] number overflow"},
        Case{"a number too large in a scene", "scenes/VideoPlayer.json", R"({"objects": [{"name": "A", "position": [5.4e999, 0, 0]}]})",
             "scenes/VideoPlayer.json: malformed data: [json.exception.out_of_range.406] number overflow"},
        Case{"an object name that is a number", "scenes/VideoPlayer.json", R"({"objects": [{"name": 7}]})",
             "scenes/VideoPlayer.json: object 'GameObject': \"name\" must be a text"},
        Case{"a scene nested 200,000 levels deep", "scenes/VideoPlayer.json", scene(200000),
             "scenes/VideoPlayer.json: malformed data: nested more than 256 levels deep"},
        Case{"20,000 nested children", "scenes/VideoPlayer.json", scene(20000),
             "scenes/VideoPlayer.json: malformed data: nested more than 256 levels deep"}),
    NameFrom<&Case::what>());

TEST_F(Run, TheDataFolderAndItsFilesAreForThisAccountOnly) {
    fs::path data = dir / "data";
    firstStart(data);
    // The mask drops special bits such as set-group-id, which a folder may inherit from its
    // parent.
    EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
    int files = 0;
    for (auto& e : fs::recursive_directory_iterator(data)) {
        auto mode = fs::status(e.path()).permissions() & fs::perms::all;
        if (e.is_directory()) EXPECT_EQ(mode, fs::perms::owner_all) << e.path();
        else EXPECT_EQ(mode, fs::perms::owner_read | fs::perms::owner_write) << e.path();
        ++files;
    }
    // Without a minimum, an empty folder would pass the loop unchecked. Subfolders count as well.
    EXPECT_GE(files, 3) << "the log, the settings file and the preferences";
}

TEST_F(Run, ASettingsFileThatCannotBeWrittenIsReportedWithoutItsContent) {
    fs::path data = dir / "data";
    // A folder with something in it takes the place of the settings file, so no file can replace
    // it. Unlike missing write permission, this also holds when the tests run as root.
    fs::create_directories(data / "settings.sav" / "blocker");
    std::string output = runToTheFilm({"--data-dir", data.string()});
    size_t at = output.find("Failed to write data: settings (");
    ASSERT_NE(at, std::string::npos) << output;
    // Cuts out the one line, so that the text expected next cannot be matched elsewhere in the
    // output.
    std::string line = output.substr(at, output.find('\n', at) - at);
    EXPECT_NE(line.find(" bytes) using AndroidSaveFileIO (" + (data / "settings.sav").string() + "): Could not replace"),
              std::string::npos)
        << line;
    EXPECT_EQ(output.find("VOLUME\":"), std::string::npos) << "no stored content in the output";
    // The failed write must not leave its temporary file behind.
    EXPECT_FALSE(fs::exists(data / "settings.sav.tmp"));
}

TEST_F(Run, SettingsThatNoKeyCanReadAreKeptBesideTheNewDefaults) {
    fs::path data = dir / "data";
    firstStart(data);
    std::string old = readAll(data / "settings.sav");
    // The second run gets a different key through the environment, so it cannot read what the
    // first run saved.
    std::string output = runToTheFilm({"--data-dir", data.string()}, {{"OSK_SAVE_FILE_KEY", "Other#42"}});
    EXPECT_NE(output.find("Failed to read SaveFile settings using any available method. Will create new file!"), std::string::npos)
        << output;
    EXPECT_NE(output.find("Kept the unreadable copy of SaveFile settings from AndroidSaveFileIO at " +
                          (data / "settings.sav.unreadable-").string()),
              std::string::npos)
        << output;
    // Becomes true only when a copy exists and holds the old bytes exactly. The copy is found by
    // the start of its name, since the rest is not known here.
    bool kept = false;
    for (auto& e : fs::directory_iterator(data))
        if (e.path().filename().string().rfind("settings.sav.unreadable-", 0) == 0) kept = readAll(e.path()) == old;
    EXPECT_TRUE(kept);
}

struct Stop {
    const char* name;
    int signal;
    int exitCode;
};
class Signals : public Run, public ::testing::WithParamInterface<Stop> {};

TEST_P(Signals, QuitCleanlyAndExitWith128PlusTheSignal) {
    AppProcess app({"--headless", "--data-dir", (dir / "data").string(), "--scene", "Sample"});
    // Waits until the scene is being updated, so the signal meets a running scene whose objects
    // have to be shut down.
    ASSERT_TRUE(app.waitForText("[probe] update", 60)) << app.output();
    // Returns only once the process has ended, so the output is complete for the two checks below.
    EXPECT_EQ(app.signal(GetParam().signal, 60), GetParam().exitCode) << app.output();
    EXPECT_NE(app.output().find("[probe] onApplicationQuit"), std::string::npos) << app.output();
    EXPECT_NE(app.output().find("[probe] onDestroy"), std::string::npos) << app.output();
}

// The exit codes are 128 plus the signal number: 15 gives 143, 2 gives 130 and 1 gives 129.
INSTANTIATE_TEST_SUITE_P(Cases, Signals,
                         ::testing::Values(Stop{"Terminate", SIGTERM, 143}, Stop{"Interrupt", SIGINT, 130}, Stop{"HangUp", SIGHUP, 129}),
                         [](const auto& info) { return std::string(info.param.name); });
