/*
 * Checks that the Start scene begins a connectivity check unless OfflineVideoStorage is on. The
 * helper steps the scene until the video player loads, then looks for the line the checker logs
 * when it starts.
 */
#include <gtest/gtest.h>

#include "framework/Data/Connectivity/ConnectivityChecker.h"
#include "framework/Data/SaveDataManager.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "tests/support/TestWorld.h"

using OskUtils::Data::SaveDataManager;
using OskUtils::Data::Connectivity::ConnectivityChecker;
using OskUtils::Data::Connectivity::ConnectivityStatus;

namespace {
// The volume's first scene, up to the logo film; whether the check was started.
bool startUpChecks(bool offlineVideoStorage) {
    TestWorld t;
    // Set before the scene loads, since its start-up depends on the value.
    SaveDataManager::getInstance().OfflineVideoStorage(offlineVideoStorage);
    t.loadScene("Start");
    EXPECT_TRUE(t.stepUntilWithin([&] { return t.console.contains("Loading:VideoPlayer"); }, 20));
    bool checked = t.console.contains("ConnectivityChecker complete, status: CHECKING");
    // The setting lives in one shared instance and would carry over into later tests.
    SaveDataManager::getInstance().OfflineVideoStorage(false);
    return checked;
}
}  // namespace

TEST(StartUpConnectivityCheck, StartsUnlessFilmsAreStoredOnTheDevice) {
    EXPECT_TRUE(startUpChecks(false));
    EXPECT_FALSE(startUpChecks(true));
    ConnectivityChecker::setStatus(ConnectivityStatus::NOT_CHECKED);
}
