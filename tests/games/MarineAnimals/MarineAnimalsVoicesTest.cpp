// The names the marine animals game speaks: every clip its scene names is short, audible speech.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/games/VoiceClips.h"

TEST(MarineAnimalsVoices, EveryNameTheGameSaysIsAShortAudibleClipMadeFromItsList) {
    auto clips = VoiceClips::fieldsOf("cap3game1", "MarineAnimalsGame")["_clips"].get<std::vector<std::string>>();
    ASSERT_EQ(clips.size(), 7u) << "one name per kind";
    std::set<std::string> listed = VoiceClips::namesInList("MarineAnimals");
    for (const std::string& clip : clips) {
        VoiceClips::expectShortSpeech(clip);
        EXPECT_TRUE(listed.count(std::filesystem::path(clip).filename().string())) << clip << ": tools/voices/MarineAnimals.txt makes it";
    }
    EXPECT_EQ(std::set<std::string>(clips.begin(), clips.end()).size(), clips.size()) << "every kind has a name of its own";
}
