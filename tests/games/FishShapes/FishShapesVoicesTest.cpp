// The shape names the fish shapes game speaks: short, audible speech, made from its list.
#include <gtest/gtest.h>

#include "tests/games/VoiceClips.h"

namespace {
// Reads the clip paths from the scene's own data, so both tests judge what the game is given.
std::vector<std::string> sceneClips() {
    return VoiceClips::fieldsOf("cap3game2", "FishGeometricShapeGame")["_clips"].get<std::vector<std::string>>();
}
}  // namespace

TEST(FishShapesVoices, EveryShapeNameTheGameSpeaksIsShortSpeech) {
    std::vector<std::string> clips = sceneClips();
    // The loop below would pass on an empty list, so the size is asserted first.
    ASSERT_EQ(clips.size(), 5u) << "one name per shape";
    for (const std::string& clip : clips) VoiceClips::expectShortSpeech(clip);
}

// Both sides become sets, so order and repeats do not count; a name on one side only fails.
TEST(FishShapesVoices, TheVoiceListMakesExactlyTheClipsTheSceneNames) {
    std::set<std::string> listed;
    for (const std::string& name : VoiceClips::namesInList("FishShapes")) listed.insert("Voices/FishShapes/" + name);
    std::vector<std::string> clips = sceneClips();
    EXPECT_EQ(listed, std::set<std::string>(clips.begin(), clips.end()));
}
