// The shape names the fish game speaks: every clip its scene names is a short piece of
// speech, and the voice list that makes them names the same clips.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kResources = fs::path(OSK_CONTENT_DIR) / "Resources";
const fs::path kScene = fs::path(OSK_CONTENT_DIR) / "scenes" / "cap3game2.json";
const fs::path kVoiceList = fs::path(OSK_TEST_DIR) / ".." / "tools" / "voices" / "FishShapes.txt";

// Quieter than this (about -34 dBFS) is silence or a hiss, not a spoken word.
constexpr double kSpeechRms = 0.02;
constexpr double kLongestSeconds = 3.0;
constexpr double kShortestSeconds = 0.3;

// The clip paths of the game's '_clips' field, as the scene names them.
std::vector<std::string> sceneClips() {
    std::ifstream in(kScene);
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> clips;
    for (auto& object : scene["objects"])
        for (auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "FishGeometricShapeGame")
                for (auto& clip : component["fields"]["_clips"]) clips.push_back(clip.get<std::string>());
    return clips;
}

struct Sound {
    bool opened = false;
    double seconds = 0;
    double rms = 0;
};

Sound readSound(const fs::path& file) {
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) return {};
    std::vector<float> samples(size_t(info.frames * info.channels));
    sf_count_t read = sf_readf_float(f, samples.data(), info.frames);
    sf_close(f);
    double sum = 0;
    for (sf_count_t i = 0; i < read * info.channels; ++i) sum += double(samples[size_t(i)]) * samples[size_t(i)];
    Sound s{true, double(info.frames) / info.samplerate, 0};
    if (read > 0) s.rms = std::sqrt(sum / double(read * info.channels));
    return s;
}

}  // namespace

TEST(FishShapesVoices, EveryShapeNameTheGameSpeaksIsShortSpeech) {
    std::vector<std::string> clips = sceneClips();
    ASSERT_EQ(clips.size(), 5u) << "one name per shape in " << kScene;
    for (const std::string& clip : clips) {
        SCOPED_TRACE(clip);
        fs::path file = kResources / (clip + ".wav");
        ASSERT_TRUE(fs::exists(file)) << file;
        Sound s = readSound(file);
        ASSERT_TRUE(s.opened) << sf_strerror(nullptr);
        EXPECT_GT(s.rms, kSpeechRms) << "speech, not silence";
        EXPECT_LT(s.seconds, kLongestSeconds);
        EXPECT_GT(s.seconds, kShortestSeconds);
    }
}

TEST(FishShapesVoices, TheVoiceListMakesExactlyTheClipsTheSceneNames) {
    std::set<std::string> listed;
    std::ifstream in(kVoiceList);
    ASSERT_TRUE(in) << kVoiceList;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') listed.insert("Voices/FishShapes/" + line.substr(0, line.find('|')));
    std::vector<std::string> clips = sceneClips();
    EXPECT_EQ(listed, std::set<std::string>(clips.begin(), clips.end()));
}
