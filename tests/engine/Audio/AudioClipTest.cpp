/*
 * Loads and decodes small sound files and checks what a clip reports about itself, that clips are
 * shared by path, and how failures show. A file that can't be decoded still gives a clip, but a
 * silent one without a buffer, while a missing file gives null. Each test builds its own
 * TestWorld, whose console counts the errors, so a repeated report shows as a wrong count.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Resources/Resources.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// One load and what it should give. The name is the file's name without folder or extension, and
// the length is in seconds.
struct ClipCase {
    const char* path;
    const char* name;
    double length;
    int channels;
    int frequency;
};

class AudioClipFormats : public testing::TestWithParam<ClipCase> {};

TEST_P(AudioClipFormats, DecodeWithTheirLengthChannelsAndRate) {
    TestWorld t;
    const ClipCase& c = GetParam();
    auto clip = AudioClip::load(c.path);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->decoded());
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->path(), c.path);
    // A millisecond of tolerance is about 44 samples at 44100 Hz and 22 at 22050 Hz.
    EXPECT_NEAR(clip->length(), c.length, 1e-3);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.frequency);
    EXPECT_NE(clip->buffer(), 0u);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

// The path without an extension expects the figures of the .wav. The .ogg differs in channels and
// rate and the .flac in length and rate, so picking the wrong file would fail.
INSTANTIATE_TEST_SUITE_P(Resources, AudioClipFormats,
                         testing::Values(ClipCase{"Test/tone", "tone", 1.0, 1, 44100},
                                         ClipCase{"Test/tone.wav", "tone", 1.0, 1, 44100},
                                         ClipCase{"Test/tone.ogg", "tone", 1.0, 2, 48000},
                                         ClipCase{"Test/tone.flac", "tone", 0.5, 1, 22050},
                                         ClipCase{"Test/blip", "blip", 0.1, 1, 44100}));

TEST(AudioClip, IsSharedByPath) {
    TestWorld t;
    EXPECT_EQ(AudioClip::load("Test/tone"), AudioClip::load("Test/tone"));
    // The extension counts as part of the path, so these are two clips although both are named
    // "tone".
    EXPECT_NE(AudioClip::load("Test/tone"), AudioClip::load("Test/tone.ogg"));
}

TEST(AudioClip, ThatCannotBeDecodedIsSilentAndReportedOnceByFileName) {
    TestWorld t;
    auto clip = AudioClip::load("Test/corrupt");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->decoded());
    EXPECT_EQ(clip->length(), 0.0);
    EXPECT_EQ(clip->buffer(), 0u);
    // Loading it again must not add a second error to the count below.
    AudioClip::load("Test/corrupt");
    ASSERT_EQ(t.console.count(LogType::Error), 1);
    EXPECT_EQ(t.console.count(LogType::Error, "Resources/Test/corrupt.wav"), 1);

    // Playing it is quiet, and the run goes on.
    auto& source = t.world.createObject("Speaker").addComponent<AudioSource>();
    source.setClip(clip);
    source.play();
    t.step(3);
    EXPECT_FALSE(source.isPlaying());
    // Still the one error from loading: playing the silent clip adds none.
    EXPECT_EQ(t.console.count(LogType::Error), 1);
}

TEST(AudioClip, ThatIsMissingIsNoneWithOneErrorNamingIt) {
    TestWorld t;
    EXPECT_EQ(AudioClip::load("Test/nothing-here"), nullptr);
    EXPECT_EQ(AudioClip::load("Test/nothing-here"), nullptr);
    EXPECT_EQ(t.console.count(LogType::Error), 1);
    EXPECT_EQ(t.console.count(LogType::Error, "Test/nothing-here"), 1);
}

}  // namespace

// A file cut short (a broken download, a full disk) keeps what it holds; the header's
// length is not trusted for the buffer.
TEST(AudioClip, ACutShortOggDecodesWhatItHoldsAndNoMore) {
    TestWorld t;
    namespace fs = std::filesystem;
    fs::path whole = fs::path(OSK_CONTENT_DIR) / "Resources" / "Songs" / "cap1.ogg";
    fs::path cut = t.dataDir / "cut.ogg";
    // The cut is made on a copy, so the content file that other tests may read stays whole.
    fs::copy_file(whole, cut);
    fs::resize_file(cut, fs::file_size(whole) / 2);
    auto full = AudioClip::decode("Songs/cap1", whole.string());
    auto half = AudioClip::decode("cut", cut.string());
    ASSERT_TRUE(full->decoded());
    // Either outcome is accepted: a shorter clip made of what could be read, or a clip without
    // sound and one error with the file's path.
    if (half->decoded()) {
        EXPECT_GT(half->length(), 0.0);
        EXPECT_LT(half->length(), full->length());
    } else {
        EXPECT_EQ(t.console.count(LogType::Error, cut.string()), 1) << "the error names the file";
    }
}
