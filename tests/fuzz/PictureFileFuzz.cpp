// Fuzzes our glue over the picture decoder: the input as a picture file of the content
// (PNG, JPEG and whatever else the decoder recognises), loaded as a sprite's picture is.
// Nothing is caught: a picture that cannot be read gives a logged error and no sprite.
#include <cstdint>

#include "engine/Render/Sprite.h"
#include "tests/fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzContent::get().write("Resources/Pictures/Fuzz.png", data, size);
    (void)engine::Sprite::load("Pictures/Fuzz");
    return 0;
}
