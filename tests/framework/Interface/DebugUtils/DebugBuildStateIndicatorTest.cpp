/*
 * Checks the two jobs of the debug indicator: the first one in the process sets up the settings
 * and passes the stored volumes to the sound layers, and later ones just colour their sprite by
 * the last game's result. Both depend on static state, firstConstruct and lastState, which has to
 * be right before an indicator is added. The volumes must be stored by then too.
 */
#include "framework/Interface/DebugUtils/DebugBuildStateIndicator.h"

#include <gtest/gtest.h>

#include "engine/Render/SpriteRenderer.h"
#include "framework/Data/SaveDataManager.h"
#include "framework/Data/SettingsFactory.h"
#include "framework/Interface/DebugUtils/DebugBuildGameEndState.h"
#include "framework/Sound/SoundLayer.h"
#include "framework/Sound/SoundManager.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface::DebugUtils;
using OskUtils::Data::SaveDataManager;
using OskUtils::Data::SettingsFactory;
using OskUtils::Sound::SoundManager;

namespace {
struct Indicators : ::testing::Test {
    TestWorld t;
    engine::SpriteRenderer& addIndicator(const std::string& name) {
        engine::GameObject& go = t.world.createObject(name);
        auto& sprite = go.addComponent<engine::SpriteRenderer>();
        // The sprite is wired in before the step, because the colouring happens in the frame that
        // follows.
        go.addComponent<DebugBuildStateIndicator>().sRenderer = &sprite;
        t.step();
        return sprite;
    }
};
}  // namespace

TEST_F(Indicators, OnlyTheFirstOfTheProcessSetsTheSettingsAndTheStoredVolumesInOrder) {
    SaveDataManager& stored = SaveDataManager::getInstance();
    // Three different values, so that a volume sent to the wrong layer shows up.
    stored.backgroundVolume(0.2f);
    stored.sfxVolume(0.3f);
    stored.voiceVolume(0.4f);
    auto sounds = SoundManager::getInstance();
    std::vector<std::string> order;
    // Each handler notes its layer's name, copied because the loop variable changes, so the list
    // records the order in which the volumes are set.
    for (const char* name : {SoundManager::BACKGROUND, SoundManager::SFX, SoundManager::VOICE})
        sounds->getLayerByName(name)->VolumeChangedEvent.add([&order, name](float) { order.push_back(name); });

    addIndicator("First");
    EXPECT_FALSE(DebugBuildStateIndicator::firstConstruct);
    EXPECT_EQ(SettingsFactory::Settings(), &stored);
    EXPECT_EQ(order, (std::vector<std::string>{"BACKGROUND", "SFX", "VOICE"}));
    EXPECT_FLOAT_EQ(sounds->getLayerByName("BACKGROUND")->Volume(), 0.2f);
    EXPECT_FLOAT_EQ(sounds->getLayerByName("SFX")->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(sounds->getLayerByName("VOICE")->Volume(), 0.4f);

    // A scene opened later from the debug menu has its own indicator: it leaves the volumes alone.
    for (auto& layer : sounds->getLayers()) layer->Volume(1);
    // Setting the layers to 1 fired the same events, so the list has to be emptied before the
    // second indicator is added.
    order.clear();
    addIndicator("Second");
    EXPECT_TRUE(order.empty());
    EXPECT_FLOAT_EQ(sounds->getLayerByName("SFX")->Volume(), 1.0f);
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0);
}

TEST_F(Indicators, ColourTheirSpriteByHowTheLastGameEnded) {
    // Skips the first-time setup, which leaves only the colouring to test.
    DebugBuildStateIndicator::firstConstruct = false;
    const engine::Color untouched{0.2f, 0.4f, 0.6f, 1}, green{0, 1, 0, 1}, red{1, 0, 0, 1};
    struct Case {
        int lastState;
        engine::Color shown;
    };
    // Only -1 leaves the colour alone and only 1 gives green. The -2 shows that red is for all
    // other values tried, not just for those from 0 up.
    for (const Case& c : {Case{-1, untouched}, Case{1, green}, Case{0, red}, Case{2, red}, Case{-2, red}}) {
        DebugBuildGameEndState::lastState = c.lastState;
        engine::GameObject& go = t.world.createObject("Indicator");
        auto& sprite = go.addComponent<engine::SpriteRenderer>();
        // Set before the step, so that the -1 case can prove the colour was not written.
        sprite.color = untouched;
        go.addComponent<DebugBuildStateIndicator>().sRenderer = &sprite;
        t.step();
        EXPECT_EQ(sprite.color, c.shown) << "lastState " << c.lastState;
    }
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0);
}
