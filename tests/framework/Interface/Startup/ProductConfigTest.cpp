/*
 * Checks the start-up ProductConfig: on waking it reads the product file, registers the chapters
 * and moves to the persistent scene, and it names undefined values in one warning. The last case
 * covers its link to the sound system, where a living configuration gives every newly built
 * SoundManager the stored volumes. Chapters, settings, mixer and sound manager are static, so the
 * tests reset what they depend on.
 */
#include "framework/Interface/Startup/ProductConfig.h"

#include <gtest/gtest.h>

#include "framework/Data/SaveDataManager.h"
#include "framework/Data/SettingsFactory.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Sound/SoundLayer.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface;
using OskUtils::Interface::InterfacePlayList::ActionList;
using engine::LogType;

namespace {
ProductConfig& makeConfig(TestWorld& t, const std::string& objectName, const std::string& file) {
    engine::GameObject& go = t.world.createObject(objectName);
    // Holds back waking until productFile is set, because the file is read at that moment.
    t.world.suspendLifecycle();
    auto& c = go.addComponent<ProductConfig>();
    c.productFile = file;
    t.world.resumeLifecycle({&go});
    return c;
}
}  // namespace

TEST(ProductConfig, ReadsTheProductFileRegistersChaptersAndSurvives) {
    // Chapters left by another test would spoil the count of 2 below.
    ActionList::clearChapters();
    TestWorld t(OSK_TEST_DIR "/framework/Interface/Startup/content");
    ProductConfig& c = makeConfig(t, "CONFIG", "product.json");
    EXPECT_EQ(ProductConfig::getInstance(), &c);
    EXPECT_EQ(c.PRODUCT_NAME, "Test Volume");
    EXPECT_TRUE(t.console.contains("VERSION:1.2.3.4"));
    ASSERT_EQ(ActionList::chapters().size(), 2u);
    EXPECT_EQ(ActionList::chapters()[0].actions[1].target, "cap1game1");
    EXPECT_EQ(ActionList::chapters()[1].actions[0].subType, InterfacePlayList::ActionSubType::GAME_DIFICULTY);
    // The addresses are compared, so a different scene with an equal name would not pass.
    EXPECT_EQ(&c.gameObject().scene()->name(), &t.world.persistentScene().name());
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    ActionList::clearChapters();
}

TEST(ProductConfig, EveryUndefinedValueIsNamedInOneWarningUnlessItIsTheDebugConfig) {
    TestWorld t;
    makeConfig(t, "CONFIG", "");
    auto warnings = t.console.texts(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "The following are/is UNDEFINED: PRODUCT_NAME,PACKAGE_NAME,PRODUCT_ID,VERSION_STRING,SAVEFILE_FOLDER_NAME,"
              "SETTINGS_FILE_NAME,STREAMING_URL_BASE,DOWNLOAD_URL_BASE,CRASH_REPORTING_UUID,UPDATER_PACKAGE_SUFFIX,chapters");
    t.console.clear();
    // Only the object name differs from the first half, so it is the name that turns the warning
    // off.
    makeConfig(t, "CONFIG_DEBUG", "");
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
}

TEST(ProductConfig, TheUpdaterSuffixIsTrimmedAndUndefinedMeansNone) {
    // Covers both ways to have no suffix, the word "undefined" in any case and a blank text; a
    // real suffix loses only its surrounding blanks.
    struct Case {
        const char* in;
        std::optional<std::string> out;
    } cases[] = {{"undefined", std::nullopt}, {"  UnDeFiNeD ", std::nullopt}, {"", std::nullopt},
                 {"   ", std::nullopt},       {" _ro ", "_ro"},             {"x", "x"}};
    for (auto& c : cases) EXPECT_EQ(ProductConfig::GetUpdatePackageSuffix(c.in), c.out) << "'" << c.in << "'";
}

TEST(ProductConfig, ARebuiltSoundManagerGetsTheStoredVolumesAndTheDefaultMixer) {
    using OskUtils::Sound::SoundManager;
    namespace Data = OskUtils::Data;
    TestWorld t;
    // Drops a manager left by an earlier test, so that getInstance() below has to build a new one.
    SoundManager::reset();
    // An earlier test may already have installed the settings; they are set only when absent,
    // since the next line dereferences the pointer.
    if (!Data::SettingsFactory::Settings()) Data::SettingsFactory::SetSettingsReference(Data::SaveDataManager::getInstance());
    Data::ISettings& settings = *Data::SettingsFactory::Settings();
    // Three different values, so that a mix-up between the layers would show.
    settings.sfxVolume(0.3f);
    settings.voiceVolume(0.4f);
    settings.backgroundVolume(0.2f);

    engine::GameObject& go = t.world.createObject("CONFIG_DEBUG");
    // makeConfig() resumes the lifecycle itself, which would be too late for the mixer: it has to
    // be set before the component wakes.
    t.world.suspendLifecycle();
    auto& c = go.addComponent<ProductConfig>();
    c.productFile = "";
    c.defaultAudioMixer = engine::AudioMixerGroup::named("Master");
    t.world.resumeLifecycle({&go});
    // The mixer is passed on at wake-up, before any manager has been built.
    EXPECT_EQ(SoundManager::getMixer(), c.defaultAudioMixer);

    // Returns the volumes in the order SFX, VOICE, BACKGROUND, which the expected lists below
    // follow.
    auto volumes = [](const SoundManager& m) {
        return std::vector<float>{m.getLayerByName("SFX")->Volume(), m.getLayerByName("VOICE")->Volume(),
                                  m.getLayerByName("BACKGROUND")->Volume()};
    };
    auto first = SoundManager::getInstance();
    EXPECT_TRUE(t.console.contains("Sound Manager recreated aplying volume!"));
    EXPECT_EQ(volumes(*first), (std::vector<float>{0.3f, 0.4f, 0.2f}));

    // Rebuilt once its player object is gone, with the volumes stored since.
    settings.sfxVolume(0.6f);
    // The destroy takes effect with the next step. After that getInstance() finds the player gone
    // and builds a new manager, which picks up 0.6 for SFX and the unchanged 0.4 and 0.2.
    t.world.destroy(*first->defaultPlayer());
    t.step();
    EXPECT_EQ(volumes(*SoundManager::getInstance()), (std::vector<float>{0.6f, 0.4f, 0.2f}));

    // Without the configuration a new manager keeps its full volumes.
    t.world.destroyImmediate(go);
    SoundManager::reset();
    // The settings still hold 0.6, 0.4 and 0.2, yet each layer is at 1: the stored volumes reach a
    // manager only through a living configuration.
    EXPECT_EQ(volumes(*SoundManager::getInstance()), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    // Leaves neither the manager nor the mixer behind for later tests.
    SoundManager::reset();
    SoundManager::setMixer(nullptr);
}
