// Fuzzes the magazine's page metadata: the text as a page's file of the content, read by
// the area manager as a page turn does and, when it gives areas, made into clickable
// areas. Nothing is caught: the page loader does not catch either.
#include <cstdint>

#include "engine/Core/World.h"
#include "framework/Interface/VirtualRevista/Areas/DefaultAreaManager.h"
#include "tests/fuzz/FuzzContent.h"

using OskUtils::Interface::VirtualRevista::DefaultAreaManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzContent::get().write("Resources/revista/metadata/Page2.json", data, size);
    engine::World world;
    auto& manager = world.createObject("Areas").addComponent<DefaultAreaManager>();
    manager.JsonPath = "revista/metadata";
    if (auto areas = manager.LoadPageMetadata(3)) (void)manager.CreatePageAreas(*areas);
    world.step();  // the areas' first frame, and the cleared page's destroys
    return 0;
}
