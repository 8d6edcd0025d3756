/*
 * Feeds generated atlas files with different grid fields to the sprite atlas loader and checks the
 * sprites, cell rectangles and error lines that come out. The fixture makes a temporary content
 * folder, copies the strip picture into it and points Resources there; load() then writes one JSON
 * file and loads it by its resource path. A refused grid must leave the separately listed sprite
 * usable.
 */
#include "engine/Render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Resources/Resources.h"
#include "tests/engine/Render/RenderFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A content folder of its own with the strip picture (200×50) and one atlas file per case.
class SpriteAtlasGrid : public RenderFixture {
protected:
    SpriteAtlasGrid() {
        // mkdtemp replaces the X characters in place, so it needs a writable string and not a
        // literal.
        std::string pattern = (fs::temp_directory_path() / "osk-atlas-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::create_directories(root / "Resources" / "Atlas");
        fs::copy_file(OSK_TEST_DIR "/engine/Render/content/Resources/Atlas/strip.png", root / "Resources" / "Atlas" / "strip.png");
        Resources::setContentRoot(root);
    }
    ~SpriteAtlasGrid() override {
        // Resources is static and outlives the fixture, so its contents are dropped before the
        // folder goes.
        Resources::unloadAll();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::shared_ptr<SpriteAtlas> load(const std::string& name, const nlohmann::json& grid) {
        nlohmann::json atlas = {{"texture", "Atlas/strip.png"}, {"sprites", {{{"name", "red"}, {"rect", {0, 0, 50, 50}}}}}};
        atlas["grid"] = grid;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the loader reads it.
        std::ofstream(root / "Resources" / "Atlas" / (name + ".json")) << atlas.dump();
        return SpriteAtlas::load("Atlas/" + name);
    }
    fs::path root;
};
}  // namespace

// A grid whose numbers are of another type used to throw out of the loader (and out of the
// scene that asked for the atlas).
TEST_F(SpriteAtlasGrid, AGridWithoutSaneWholeNumbersIsNamedAndTheRestOfTheAtlasLoads) {
    const nlohmann::json grids[] = {
        {{"columns", "4"}, {"rows", 1}},   {{"columns", 4}, {"rows", 1.5}},  {{"columns", 4}, {"rows", nullptr}},
        {{"columns", 0}, {"rows", 1}},     {{"columns", -2}, {"rows", 1}},   {{"columns", 4097}, {"rows", 1}},
        {{"columns", true}, {"rows", 1}},  {{"rows", 1}},                    "4x1",
        nlohmann::json::array({4, 1}),
    };
    int n = 0;
    for (const nlohmann::json& grid : grids) {
        // A name of its own per case keeps an atlas loaded earlier from being returned, and lets
        // the error line be matched to its file.
        std::string name = "grid" + std::to_string(n++);
        t.console.clear();
        std::shared_ptr<SpriteAtlas> atlas;
        ASSERT_NO_THROW(atlas = load(name, grid)) << grid;
        ASSERT_TRUE(atlas) << grid;
        EXPECT_EQ(atlas->spriteCount(), 1u) << grid;
        EXPECT_TRUE(atlas->getSprite("red")) << grid;
        EXPECT_EQ(t.console.count(LogType::Error, "Resources/Atlas/" + name +
                                                      ".json: field 'grid': needs whole numbers 'columns' and 'rows' above 0"),
                  1)
            << grid;
    }
}

TEST_F(SpriteAtlasGrid, APrefixThatIsNotATextIsNamedAndTheFileNameIsUsed) {
    auto atlas = load("cells", {{"columns", 4}, {"rows", 1}, {"prefix", 7}});
    ASSERT_TRUE(atlas);
    EXPECT_EQ(t.console.count(LogType::Error, "Resources/Atlas/cells.json: field 'grid.prefix': must be a text"), 1);
    // Four cells plus the listed 'red' make 5. Cells are numbered from 0 and are 200 / 4 = 50
    // pixels wide, so number 3 starts at 3 * 50 = 150.
    EXPECT_EQ(atlas->spriteCount(), 5u);
    ASSERT_TRUE(atlas->getSprite("cells_3"));
    EXPECT_FLOAT_EQ(atlas->getSprite("cells_3")->rect().x, 150.f);
}

TEST_F(SpriteAtlasGrid, AGoodGridCutsThePictureIntoNamedCells) {
    auto atlas = load("good", {{"columns", 2}, {"rows", 1}, {"prefix", "half"}});
    ASSERT_TRUE(atlas);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    ASSERT_TRUE(atlas->getSprite("half1"));
    EXPECT_FLOAT_EQ(atlas->getSprite("half1")->rect().x, 100.f);
    EXPECT_FLOAT_EQ(atlas->getSprite("half1")->rect().width, 100.f);
}
