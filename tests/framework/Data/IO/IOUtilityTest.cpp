/*
 * Exercises the temp-file helpers on a real data folder: choosing a name, writing bytes and
 * streams, measuring free space, cleaning up, and extracting a streaming asset. Extraction is a
 * routine started on a component. It copies on its own thread and reports through a callback, so
 * the tests step the world until a result arrives. The content root and the asset timeout are
 * static settings shared by all tests, which is why tests that change them set them back at the
 * end.
 */
#include "framework/Data/IO/IOUtility.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "engine/Core/GameObject.h"
#include "engine/Resources/Resources.h"
#include "framework/Common/Exceptions.h"
#include "framework/Data/IO/IOException.h"
#include "framework/Data/IO/FileAccess.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Data::IO;
using engine::LogType;
namespace fs = std::filesystem;

namespace {

class IOUtilityTest : public ::testing::Test {
protected:
    TestWorld t;
    std::string folder() const { return IOUtility::GetTempFolder(); }
    // A folder with something in it cannot be deleted like a file.
    void block(const std::string& name) { fs::create_directories(t.dataDir / name / "inside"); }
};

// An empty component that gives the extraction routines an object to run on.
class RoutineHost : public engine::Component {};

// The copy runs on a thread of its own: frames go on while it works.
template <class T>
bool stepUntilDoneIn(TestWorld& t, const std::optional<T>& result) {
    // With a sleep of 1 ms per frame, the 5000 rounds wait at least five seconds before giving up,
    // so a copy that never reports fails the test instead of hanging it.
    for (int i = 0; i < 5000 && !result; ++i) {
        t.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return result.has_value();
}

}  // namespace

TEST_F(IOUtilityTest, TheTempFolderIsTheDataFolderWithATrailingSlash) {
    EXPECT_EQ(folder(), t.dataDir.string() + "/");
}

TEST_F(IOUtilityTest, TheFirstTempFileIsOskTmpWithTheExtension) {
    EXPECT_EQ(IOUtility::GetTempFile("mp4"), folder() + "osk_tmp.mp4");
    // Leading dots of the extension are dropped, both of them here, so the name never gets a
    // double dot.
    EXPECT_EQ(IOUtility::GetTempFile("..mp4"), folder() + "osk_tmp.mp4");
}

TEST_F(IOUtilityTest, AnOldTempFileIsDeletedAndItsNameUsedAgain) {
    std::ofstream(t.dataDir / "osk_tmp.mp4") << "old";
    EXPECT_EQ(IOUtility::GetTempFile("mp4"), folder() + "osk_tmp.mp4");
    // GetTempFile hands out a name and creates no file, so the old one is simply gone afterwards.
    EXPECT_FALSE(fs::exists(t.dataDir / "osk_tmp.mp4"));
}

TEST_F(IOUtilityTest, AnOldTempFileThatCannotBeDeletedMovesOnToNumberedNames) {
    block("osk_tmp.mp4");
    EXPECT_EQ(IOUtility::GetTempFile("mp4"), folder() + "osk_tmp0+.mp4");
    block("osk_tmp0+.mp4");
    EXPECT_EQ(IOUtility::GetTempFile("mp4"), folder() + "osk_tmp1+.mp4");
    // Each call starts again from the plain name. The first call fails on one blocked name and the
    // second on two, which makes three errors.
    EXPECT_EQ(t.console.count(LogType::Error, "Could not delete old temp...."), 3);
}

TEST_F(IOUtilityTest, GivesUpAfterFiftyNamesThatCannotBeFreed) {
    block("osk_tmp.mp4");
    // The plain name and the numbers 0 to 48 make fifty blocked names.
    for (int i = 0; i < 49; ++i) block("osk_tmp" + std::to_string(i) + "+.mp4");
    EXPECT_EQ(IOUtility::GetTempFile("mp4"), std::nullopt);
    EXPECT_THROW(IOUtility::WriteToTempFile(std::vector<uint8_t>{1, 2, 3}, "mp4"), IOException);
}

TEST_F(IOUtilityTest, WritesBytesAndStreamsToTempFiles) {
    std::string path = IOUtility::WriteToTempFile(std::vector<uint8_t>{'a', 'b', 'c'}, "bin");
    EXPECT_EQ(FileAccess::readAll(path), "abc");
    // Three full blocks and 17 bytes more make the copy loop end on a partly filled block.
    std::string big(3 * IOUtility::COPY_BLOCK + 17, 'x');
    std::istringstream source(big);
    source.seekg(5);  // the whole stream is copied whatever its position
    // The size passed here is 0 although the stream is longer: it does not limit how much is
    // copied.
    std::string streamed = IOUtility::WriteToTempFile(&source, 0, "dat");
    EXPECT_EQ(FileAccess::readAll(streamed), big);
}

TEST_F(IOUtilityTest, AMissingSourceIsAnArgumentError) {
    try {
        IOUtility::WriteToTempFile(nullptr, 10, "mp4");
        FAIL();
    } catch (const OskUtils::Common::ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "source");
    }
}

TEST_F(IOUtilityTest, MoreThanTheFreeSpaceIsRefused) {
    std::istringstream source("tiny");
    try {
        // The stream holds four bytes, so it is the requested size, far beyond any real disk, that
        // causes the refusal.
        IOUtility::WriteToTempFile(&source, std::numeric_limits<int64_t>::max() - 1, "mp4");
        FAIL();
    } catch (const IOException& e) {
        EXPECT_STREQ(e.what(), "Not enough space on device!");
    }
}

TEST_F(IOUtilityTest, ReportsTheFreeSpaceOrTheLargestValue) {
    int64_t space = IOUtility::GetAvailableSpace(t.dataDir.string());
    EXPECT_GT(space, 0);
    EXPECT_LT(space, std::numeric_limits<int64_t>::max());
    // Free space that cannot be determined reads as the largest value and logs one error. The
    // successful query above logs none, hence the count of 1.
    EXPECT_EQ(IOUtility::GetAvailableSpace((t.dataDir / "missing").string()), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(t.console.count(LogType::Error, "StatFs failed: "), 1);
}

TEST_F(IOUtilityTest, CleansOnlyTheTempFilesOfTheDataFolder) {
    for (const char* name : {"osk_tmp.mp4", "osk_tmp3+.mp4", "settings.sav", "osk_tmpnodot"})
        std::ofstream(t.dataDir / name) << "x";
    // With false the call still returns true but leaves the files alone; deletion happens with
    // true.
    EXPECT_TRUE(IOUtility::CleanTempFiles(false));
    EXPECT_TRUE(fs::exists(t.dataDir / "osk_tmp.mp4"));
    EXPECT_TRUE(IOUtility::CleanTempFiles(true));
    EXPECT_FALSE(fs::exists(t.dataDir / "osk_tmp.mp4"));
    EXPECT_FALSE(fs::exists(t.dataDir / "osk_tmp3+.mp4"));
    EXPECT_TRUE(fs::exists(t.dataDir / "settings.sav"));
    // The prefix alone does not make a temp file: this name has no dot after it, so it is kept.
    EXPECT_TRUE(fs::exists(t.dataDir / "osk_tmpnodot"));
}

TEST_F(IOUtilityTest, ExtractsAStreamingAssetToATempFile) {
    fs::path content = t.dataDir / "content";
    fs::create_directories(content / "StreamingAssets");
    std::ofstream(content / "StreamingAssets" / "logo.mp4") << "film bytes";
    engine::Resources::setContentRoot(content);
    auto& host = t.world.createObject("host").addComponent<RoutineHost>();

    std::optional<StreamingAssetsLoadResult> result;
    host.startRoutine(IOUtility::GetRawFileFromStreamingAsset("logo.mp4", [&](StreamingAssetsLoadResult r) { result = r; }));
    EXPECT_TRUE(stepUntilDoneIn(t, result));
    // Stops the test here if nothing was reported, since the lines below dereference the result.
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Success);
    EXPECT_EQ(result->FileName, folder() + "osk_tmp.mp4");
    EXPECT_EQ(FileAccess::readAll(result->FileName), "film bytes");
    EXPECT_EQ(t.console.count(LogType::Log, "Extracted logo.mp4 to " + result->FileName), 1);

    // Without the reset, the old result would end the next wait before the new routine had
    // reported.
    result.reset();
    host.startRoutine(IOUtility::GetRawFileFromStreamingAsset("missing.mp4", [&](StreamingAssetsLoadResult r) { result = r; }));
    EXPECT_TRUE(stepUntilDoneIn(t, result));
    EXPECT_FALSE(result->Success);
    EXPECT_FALSE(fs::exists(folder() + "osk_tmp.mp4"));  // cleaned up after the failure

    result.reset();
    host.startRoutine(IOUtility::GetRawFileFromStreamingAsset("../secret.mp4", [&](StreamingAssetsLoadResult r) { result = r; }));
    // A path that leaves the asset folder is refused inside startRoutine itself, so the result is
    // there without a single step.
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Success);
    engine::Resources::setContentRoot(OSK_CONTENT_DIR);
}

TEST_F(IOUtilityTest, AStreamingAssetCopyIntoAReadOnlyFolderGivesTheCauseAndBothPaths) {
    fs::path content = t.dataDir / "content";
    fs::create_directories(content / "StreamingAssets");
    std::ofstream(content / "StreamingAssets" / "logo.mp4") << "film bytes";
    engine::Resources::setContentRoot(content);
    auto& host = t.world.createObject("host").addComponent<RoutineHost>();
    std::optional<StreamingAssetsLoadResult> result;
    {
        // The guard outlives the wait, so the whole copy runs against the read-only folder.
        ReadOnlyFolder readOnly(t.dataDir);
        host.startRoutine(IOUtility::GetRawFileFromStreamingAsset("logo.mp4", [&](StreamingAssetsLoadResult r) { result = r; }));
        EXPECT_TRUE(stepUntilDoneIn(t, result));
    }
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Success);
    // The message must name source, target and the system's reason, because a bare failure would
    // not tell which side was at fault.
    EXPECT_EQ(result->Error, "could not copy " + (content / "StreamingAssets" / "logo.mp4").string() + " to " + folder() +
                                 "osk_tmp.mp4: Permission denied");
    EXPECT_FALSE(fs::exists(folder() + "osk_tmp.mp4"));
    engine::Resources::setContentRoot(OSK_CONTENT_DIR);
}

namespace {
// A film far too big to copy within a frame or two: sparse, so it costs no disk.
void bigFilm(const fs::path& content) {
    fs::create_directories(content / "StreamingAssets");
    std::ofstream(content / "StreamingAssets" / "big.mp4");
    // 8 << 30 is 8 GiB. The cast comes before the shift because the value does not fit a 32-bit
    // int.
    fs::resize_file(content / "StreamingAssets" / "big.mp4", uintmax_t(8) << 30);
    // Callers must set the content root back themselves.
    engine::Resources::setContentRoot(content);
}
}  // namespace

TEST_F(IOUtilityTest, ACopyPastItsTimeLimitIsStoppedAndLeavesNoFile) {
    bigFilm(t.dataDir / "content");
    // A limit of zero seconds has passed as soon as the copy is under way.
    IOUtility::setAssetTimeout(0);
    auto& host = t.world.createObject("host").addComponent<RoutineHost>();
    std::optional<StreamingAssetsLoadResult> result;
    // Starts as true, so the check below also fails if the callback never runs.
    bool tempFileWhenReported = true;
    host.startRoutine(IOUtility::GetRawFileFromStreamingAsset("big.mp4", [&](StreamingAssetsLoadResult r) {
        result = r;
        // Looked up inside the callback, to prove that the file is already gone when the failure
        // is reported and not merely some time later.
        tempFileWhenReported = fs::exists(folder() + "osk_tmp.mp4");
    }));
    EXPECT_TRUE(stepUntilDoneIn(t, result));
    // Both shared settings are restored before the ASSERT, which may leave the test early.
    IOUtility::setAssetTimeout(IOUtility::ASSET_TIMEOUT_SECONDS);
    engine::Resources::setContentRoot(OSK_CONTENT_DIR);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Success);
    EXPECT_EQ(result->Error, "the copy to " + folder() + "osk_tmp.mp4 took longer than 0 s");
    // The copy was stopped before the clean-up: nothing writes the file again later.
    EXPECT_FALSE(tempFileWhenReported);
    EXPECT_FALSE(fs::exists(folder() + "osk_tmp.mp4"));
}

TEST_F(IOUtilityTest, StoppingTheRoutineMidCopyStopsTheCopyAndRemovesItsFile) {
    bigFilm(t.dataDir / "content");
    auto& host = t.world.createObject("host").addComponent<RoutineHost>();
    bool reported = false;
    auto copy = host.startRoutine(
        IOUtility::GetRawFileFromStreamingAsset("big.mp4", [&](StreamingAssetsLoadResult) { reported = true; }));
    // One frame passes while the copy is under way, and 8 GiB is too much to finish in it.
    t.step();
    host.stopRoutine(copy);
    engine::Resources::setContentRoot(OSK_CONTENT_DIR);
    // Stopping joined the copy's thread, which removed what it had written.
    EXPECT_FALSE(reported);
    EXPECT_FALSE(fs::exists(folder() + "osk_tmp.mp4"));
}
