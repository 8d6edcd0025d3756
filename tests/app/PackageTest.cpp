/*
 * Checks what the build hands to a Debian user: the man page and the package. One test looks up
 * each option of --help in the man page. The other has cpack build a .deb, unpacks it below a
 * temporary directory, validates its metadata and starts the program from there. The external
 * tools run through one shell helper that returns exit code and output together, and a fixture
 * gives the package test its work directory and skips it where the Debian tools are missing.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/AppProcess.h"

namespace fs = std::filesystem;

namespace {
struct Shell {
    int exitCode = -1;
    std::string output;
};

// A shell command's exit code and everything it wrote.
Shell shell(const std::string& command) {
    // When popen fails the exit code stays -1, so a caller that compares with 0 sees a failure.
    Shell r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    // The output is read to its end before this wait, so a command that writes a lot cannot block
    // on a full pipe. A command ended by a signal has no exit status and gives -1.
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// "command -v" is built into the shell and returns non-zero for a program that is not on the PATH.
bool found(const std::string& program) { return shell("command -v " + program).exitCode == 0; }

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string readFile(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The options that --help lists, as written there ("--size").
std::vector<std::string> helpOptions() {
    std::vector<std::string> options;
    std::istringstream help(shell(std::string(OSK_APP_PATH) + " --help").output);
    // An option line starts with two spaces. For "  --size WxH" the next space is at index 8, so 8
    // - 2 = 6 characters from index 2 give "--size". A line with no further space gives all its
    // text after the indent.
    for (std::string line; std::getline(help, line);)
        if (line.rfind("  --", 0) == 0) options.push_back(line.substr(2, line.find(' ', 2) - 2));
    return options;
}

class Package : public ::testing::Test {
protected:
    void SetUp() override {
        if (!found("dpkg-deb") || !found("dpkg-shlibdeps"))
            GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps is not usable here: no Debian package can be built or unpacked";
        work = fs::temp_directory_path() / ("osk-package-" + std::to_string(getpid()));
        // A directory left by an earlier process with the same id would otherwise mix its .deb
        // with the new one.
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }

    fs::path work;
};
}  // namespace

TEST(ManPage, ListsEveryOptionThatHelpPrints) {
    std::string page = readFile(fs::path(OSK_BUILD_DIR) / "packaging" / "gradinita.6");
    ASSERT_FALSE(page.empty()) << "the build wrote no man page";
    EXPECT_NE(page.find(".TH GRADINITA 6"), std::string::npos);
    std::vector<std::string> options = helpOptions();
    // Without this floor a failing --help would give an empty list, and the loop below would pass
    // having compared nothing.
    ASSERT_GT(options.size(), 10u);
    for (std::string option : options) {
        // roff writes each hyphen escaped.
        std::string escaped;
        // "--size" becomes "\-\-size", so the page must have a .TP line followed by
        // "\fB\-\-size\fR".
        for (char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.find(".TP\n\\fB" + escaped + "\\fR"), std::string::npos) << option << " is missing from the man page";
    }
}

TEST_F(Package, UnpacksIntoAFreshRootWhoseProgramReachesTheHomeScreenAndItsDesktopFilesValidate) {
    Shell built = shell(std::string(OSK_CPACK) + " -G DEB --config " + quoted(fs::path(OSK_BUILD_DIR) / "CPackConfig.cmake") + " -B " +
                      quoted(work / "out"));
    ASSERT_EQ(built.exitCode, 0) << built.output;
    fs::path deb;
    // The package's file name is left to cpack, so the file is picked by its extension.
    for (auto& e : fs::directory_iterator(work / "out"))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << built.output;

    // Its dependencies come from the program's libraries, plus the fonts it reads by path.
    std::string depends = shell("dpkg-deb -f " + quoted(deb) + " Depends").output;
    for (const char* library : {"libsdl2-2.0-0", "libmpv2", "libopenal1", "libsqlite3-0", "fonts-liberation2"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " is not in Depends: " << depends;

    fs::path root = work / "root";
    // The -x option only extracts files: nothing is installed and no maintainer script runs.
    Shell unpacked = shell("dpkg-deb -x " + quoted(deb) + " " + quoted(root));
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output;
    fs::path usr = root / "usr";
    for (const char* file : {"bin/gradinita", "share/gradinita/product.json", "share/applications/ro.oskedu.Gradinita.desktop",
                             "share/metainfo/ro.oskedu.Gradinita.metainfo.xml", "share/icons/hicolor/scalable/apps/ro.oskedu.Gradinita.svg",
                             "share/icons/hicolor/48x48/apps/ro.oskedu.Gradinita.png",
                             "share/icons/hicolor/128x128/apps/ro.oskedu.Gradinita.png",
                             "share/icons/hicolor/256x256/apps/ro.oskedu.Gradinita.png", "share/man/man6/gradinita.6.gz"})
        EXPECT_TRUE(fs::is_regular_file(usr / file)) << file << " is not in the package";

    // The fixture does not look for the two validators. Where one is not installed the shell
    // returns 127 and the expectation fails.
    Shell desktop = shell("desktop-file-validate " + quoted(usr / "share/applications/ro.oskedu.Gradinita.desktop"));
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
    Shell metainfo = shell("appstreamcli validate --no-net " + quoted(usr / "share/metainfo/ro.oskedu.Gradinita.metainfo.xml"));
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output;

    // The unpacked program reads the volume it came with, not the source tree's.
    AppProcess app({"--headless", "--data-dir", (work / "data").string()}, work, {}, (usr / "bin/gradinita").string());
    // The newline at the end makes the path match as a whole, not as the beginning of a longer
    // one.
    EXPECT_TRUE(app.waitForText("Reading the volume from " + (usr / "share/gradinita").string() + "\n", 30)) << app.output();
    EXPECT_TRUE(app.waitForText("LOADED_SCENE=Interface\n", 120)) << app.output();
    // 128 + SIGTERM is 143, the shell's way of reporting a process ended by that signal.
    EXPECT_EQ(app.stop(30), 128 + SIGTERM) << app.output();
}
