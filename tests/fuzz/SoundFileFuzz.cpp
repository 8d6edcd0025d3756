// Fuzzes our glue over the sound file decoder: the input as a sound file of the content,
// loaded as a clip is (decoded in pieces, cut at the longest length, handed to the null
// sound device). Nothing is caught: a clip that cannot be decoded stays silent.
#include <cstdint>

#include "engine/Audio/AudioClip.h"
#include "tests/fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzContent::get().write("Resources/Sounds/Fuzz.wav", data, size);
    if (auto clip = engine::AudioClip::load("Sounds/Fuzz")) (void)clip->length();
    return 0;
}
