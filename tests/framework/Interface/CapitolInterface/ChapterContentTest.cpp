// The volume's own chapter screen and difficulty screen, on the real product file.
#include <gtest/gtest.h>

#include "engine/Physics/CircleCollider2D.h"
#include "engine/Render/Camera.h"
#include "framework/Interface/CapitolInterface/CapitolInterface.h"
#include "framework/Interface/DifficultySelector/DificultySelector.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Startup/ProductConfig.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface;
using namespace OskUtils::Interface::InterfacePlayList;
using Screen = OskUtils::Interface::CapitolInterface::CapitolInterface;
using engine::LogType;

namespace {
struct VolumeChapters : ::testing::Test {
    TestWorld t;
    VolumeChapters() {
        engine::GameObject& go = t.world.createObject("CONFIG");
        // The component is added while the lifecycle is held back and starts when it is resumed
        // for this object. The chapters have to be in the static ActionList from then on, since
        // the tests read them without running a frame first.
        t.world.suspendLifecycle();
        go.addComponent<ProductConfig>();
        t.world.resumeLifecycle({&go});
    }
};
}  // namespace

TEST_F(VolumeChapters, EveryChapterShowsAnElementForEachOfItsVisibleActions) {
    ASSERT_EQ(ActionList::chapters().size(), 4u);
    for (int c = 0; c < 4; ++c) {
        ActionList::currentChapterIndex = c;
        // Puts the cursor back to the start before the scene loads; the check for element "1" at
        // the end of the round relies on it.
        ActionList::chapters()[size_t(c)].Reset();
        t.loadScene("Interface_Capitol");
        Screen* s = t.world.findObjectOfType<Screen>();
        t.step();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->currentCapitolElements().size(), 8u) << "chapter " << c + 1;
        for (const InterfaceAction& a : ActionList::chapters()[size_t(c)].actions) {
            auto identity = a.parseName();
            // Actions without a type and number, such as hidden films, have no element to look
            // for.
            if (!identity) continue;
            bool shown = false;
            // Looks from the actions to the elements only, so an element without an action would
            // go unnoticed here; the count of 8 is the only check on that side.
            for (auto* e : s->currentCapitolElements()) shown = shown || e->isSameElementMetadata(*identity);
            EXPECT_TRUE(shown) << a.ToString();
        }
        // Must hold before the next line dereferences the marked element.
        ASSERT_NE(s->ActiveELement(), nullptr) << "chapter " << c + 1;
        EXPECT_EQ(s->ActiveELement()->gameObject().name(), "1");
    }
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
}

TEST_F(VolumeChapters, ButtonsAreBigEnoughForSmallFingers) {
    ActionList::currentChapterIndex = 1;
    t.loadScene("Interface_Capitol");
    t.step();
    for (const char* name : {"Play", "Back"}) {
        auto* circle = t.find(name)->getComponent<engine::CircleCollider2D>();
        // Stops before the radius is read, since a button without a circle would give null.
        ASSERT_NE(circle, nullptr) << name;
        // The radius is in world units at 100 pixels each, so 150 pixels across needs a radius of
        // at least 0.75. The object's scale is not counted.
        EXPECT_GE(circle->radius * 2 * 100, 150) << name;
    }
    t.loadScene("DifficultySelector");
    t.step();
    // The factor 200 is the same sum in one step: twice the radius, times 100 pixels.
    for (const char* name : {"Medie", "Mare"}) EXPECT_GE(t.find(name)->getComponent<engine::CircleCollider2D>()->radius * 200, 150) << name;
    EXPECT_NE(t.world.findObjectOfType<DifficultySelector::DificultySelector>(), nullptr);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(VolumeChapters, TheDifficultyScreenGoesBackByItsButtonOrEscapeToWhereTheChildCameFrom) {
    struct Case {
        const char* how;
        int chapter;
        const char* expected;
    };
    // The way back depends on the selected chapter: with index 1 it leads to the chapter screen,
    // and with -1 there is no chapter to return to, so it leads home. Escape is tried for the
    // first case only.
    for (const Case& c : {Case{"button", 1, "Interface_Capitol"}, Case{"Escape", 1, "Interface_Capitol"},
                          Case{"button", -1, "Interface"}}) {
        SCOPED_TRACE(std::string(c.how) + " from chapter " + std::to_string(c.chapter));
        ActionList::currentChapterIndex = c.chapter;
        t.loadScene("DifficultySelector");
        t.step();
        auto* back = t.find("Back")->getComponent<engine::CircleCollider2D>();
        ASSERT_NE(back, nullptr);
        EXPECT_GE(back->radius * 200, 150);
        if (std::string(c.how) == "button") {
            // Asks the scene's camera for the pixel position, so the tap still lands if the view
            // or the button's place changes.
            engine::Vector3 p = engine::Camera::main()->worldToScreenPoint(t.find("Back")->transform().position());
            t.tap({p.x, p.y});
        } else {
            t.pressKey(engine::KeyCode::Escape);
        }
        // Leaves a few frames for the scene change before the active scene is read.
        t.step(3);
        EXPECT_EQ(t.world.activeScene().name(), c.expected);
    }
}
