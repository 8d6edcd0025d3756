// Fuzzes the volume's small tables, read as the drawing and the sound read them. The
// first byte picks the table the rest is: 0 the sorting layers (sortingLayers.json),
// 1 the shaders (shaders.json), 2 an audio mixer group (a Resources/ file). Nothing is
// caught: the readers report bad data and fall back.
#include <cstdint>

#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Render/Material.h"
#include "engine/Render/SortingLayer.h"
#include "tests/fuzz/FuzzContent.h"

namespace {
void readSortingLayers() {
    engine::SortingLayer::reload();
    for (const std::string& name : engine::SortingLayer::layers()) (void)engine::SortingLayer::drawIndex(name);
    (void)engine::SortingLayer::drawIndex("Default");
    (void)engine::SortingLayer::drawIndex("Interface");
}

void readShaders() {
    for (const char* name : {"Sprites/Default", "Sprites/OSKGrayScale", "UI/Default", ""})
        if (auto material = engine::Material::load(name)) (void)material->grayAmount();
}

void readMixerGroup() {
    if (auto group = engine::AudioMixerGroup::load("Audio/Fuzz")) {
        (void)group->name();
        (void)group->volume();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::FuzzContent& content = fuzz::FuzzContent::get();
    switch (data[0] % 3) {
        case 0:
            content.write("sortingLayers.json", data + 1, size - 1);
            readSortingLayers();
            break;
        case 1:
            content.write("shaders.json", data + 1, size - 1);
            readShaders();
            break;
        default:
            content.write("Resources/Audio/Fuzz.json", data + 1, size - 1);
            readMixerGroup();
            break;
    }
    return 0;
}
