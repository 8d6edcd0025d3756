// The figure of each chapter and game, as docs/games.md records it, on the home screen, the
// chapter screen and the game's intro film.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Render/Sprite.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Root of the repository files read here, one level above the test directory.
const fs::path kRoot = fs::path(OSK_TEST_DIR) / "..";

// Splits one table row of the record into cells with the spaces around them cut off. Text before
// the first bar is dropped, so "| scene | figure |" gives {"scene", "figure"}. Only spaces are
// trimmed.
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string cell;
    std::getline(in, cell, '|');
    while (std::getline(in, cell, '|')) {
        size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
        // A blank cell has no first character to cut from, and substr at npos would throw, so it
        // becomes an empty string instead.
        out.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    // Blanks after the closing bar would count as one more cell. An empty last column is dropped
    // too, so a row can come back shorter than its header.
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// The "figure" column of the record's table whose first header is `key`, by that first cell.
std::map<std::string, std::string> recordedFigures(const std::string& key) {
    std::ifstream in(kRoot / "docs" / "games.md");
    std::map<std::string, std::string> figures;
    std::string line;
    int column = -1;
    while (std::getline(in, line)) {
        // A line without a leading bar ends the table. Forgetting the column here keeps rows of a
        // later table out until a header starting with `key` turns up.
        if (line.rfind("|", 0) != 0) {
            column = -1;
            continue;
        }
        auto row = cells(line);
        // Skips the rule of dashes under the header, which would otherwise be stored as a row.
        if (row.empty() || row[0].rfind("---", 0) == 0) continue;
        if (row[0] == key) {
            for (size_t i = 0; i < row.size(); ++i)
                if (row[i] == "figure") column = int(i);
        } else if (column >= 0 && size_t(column) < row.size()) {
            // A repeated first cell overwrites the earlier one, so a duplicate in the record shows
            // up as a map that is too small.
            figures[row[0]] = row[size_t(column)];
        }
    }
    return figures;
}

json readJson(const fs::path& path) {
    std::ifstream in(path);
    // Exceptions are off: a missing or malformed file gives a discarded value, which the tests can
    // check with is_discarded().
    return json::parse(in, nullptr, false);
}

// The object at a slash path among `objects` (each with "name" and "children").
const json* findObject(const json& objects, const std::string& path) {
    const json* level = &objects;
    const json* found = nullptr;
    std::stringstream in(path);
    std::string name;
    // Goes down one level for each path segment. Among siblings of the same name the last one
    // wins, and an empty path gives null. The result points into `objects`, which must outlive it.
    while (std::getline(in, name, '/')) {
        found = nullptr;
        for (const json& o : *level)
            if (o.value("name", "") == name) found = &o;
        if (!found) return nullptr;
        // A leaf has no "children", so the walk goes on over an empty array. It is static because
        // `level` still points at it in the next round.
        static const json noChildren = json::array();
        level = found->contains("children") ? &(*found)["children"] : &noChildren;
    }
    return found;
}

// Gives the sprite of the first SpriteRenderer or Image on the object. A failed lookup returns a
// bracketed message instead of stopping the test; it can't equal an "emoji:" name, so the
// comparison fails and prints the path that was missing.
std::string spriteOf(const json& scene, const std::string& path) {
    const json* o = findObject(scene["objects"], path);
    if (!o) return "(no object " + path + ")";
    for (const json& c : o->value("components", json::array()))
        if (c.value("type", "") == "SpriteRenderer" || c.value("type", "") == "Image") return c.value("fields", json::object()).value("sprite", "");
    return "(no sprite on " + path + ")";
}

// Key of a game in the record and name of its object on the home screen: scene(2, 3) is
// "cap2game3".
std::string scene(int chapter, int game) { return "cap" + std::to_string(chapter) + "game" + std::to_string(game); }

// Everything is read again for each test. The tests look figures up with operator[], so an
// unrecorded chapter or game yields an empty figure and the comparison is with a bare "emoji:".
struct VolumeFigures : ::testing::Test {
    std::map<std::string, std::string> chapters = recordedFigures("chapter");
    std::map<std::string, std::string> games = recordedFigures("scene");
    json home = readJson(kRoot / "content" / "scenes" / "Interface.json");
    json chapterScreen = readJson(kRoot / "content" / "scenes" / "Interface_Capitol.json");
    json films = readJson(kRoot / "tools" / "films" / "manifest.json");
};
}  // namespace

TEST_F(VolumeFigures, TheRecordGivesEveryChapterAndGameItsOwnFigure) {
    ASSERT_EQ(chapters.size(), 4u);
    ASSERT_EQ(games.size(), 16u);
    std::set<std::string> seen;
    // The world's console records what the sprite loads below log, so it has to exist before they
    // run.
    TestWorld t;
    // Chapters and games go through one shared set, so a chapter may not use a game's figure
    // either.
    auto check = [&](const std::string& who, const std::string& figure) {
        EXPECT_FALSE(figure.empty()) << who;
        EXPECT_TRUE(seen.insert(figure).second) << who << " shares its figure " << figure;
        EXPECT_NE(engine::Sprite::load("emoji:" + figure), nullptr) << who << " " << figure;
    };
    for (auto& [chapter, figure] : chapters) check("chapter " + chapter, figure);
    for (auto& [game, figure] : games) check(game, figure);
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0);
}

TEST_F(VolumeFigures, TheHomeScreenShowsTheRecordedFigures) {
    ASSERT_FALSE(home.is_discarded());
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(spriteOf(home, "cap" + std::to_string(c) + "/Figure"), "emoji:" + chapters[std::to_string(c)]);
        for (int g = 1; g <= 4; ++g)
            EXPECT_EQ(spriteOf(home, scene(c, g) + "/Figure"), "emoji:" + games[scene(c, g)]) << scene(c, g);
    }
}

TEST_F(VolumeFigures, TheContentsPanelShowsTheRecordedFigures) {
    for (int c = 1; c <= 4; ++c) {
        std::string row = "CuprinsCanvas/Panel/Chapters/Chapter" + std::to_string(c) + "/";
        EXPECT_EQ(spriteOf(home, row + "Chapter/Figure"), "emoji:" + chapters[std::to_string(c)]) << row;
        // On this panel the games are named within their chapter's row, so chapter 2's third game
        // is Chapter2/Game3 while its record key stays cap2game3.
        for (int g = 1; g <= 4; ++g)
            EXPECT_EQ(spriteOf(home, row + "Game" + std::to_string(g) + "/Figure"), "emoji:" + games[scene(c, g)]) << scene(c, g);
    }
}

TEST_F(VolumeFigures, TheChapterScreenShowsTheChapterFigureAndEachGameFigure) {
    ASSERT_FALSE(chapterScreen.is_discarded());
    for (int c = 1; c <= 4; ++c) {
        std::string cap = "Chapters/Cap" + std::to_string(c);
        EXPECT_EQ(spriteOf(chapterScreen, cap + "/Emblem"), "emoji:" + chapters[std::to_string(c)]);
        // Elements alternate lesson, game, lesson, game …
        for (int g = 1; g <= 4; ++g)
            EXPECT_EQ(spriteOf(chapterScreen, cap + "/" + std::to_string(2 * g) + "/Figure"), "emoji:" + games[scene(c, g)])
                << scene(c, g);
    }
}

TEST_F(VolumeFigures, EveryGameIntroFilmShowsTheGameFigure) {
    ASSERT_FALSE(films.is_discarded());
    for (int c = 1; c <= 4; ++c)
        for (int g = 1; g <= 4; ++g) {
            std::string file = "c" + std::to_string(c) + "i" + std::to_string(g) + ".mp4";
            // The manifest lists a figure either as a plain string or as an object with a "glyph".
            // These are bare characters without the "emoji:" prefix, so they are compared with the
            // record directly. A film missing from the manifest leaves the list empty and fails
            // below.
            std::vector<std::string> glyphs;
            for (const json& film : films["films"])
                if (film.value("file", "") == file)
                    for (const json& f : film["figures"]) glyphs.push_back(f.is_string() ? f.get<std::string>() : f.value("glyph", ""));
            EXPECT_NE(std::find(glyphs.begin(), glyphs.end(), games[scene(c, g)]), glyphs.end())
                << file << " does not show " << games[scene(c, g)];
        }
}

TEST_F(VolumeFigures, NoTwoPlacesOfAChapterScreenShareAFigure) {
    ASSERT_FALSE(chapterScreen.is_discarded());
    for (int c = 1; c <= 4; ++c) {
        std::string cap = "Chapters/Cap" + std::to_string(c);
        // The emblem goes in first, then the eight elements, so nine figures must differ. This
        // takes in the lessons' figures, which the comparison with the record leaves out.
        std::set<std::string> seen{spriteOf(chapterScreen, cap + "/Emblem")};
        for (int element = 1; element <= 8; ++element) {
            std::string figure = spriteOf(chapterScreen, cap + "/" + std::to_string(element) + "/Figure");
            EXPECT_TRUE(seen.insert(figure).second) << cap << " element " << element << " repeats " << figure;
        }
    }
}
