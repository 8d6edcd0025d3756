#include <gtest/gtest.h>

#include "engine/Platform/Application.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Physics/Collider2D.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/CapButton.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/MainInterface.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/VadIza_CapButton.h"
#include "tests/framework/Interface/Loading/StillSettings.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface;
using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;

namespace {
class IntroSeen : public StillSettings {
public:
    bool playedIntro() const override { return true; }
};

struct VolumeScenes : ::testing::Test {
    IntroSeen settings;
    TestWorld t;
    VolumeScenes() {
        Navigation::Navigator::resetInstance();
        Events::NavigationEventSystem::reset();
        MainInterface::settingsSource = [this] { return &settings; };
    }
    ~VolumeScenes() override {
        MainInterface::settingsSource = [] { return nullptr; };
        Navigation::Navigator::resetInstance();
        Events::NavigationEventSystem::reset();
    }
    int problems() const { return t.console.count(engine::LogType::Error) + t.console.count(engine::LogType::Warning); }
};
}  // namespace

TEST_F(VolumeScenes, TheHomeScreenHasEveryButtonBigEnoughAndLoadsCleanly) {
    t.loadScene("Interface");
    t.step(2);
    EXPECT_EQ(problems(), 0);
    std::vector<std::string> names{"intro", "cap1", "cap2", "cap3", "cap4", "cuprins", "settings", "close", "site"};
    for (int c = 1; c <= 4; ++c)
        for (int g = 1; g <= 4; ++g) names.push_back("cap" + std::to_string(c) + "game" + std::to_string(g));
    for (const std::string& name : names) {
        engine::GameObject* button = t.find(name);
        ASSERT_NE(button, nullptr) << name;
        auto* collider = button->getComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr) << name;
        // 100 pixels to a unit at 1080 lines: a child's finger needs 150.
        engine::Vector3 box = collider->bounds().size();
        EXPECT_GE(box.x * 100, 150) << name;
        EXPECT_GE(box.y * 100, 150) << name;
    }
    EXPECT_EQ(t.find("folder"), nullptr) << "the folder button hides itself";
}

TEST_F(VolumeScenes, EveryGamePlaceholderSaysSoAndItsCloseButtonGoesHome) {
    for (int c = 1; c <= 4; ++c)
        for (int g = 1; g <= 4; ++g) {
            std::string name = "cap" + std::to_string(c) + "game" + std::to_string(g);
            t.loadScene(name);
            t.step();
            ASSERT_NE(t.find("Label/Title"), nullptr) << name;
            t.find("Interface")->getComponent<MouseEventSystem>()->dispatchMouse(MouseEventType::CLICK);
            EXPECT_EQ(t.world.activeScene().name(), "Interface") << name;
        }
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0);
}
