#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The lines of a short headless run of the application that speak of the sound output.
// Each test has its own data folder: the application runs once per folder, and ctest runs
// these tests side by side.
std::vector<std::string> audioLines(const std::string& environment) {
    std::string dataDir =
        (std::filesystem::temp_directory_path() / ("osk-audio-choice-" + std::to_string(::getpid()))).string();
    std::string cmd = "env " + environment + " " + OSK_APP_PATH + " --headless --frames 3 --data-dir " + dataDir + " 2>&1";
    std::string output;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        while (size_t n = fread(buf.data(), 1, buf.size(), p)) output.append(buf.data(), n);
        pclose(p);
    }
    std::filesystem::remove_all(dataDir);
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.find("Audio:") != std::string::npos) lines.push_back(line);
    return lines;
}

TEST(AudioOutputChoice, AHeadlessRunSaysOnceThatSoundGoesToTheNullOutput) {
    auto lines = audioLines("-u ALSOFT_DRIVERS");
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("headless run, sound goes to the null output"), std::string::npos) << lines[0];
}

TEST(AudioOutputChoice, AnOutputChosenByTheUserIsKept) {
    auto lines = audioLines("ALSOFT_DRIVERS=null");
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("ALSOFT_DRIVERS=null, sound goes to the null output"), std::string::npos) << lines[0];
}

}  // namespace
