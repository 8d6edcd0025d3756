// The names the marine animals game speaks: every clip its scene names is short, audible speech.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path content = OSK_CONTENT_DIR;

// The `_clips` of the game in its scene, as resource paths.
std::vector<std::string> clipsOfTheScene() {
    std::ifstream in(content / "scenes/cap3game1.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "MarineAnimalsGame") return component["fields"]["_clips"].get<std::vector<std::string>>();
    return {};
}

// The names of tools/voices/MarineAnimals.txt, which makes the clips.
std::set<std::string> namesOfTheVoiceList() {
    std::ifstream in(fs::path(OSK_TEST_DIR) / "../tools/voices/MarineAnimals.txt");
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.insert(line.substr(0, line.find('|')));
    return names;
}

struct Sound {
    double seconds = 0;
    double rms = 0;
};

Sound read(const fs::path& file) {
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) return {};
    std::vector<float> samples(size_t(info.frames) * size_t(info.channels));
    sf_count_t got = sf_readf_float(f, samples.data(), info.frames);
    sf_close(f);
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    return {double(got) / info.samplerate, samples.empty() ? 0 : std::sqrt(sum / double(samples.size()))};
}

}  // namespace

TEST(MarineAnimalsVoices, EveryNameTheGameSaysIsAShortAudibleClipMadeFromItsList) {
    std::vector<std::string> clips = clipsOfTheScene();
    ASSERT_EQ(clips.size(), 7u) << "one name per kind";
    std::set<std::string> listed = namesOfTheVoiceList();
    for (const std::string& clip : clips) {
        SCOPED_TRACE(clip);
        fs::path file = content / "Resources" / (clip + ".wav");
        ASSERT_TRUE(fs::exists(file));
        EXPECT_TRUE(listed.count(file.stem().string())) << "tools/voices/MarineAnimals.txt makes it";
        Sound sound = read(file);
        EXPECT_GT(sound.seconds, 0.3) << "a word, not a click";
        EXPECT_LT(sound.seconds, 3.0);
        // The clips are evened out to about 0.1; silence or a whisper would be far below.
        EXPECT_GT(sound.rms, 0.03) << "speech, not silence";
    }
    EXPECT_EQ(std::set<std::string>(clips.begin(), clips.end()).size(), clips.size()) << "every kind has a name of its own";
}
