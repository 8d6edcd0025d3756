/*
 * Loads the Start scene and follows the start-up through the console until the video player scene
 * is requested. It then checks the film request left in MovieConfig and the chapters registered on
 * the way.
 */
#include "framework/Interface/Startup/GlobalInit.h"

#include <gtest/gtest.h>

#include "framework/Common/Platform/PlatformServices.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Startup/MainThreadTracker.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Startup/ServicesInit.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface;
using engine::LogType;

TEST(GlobalInit, StartUpRunsInOrderAndAsksForTheLogoFilm) {
    TestWorld t;
    t.loadScene("Start");
    // The platform services come up on a worker thread.
    ASSERT_TRUE(t.stepUntilWithin([&] { return t.console.contains("Loading:VideoPlayer"); }, 20));
    std::vector<std::string> order = {"VERSION:", "Services init complete: True", "Client has right version.",
                                      "Loading:VideoPlayer"};
    auto lines = t.console.lines();
    // The position carries over from one text to the next, so a message that appears only before
    // its predecessor counts as missing. Other lines may stand in between.
    size_t at = 0;
    for (auto& want : order) {
        while (at < lines.size() && lines[at].text.find(want) == std::string::npos) ++at;
        EXPECT_LT(at, lines.size()) << want << " missing or out of order";
    }
    auto logo = Video::MovieConfig::Consume();
    // An assertion that stops the test, because the next lines dereference the request.
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->targetMovie, "logo.mp4");
    EXPECT_EQ(logo->type, Video::MovieConfig::MovieType::FORCED_TEMP_FILE);
    EXPECT_FALSE(logo->skipable);
    EXPECT_EQ(InterfacePlayList::ActionList::chapters().size(), 4u);
}
