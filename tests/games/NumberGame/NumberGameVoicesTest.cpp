// The words the number game speaks: every clip its scene names is short, audible speech.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/games/VoiceClips.h"

TEST(NumberGameVoices, EveryWordOfAnExerciseIsAShortAudibleClipMadeFromItsList) {
    nlohmann::json fields = VoiceClips::fieldsOf("NumberGame", "NumberGame");
    auto clips = fields["numberClips"].get<std::vector<std::string>>();
    // The three single clips join the number clips, so the checks below cover 11 + 3 = 14 names.
    for (const char* word : {"plusClip", "minusClip", "questionClip"}) clips.push_back(fields[word]);
    ASSERT_EQ(clips.size(), 14u) << "the numbers 0 to 10, plus, minus and the question";
    std::set<std::string> listed = VoiceClips::namesInList("NumberGame");
    for (const std::string& clip : clips) {
        VoiceClips::expectShortSpeech(clip);
        EXPECT_TRUE(listed.count(std::filesystem::path(clip).filename().string())) << clip << ": tools/voices/NumberGame.txt makes it";
    }
    // A set drops duplicates, so a path used for two words makes it smaller than the list. The
    // paths are compared here, not the sound in the files.
    EXPECT_EQ(std::set<std::string>(clips.begin(), clips.end()).size(), clips.size()) << "every word has a clip of its own";
}
