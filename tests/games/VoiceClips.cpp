/*
 * Ties a game's voice clips to its data and checks the sound itself. fieldsOf reads a component's
 * fields from a scene and namesInList the names from a list, so a test can take clip names from
 * either; expectShortSpeech then finds the clip's WAV file and judges the length and loudness that
 * levelOf measures.
 */
#include "tests/games/VoiceClips.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>

namespace fs = std::filesystem;

namespace VoiceClips {

namespace {
struct Level {
    bool opened = false;
    double seconds = 0;
    double rms = 0;
};

Level levelOf(const fs::path& file) {
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) return {};
    std::vector<float> samples(size_t(info.frames) * size_t(info.channels));
    sf_count_t got = sf_readf_float(f, samples.data(), info.frames);
    sf_close(f);
    double sum = 0;
    // Only samples really read count: a negative result is taken as 0, and no samples give an RMS
    // of 0 without a division. For example, 0.1 and -0.1 sum to 0.02 in squares, and sqrt(0.02 /
    // 2) is 0.1.
    size_t n = size_t(std::max<sf_count_t>(got, 0)) * size_t(info.channels);
    for (size_t i = 0; i < n; ++i) sum += double(samples[i]) * samples[i];
    return {true, double(got) / info.samplerate, n ? std::sqrt(sum / double(n)) : 0};
}
}  // namespace

nlohmann::json fieldsOf(const std::string& scene, const std::string& type) {
    std::ifstream in(fs::path(OSK_CONTENT_DIR) / "scenes" / (scene + ".json"));
    // Parsing with exceptions off turns a missing or malformed file into a discarded value, for
    // which the caller gets null.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) return {};
    for (const auto& object : data["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == type) return component.value("fields", nlohmann::json::object());
    return {};
}

std::set<std::string> namesInList(const std::string& list) {
    std::ifstream in(fs::path(OSK_TEST_DIR) / ".." / "tools" / "voices" / (list + ".txt"));
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.insert(line.substr(0, line.find('|')));
    return names;
}

void expectShortSpeech(const std::string& clip) {
    SCOPED_TRACE(clip);
    fs::path file = fs::path(OSK_CONTENT_DIR) / "Resources" / (clip + ".wav");
    ASSERT_TRUE(fs::exists(file)) << file;
    Level level = levelOf(file);
    ASSERT_TRUE(level.opened) << sf_strerror(nullptr);
    EXPECT_GT(level.seconds, 0.3) << "a word, not a click";
    EXPECT_LT(level.seconds, 3.0);
    EXPECT_GT(level.rms, 0.03) << "speech, not silence";
}

}  // namespace VoiceClips
