// The words the number game says: every clip its scene names is short, audible speech.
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

// The voice fields of the game in its scene, as resource paths.
std::vector<std::string> clipsOfTheScene() {
    std::ifstream in(content / "scenes/NumberGame.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "NumberGame") {
                const auto& fields = component["fields"];
                auto clips = fields["numberClips"].get<std::vector<std::string>>();
                for (const char* word : {"plusClip", "minusClip", "questionClip"}) clips.push_back(fields[word]);
                return clips;
            }
    return {};
}

std::set<std::string> namesOfTheVoiceList() {
    std::ifstream in(fs::path(OSK_TEST_DIR) / "../tools/voices/NumberGame.txt");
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

TEST(NumberGameVoices, EveryWordOfAnExerciseIsAShortAudibleClipMadeFromItsList) {
    std::vector<std::string> clips = clipsOfTheScene();
    ASSERT_EQ(clips.size(), 14u) << "the numbers 0 to 10, plus, minus and the question";
    std::set<std::string> listed = namesOfTheVoiceList();
    for (const std::string& clip : clips) {
        SCOPED_TRACE(clip);
        fs::path file = content / "Resources" / (clip + ".wav");
        ASSERT_TRUE(fs::exists(file));
        EXPECT_TRUE(listed.count(file.stem().string())) << "tools/voices/NumberGame.txt makes it";
        Sound sound = read(file);
        EXPECT_GT(sound.seconds, 0.3) << "a word, not a click";
        EXPECT_LT(sound.seconds, 3.0);
        EXPECT_GT(sound.rms, 0.03) << "speech, not silence";
    }
    EXPECT_EQ(std::set<std::string>(clips.begin(), clips.end()).size(), clips.size()) << "every word has a clip of its own";
}
