/*
 * Checks how content files that cannot be read are reported and which paths are refused. The tests
 * write their own files into a temporary folder, build a TestWorld on that folder and read through
 * Resources or by loading a scene. Results are judged by what comes back and by the Error lines on
 * the world's console. ContentFolder is declared before TestWorld, so the world is destroyed
 * first, while its files still exist.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Resources/Resources.h"
#include "engine/Scene/SceneManager.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A content folder of its own, removed at the end.
struct ContentFolder {
    // The process id keeps test processes that run at the same time apart. Within one process the
    // path is the same, so two ContentFolder objects must not be alive together.
    fs::path root = fs::temp_directory_path() / ("osk-content-" + std::to_string(getpid()));
    ContentFolder() {
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "Resources");
    }
    ~ContentFolder() { fs::remove_all(root); }
    // The stream is a temporary, so the text is flushed and the file closed when the statement
    // ends, before any test reads it.
    void write(const std::string& relative, const std::string& text) const { std::ofstream(root / relative) << text; }
};

// A scene whose first object holds `levels` children inside each other.
std::string nestedScene(int levels) {
    // One level gives {"objects": [{"name": "N", "children": [{"name": "Leaf"}]}]}. The text is
    // built by loops, so a huge depth costs no stack here.
    std::string s = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) s += R"({"name": "N", "children": [)";
    s += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s + "]}";
}

struct BadFile {
    const char* what;
    const char* file;
    std::string text;
    const char* expectedError;
};
// GoogleTest finds this by the argument's type and prints the short label in place of the raw
// record.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.what; }

class BadContentFiles : public ::testing::TestWithParam<BadFile> {};
}  // namespace

TEST_P(BadContentFiles, GiveOneLineNamingTheFileAndReadAsMissing) {
    ContentFolder content;
    content.write(GetParam().file, GetParam().text);
    TestWorld t(content.root);
    EXPECT_EQ(Resources::contentJson(GetParam().file), nullptr);
    auto errors = t.console.texts(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // A search from the right that starts at position 0 can only match at the very front, so this
    // means "begins with".
    EXPECT_EQ(errors[0].rfind(std::string(GetParam().file) + ": malformed data: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().expectedError), std::string::npos) << errors[0];
    EXPECT_EQ(Resources::contentJson(GetParam().file), nullptr);
    EXPECT_EQ(t.console.count(LogType::Error), 1) << "reported once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadContentFiles,
    ::testing::Values(
        BadFile{"a number too large for a double in a scene", "scenes/Big.json", R"({"objects": [{"name": "A", "position": [5.4e999, 0, 0]}]})",
                "number overflow"},
        BadFile{"a number too large in the sorting layers", "sortingLayers.json", R"({"layers": ["Default", 1e400]})", "number overflow"},
        BadFile{"a number too large in the product file", "product.json", R"({"x": 1e999})", "number overflow"},
        BadFile{"a scene nested 200,000 levels deep", "scenes/Deep.json", nestedScene(200000), "nested more than 256 levels deep"},
        BadFile{"20,000 nested children", "scenes/Children.json", nestedScene(20000), "nested more than 256 levels deep"}),
    NameFrom<&BadFile::what>());

TEST(ContentFiles, NestingUpToTheLimitStillLoads) {
    ContentFolder content;
    // Each object level is two levels of data: the record and its "children" list.
    content.write("scenes/Deep.json", nestedScene(Resources::maxNestingDepth / 2 - 2));
    TestWorld t(content.root);
    t.loadScene("Deep");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    EXPECT_NE(t.find("Leaf"), nullptr);
}

TEST(ContentFiles, ADeepSceneLoadedAsynchronouslyIsRefusedAndTheWorldGoesOn) {
    ContentFolder content;
    content.write("scenes/Deep.json", nestedScene(200000));
    TestWorld t(content.root);
    auto op = t.world.scenes().loadSceneAsync("Deep");
    t.step(3);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(t.console.count(LogType::Error, "scenes/Deep.json: malformed data: nested more than 256 levels deep"), 1);
    // The failed read and the scene load each add a line, and the scene still becomes active,
    // empty, under its own name.
    EXPECT_EQ(t.console.count(LogType::Error, "scenes/Deep.json: the scene has no usable data; it starts empty"), 1);
    EXPECT_EQ(t.world.activeScene().name(), "Deep");
}

TEST(ContentFiles, PathsThatLeaveTheContentFolderAreNotOpened) {
    ContentFolder content;
    content.write("Resources/inside.txt", "fine");
    fs::path outside = content.root.parent_path() / ("osk-outside-" + std::to_string(getpid()) + ".txt");
    std::ofstream(outside) << "secret";
    TestWorld t(content.root);
    EXPECT_EQ(Resources::loadText("inside"), "fine");
    // Joining a folder with an absolute path through std::filesystem yields the absolute path
    // itself, so joining alone would not keep these inside the content folder.
    for (const std::string& path : std::vector<std::string>{outside.string(), "/etc/hostname", "../" + outside.filename().string(), "//etc/hostname"}) {
        EXPECT_EQ(Resources::find(path), std::nullopt) << path;
        EXPECT_EQ(Resources::loadText(path), std::nullopt) << path;
    }
    EXPECT_EQ(Resources::contentJson(outside.string()), nullptr);
    // This file lies beside the content folder, so the ContentFolder destructor does not remove
    // it.
    fs::remove(outside);
}
