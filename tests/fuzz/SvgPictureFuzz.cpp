// Fuzzes our glue over the SVG renderer: the input as an SVG picture of the content,
// drawn at its own size as a sprite's picture is. Nothing is caught: a picture that
// cannot be drawn gives a logged error and no sprite.
#include <cstdint>

#include "engine/Render/Sprite.h"
#include "tests/fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzContent::get().write("Resources/Pictures/Fuzz.svg", data, size);
    (void)engine::Sprite::load("Pictures/Fuzz");
    return 0;
}
