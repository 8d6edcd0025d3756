/*
 * Checks that a component can hold rows of ObjectSequence references, each row a
 * MultiDimensionalSpriteArray, and that scene loading fills them in. A small test component
 * exposes such rows to the loader, and the scene names the sequences by their objects.
 */
#include "framework/Visual/MultiDimensionalSpriteArray.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Visual;

namespace {
// A board of sequences as scene data: rows of rows.
struct Board : engine::Component {
    std::vector<MultiDimensionalSpriteArray> rows;
    // The loader matches fields by this text, so it must equal the key used in the scene below.
    static void reflect(engine::Fields<Board>& f) { f.field("rows", &Board::rows); }
};
// Registers the type during static initialisation, before the test loads its scene. Nothing reads
// the variable; it exists to run the call.
[[maybe_unused]] const bool registered = engine::ComponentRegistry::instance().add<Board>("TestSpriteBoard");
}  // namespace

TEST(MultiDimensionalSpriteArray, HoldsRowsOfSequencesInSceneData) {
    TestWorld t;
    t.loadSceneText(R"({"objects": [
        {"name": "A", "components": [{"type": "ObjectSequence"}]},
        {"name": "B", "components": [{"type": "ObjectSequence"}]},
        {"name": "Board", "components": [{"type": "TestSpriteBoard", "fields": {"rows": [
            {"elements": ["A", "B"]}, {"elements": ["B"]}]}}]}]})");
    auto& board = *t.find("Board")->getComponent<Board>();
    ASSERT_EQ(board.rows.size(), 2u);
    EXPECT_EQ(board.rows[0].Length(), 2);
    EXPECT_EQ(board.rows[1].Length(), 1);
    EXPECT_EQ(board.rows[0][1].get(), t.find("B")->getComponent<ObjectSequence>());
    // Both rows name B and must end up with the same component, not a copy for each row.
    EXPECT_EQ(board.rows[1][0].get(), board.rows[0][1].get());
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0);
}
