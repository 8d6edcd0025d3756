/*
 * Checks that the films the volume plays exist, are real H.264/AAC films and can be made again
 * from the manifest. The needed names come from product.json and a fixed naming scheme, the
 * makeable ones from the manifest, and both sets are held against the files on disk. A small MP4
 * reader walks the file's boxes and returns the first problem it finds as text, empty for a good
 * film. Another test feeds that reader damaged files, and the last one opens a film in the
 * engine's own player.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Video/VideoPlayer.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
const fs::path kFilms = fs::path(OSK_CONTENT_DIR) / "StreamingAssets";
const fs::path kManifest = fs::path(OSK_TEST_DIR) / ".." / "tools" / "films" / "manifest.json";

// A few seconds of 1280x720 H.264 and speech are tens of kilobytes; less is a stub.
constexpr std::uintmax_t kMinFilmBytes = 20 * 1024;

nlohmann::json readJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) ADD_FAILURE() << "cannot read " << path;
    // With exceptions off, broken JSON gives a discarded value that contains no keys, so the
    // callers report a failure where a throw would end the test.
    return nlohmann::json::parse(in, nullptr, false);
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads count bytes, at most 8, with the highest first: 00 00 05 00 gives 1280. The caller makes
// sure they lie within the text. The cast keeps bytes from 0x80 up from being sign-extended.
std::uint64_t bigEndian(const std::string& bytes, size_t at, int count) {
    std::uint64_t v = 0;
    for (int i = 0; i < count; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The offset is that of the box's header, and the size includes the header.
struct Box {
    std::string type;
    size_t offset;
    size_t size;
};

// The file's top-level boxes; empty when they do not tile the file exactly (cut short, junk after the end).
std::vector<Box> topLevelBoxes(const std::string& file) {
    std::vector<Box> boxes;
    size_t at = 0;
    // A box starts with a 4-byte size and a 4-byte type. A rest of 1 to 7 bytes ends the loop and
    // is caught by the comparison with the file size below.
    while (at + 8 <= file.size()) {
        std::uint64_t size = bigEndian(file, at, 4);
        size_t header = 8;
        // Size 1 means that the real size follows the type as 8 bytes, which makes the header 16
        // bytes long. Size 0 means that the box runs to the end of the file.
        if (size == 1) {
            if (at + 16 > file.size()) return {};
            size = bigEndian(file, at + 8, 8);
            header = 16;
        } else if (size == 0) {
            size = file.size() - at;
        }
        // A size below the header's could stop the walk from advancing. The other side is compared
        // with the bytes left, because at + size could overflow with a huge 64-bit size.
        if (size < header || size > file.size() - at) return {};
        boxes.push_back({file.substr(at + 4, 4), at, static_cast<size_t>(size)});
        at += static_cast<size_t>(size);
    }
    if (at != file.size()) return {};
    return boxes;
}

// The film's length from the index's movie header; 0 when it has none.
double lengthSeconds(const std::string& moov) {
    size_t at = moov.find("mvhd");
    // The 36 bytes are the type and the 32 bytes after it, as far as the longer layout is read, so
    // both layouts stay within the text.
    if (at == std::string::npos || at + 36 > moov.size()) return 0;
    size_t body = at + 4;
    bool wide = moov[body] == 1;
    // Version 1 has 8-byte times, which move the time scale from offset 12 to 20 and the length
    // from 16 to 24. A length of 5000 at a scale of 1000 is 5 seconds.
    std::uint64_t scale = bigEndian(moov, body + (wide ? 20 : 12), 4);
    std::uint64_t length = wide ? bigEndian(moov, body + 24, 8) : bigEndian(moov, body + 16, 4);
    return scale ? double(length) / double(scale) : 0;
}

// Whether a track header gives the picture this size (its last eight bytes, 16.16 fixed point).
bool hasTrackOfSize(const std::string& moov, std::uint64_t width, std::uint64_t height) {
    // Looks at each track in turn, since a sound track has no picture size and may come first.
    for (size_t at = moov.find("tkhd"); at != std::string::npos; at = moov.find("tkhd", at + 4)) {
        if (at < 4) continue;
        size_t size = bigEndian(moov, at - 4, 4);
        size_t end = at - 4 + size;
        // The search goes by name, so the four letters may turn up in other data. A size that is
        // too small or runs past the index rules such a match out.
        if (size < 16 || end > moov.size()) continue;
        // In 16.16 fixed point 1280 is stored as 0x05000000, and the shift drops the fraction.
        if (bigEndian(moov, end - 8, 4) >> 16 == width && bigEndian(moov, end - 4, 4) >> 16 == height) return true;
    }
    return false;
}

// Why the file is not a playable-looking H.264/AAC film, or empty when it is one.
std::string filmProblem(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return "missing";
    auto bytes = fs::file_size(path, ec);
    // Tested before the file is read, so a stub is reported by its size and not by its content.
    if (ec || bytes < kMinFilmBytes) return "only " + std::to_string(bytes) + " bytes";
    std::string file = readAll(path);
    if (file.size() < 8 || file.compare(4, 4, "ftyp") != 0) return "does not start with an ftyp box";
    auto boxes = topLevelBoxes(file);
    if (boxes.empty()) return "its boxes do not add up to the file (cut short or junk)";
    const Box* moov = nullptr;
    bool mdat = false;
    // moov and mdat may come in either order, so the whole list is walked. The pointer into it
    // stays valid because the list no longer changes.
    for (const Box& b : boxes) {
        if (b.type == "moov") moov = &b;
        if (b.type == "mdat") mdat = b.size > 1024;
    }
    if (!moov) return "has no index (moov)";
    if (!mdat) return "has no media data (mdat)";
    std::string index = file.substr(moov->offset, moov->size);
    if (index.find("avc1") == std::string::npos) return "has no H.264 track";
    if (index.find("mp4a") == std::string::npos) return "has no AAC track";
    double seconds = lengthSeconds(index);
    // Leaves 0.05 s on either side, as a film's length seldom falls exactly on a full second.
    if (seconds < 2.95 || seconds > 8.05) return "lasts " + std::to_string(seconds) + " s, not 3 to 8";
    if (!hasTrackOfSize(index, 1280, 720)) return "has no 1280x720 picture";
    return {};
}

// Every film the volume plays: the action lists' films, logo and intro, each game's intro and outros.
std::set<std::string> filmsTheVolumeNeeds() {
    // A set, because an action list may name a film that the naming scheme below also yields; it
    // is then checked once.
    std::set<std::string> films = {"logo.mp4", "intro.mp4"};
    nlohmann::json product = readJson(fs::path(OSK_CONTENT_DIR) / "product.json");
    EXPECT_TRUE(product.contains("chapters")) << "product.json has no chapters";
    if (!product.contains("chapters")) return films;
    for (const auto& chapter : product["chapters"])
        for (const auto& action : chapter.value("elements", nlohmann::json::array()))
            if (action.value("type", "") == "MOVIE") films.insert(action.value("target", "") + ".mp4");
    // Game 1 of chapter 2 needs c2i1.mp4, c2o1g.mp4 and c2o1b.mp4. These names are built here and
    // not read from the product file, so a change in the number of chapters or games has to be
    // made here too.
    for (int c = 1; c <= 4; ++c)
        for (int g = 1; g <= 4; ++g) {
            std::string slot = std::to_string(c);
            std::string game = std::to_string(g);
            films.insert("c" + slot + "i" + game + ".mp4");
            films.insert("c" + slot + "o" + game + "g.mp4");
            films.insert("c" + slot + "o" + game + "b.mp4");
        }
    return films;
}

// When the manifest cannot be used the set is empty, but the failure is already recorded, so a
// test that loops over it does not pass unnoticed.
std::set<std::string> filmsOfTheManifest() {
    std::set<std::string> films;
    nlohmann::json manifest = readJson(kManifest);
    EXPECT_TRUE(manifest.is_object() && manifest.contains("films")) << kManifest << " has no films";
    if (!manifest.is_object() || !manifest.contains("films")) return films;
    for (const auto& film : manifest["films"]) films.insert(film.value("file", ""));
    return films;
}
}  // namespace

TEST(VolumeFilms, EveryFilmTheVolumePlaysIsARealH264AacFilm) {
    auto films = filmsTheVolumeNeeds();
    // 2 + 16 x 3 at least, plus the lesson films of the action lists.
    EXPECT_GE(films.size(), 50u + 16u);
    for (const auto& name : films) {
        std::string problem = filmProblem(kFilms / name);
        EXPECT_TRUE(problem.empty()) << "StreamingAssets/" << name << ": " << problem;
    }
}

// One direction only: the manifest may list more films than the volume plays.
TEST(VolumeFilms, TheManifestMakesEveryFilmTheVolumePlays) {
    auto manifest = filmsOfTheManifest();
    for (const auto& name : filmsTheVolumeNeeds())
        EXPECT_EQ(manifest.count(name), 1u) << name << " is not in tools/films/manifest.json, so it cannot be regenerated";
}

// Covers the manifest's extra films too, which the test of the needed films does not reach.
TEST(VolumeFilms, EveryFilmOfTheManifestWasMade) {
    for (const auto& name : filmsOfTheManifest())
        EXPECT_TRUE(filmProblem(kFilms / name).empty()) << name << " is in the manifest but not made: run tools/make_films.sh";
}

TEST(VolumeFilms, TheCheckRejectsACutFilmAStubAndAMissingFile) {
    EXPECT_FALSE(filmProblem(kFilms / "test" / "corrupt.mp4").empty());
    EXPECT_EQ(filmProblem(kFilms / "no-such-film.mp4"), "missing");

    fs::path dir = fs::temp_directory_path() / ("osk-films-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string good = readAll(kFilms / "logo.mp4");
    // The damaged copies below come from this film, so it has to pass first; otherwise their
    // rejection would prove nothing about the damage.
    ASSERT_TRUE(filmProblem(kFilms / "logo.mp4").empty());
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each case fails at a different point. The cut leaves the last box 100 bytes short, and the
    // added x's read as a box far larger than the 64 bytes left. The stub has 108 bytes, under the
    // minimum. The last has 20490 bytes, just over it, and so gets as far as the ftyp check.
    const std::vector<Case> cases = {
        {"cut.mp4", good.substr(0, good.size() - 100)},
        {"junk-after.mp4", good + std::string(64, 'x')},
        {"stub.mp4", good.substr(0, 8) + std::string(100, '\0')},
        {"not-mp4.mp4", std::string(kMinFilmBytes + 10, 'a')},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        EXPECT_FALSE(filmProblem(dir / c.name).empty()) << c.name;
    }
    fs::remove_all(dir);
}

TEST(VolumeFilms, TheFilmPlayerOpensAVolumeFilmWithItsPictureAndSound) {
    TestWorld t;
    auto& player = t.world.createObject("Screen").addComponent<engine::VideoPlayer>();
    bool ready = false;
    player.readyToPlay.add([&] { ready = true; });
    player.openMedia("c1i1.mp4");
    // Waits for the signal and for a first picture, since the size checks below read the frame.
    ASSERT_TRUE(t.stepUntilWithin([&] { return ready && !player.frame().empty(); }, 10));
    EXPECT_EQ(player.frame().width, 1280);
    EXPECT_EQ(player.frame().height, 720);
    EXPECT_TRUE(player.hasSound());
    EXPECT_GE(player.duration(), 3.0);
    EXPECT_LE(player.duration(), 8.0);
    // Opening the film must not log an error either, even if it plays.
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0);
}
