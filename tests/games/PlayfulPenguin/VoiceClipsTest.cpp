// The item names the penguin game speaks: short, audible speech.
#include <gtest/gtest.h>

#include "tests/games/VoiceClips.h"

TEST(PenguinVoices, EveryItemHasAVoiceThatIsSpeechUnderThreeSeconds) {
    auto voices = VoiceClips::fieldsOf("cap1game3", "ThePlayfulPinguin")["_audioClips"].get<std::vector<std::string>>();
    ASSERT_EQ(voices.size(), 8u) << "one voice per item";
    for (const std::string& voice : voices) VoiceClips::expectShortSpeech(voice);
}
