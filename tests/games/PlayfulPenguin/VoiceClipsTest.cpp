// The voices the penguin's scene names are spoken words: present, loud enough to be speech
// and short enough for a name.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

const std::filesystem::path CONTENT = OSK_CONTENT_DIR;

std::vector<std::string> voicesOfTheScene() {
    std::ifstream in(CONTENT / "scenes/cap1game3.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "ThePlayfulPinguin") return component["fields"]["_audioClips"].get<std::vector<std::string>>();
    return {};
}

struct Level {
    double seconds = 0;
    double rms = 0;
};

Level levelOf(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound) return {};
    std::vector<float> samples(size_t(info.frames * info.channels));
    sf_count_t read = sf_read_float(sound, samples.data(), sf_count_t(samples.size()));
    sf_close(sound);
    double sum = 0;
    for (sf_count_t i = 0; i < read; ++i) sum += double(samples[size_t(i)]) * samples[size_t(i)];
    return {double(info.frames) / info.samplerate, read > 0 ? std::sqrt(sum / double(read)) : 0};
}

}  // namespace

TEST(PenguinVoices, EveryItemHasAVoiceThatIsSpeechUnderThreeSeconds) {
    std::vector<std::string> voices = voicesOfTheScene();
    ASSERT_EQ(voices.size(), 8u) << "one voice per item";
    for (const std::string& voice : voices) {
        SCOPED_TRACE(voice);
        std::filesystem::path file = CONTENT / "Resources" / (voice + ".wav");
        ASSERT_TRUE(std::filesystem::exists(file));
        Level level = levelOf(file);
        EXPECT_GT(level.seconds, 0.3);
        EXPECT_LT(level.seconds, 3.0);
        EXPECT_GT(level.rms, 0.03) << "about -30 dBFS: speech, not silence";
    }
}
