/*
 * Drives SaveDataManager from its setters down to the encrypted JSON file, which the tests decrypt
 * themselves rather than rely on the getters alone. The fixture can plant a file before a manager
 * opens it, which is how upgrades and damaged content are checked, and opening a second manager on
 * the same location stands for a restart. Handlers of SettingsChanged and a recording sound layer
 * show in which order the file, the event and the layer are reached. The last test covers
 * SettingsFactory, whose reference is shared by the whole process.
 */
#include "framework/Data/SaveDataManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/Platform/Application.h"
#include "engine/Platform/QualitySettings.h"
#include "framework/Data/FormatException.h"
#include "framework/Data/IO/AndroidSaveFileIO.h"
#include "framework/Data/IO/Crypto.h"
#include "framework/Data/IO/FileAccess.h"
#include "framework/Data/SettingsFactory.h"
#include "tests/support/DatabaseLock.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Data;
using engine::LogType;
using nlohmann::json;

namespace {

// Records what reaches the sound layers.
class RecordingLayers : public ISoundLayerVolumes {
public:
    std::vector<std::pair<std::string, float>> pushed;
    // Optional log shared with a test's event handler, so that layer calls and events end up in
    // one sequence. While it is null, only `pushed` is filled.
    std::vector<std::string>* order = nullptr;
    void setLayerVolume(const std::string& layer, float volume) override {
        pushed.emplace_back(layer, volume);
        if (order) order->push_back("layer " + layer);
    }
};

class SaveDataManagerTest : public ::testing::Test {
protected:
    TestWorld t;
    RecordingLayers layers;
    IO::Crypto crypto;

    // The manager gets a function that hands out the fixture's `layers`, so it must not outlive
    // the fixture. A second call gives an independent manager on the same stored settings.
    std::unique_ptr<SaveDataManager> open() {
        return std::make_unique<SaveDataManager>(SettingsFileLocation{"OSK", "settings"}, [this] { return &layers; });
    }
    // What the file store holds right now.
    json stored() const {
        // The result of readAll is dereferenced without a check, so the file must exist: call this
        // after open() or store().
        return json::parse(crypto.Decrypt(*IO::FileAccess::readAll(IO::AndroidSaveFileIO::pathOf("settings"))));
    }
    // Goes around the manager and its checks, so any content can be planted. It has to run before
    // open(), since a manager that is already open is not told about the new content.
    void store(const json& content) {
        IO::FileAccess::writeAtomically(IO::AndroidSaveFileIO::pathOf("settings"), crypto.Encrypt(content.dump()));
    }
};

}  // namespace

TEST_F(SaveDataManagerTest, AFirstStartWritesTheFourteenDefaults) {
    // The defaults for QUALITY and RESOLUTION are taken from the engine, so both are fixed before
    // the manager opens.
    engine::QualitySettings::setQualityLevel(1);
    engine::Screen::setFixedSize(1280, 720);
    auto settings = open();
    // Changed after the start on purpose: the file and the getter must still say 1280x720, which
    // shows that the default was captured at opening and is not looked up again.
    engine::Screen::setFixedSize(1920, 1080);
    json expected = {
        {"RESOLUTION", "1280x720"},  {"BACKGROUND_VOLUME", 0.126},    {"SFX_VOLUME", 0.7},
        {"VOICE_VOLUME", 1.0},       {"MOVIE_VOLUME", 1.0},           {"QUALITY", 1},
        {"PLAYED_INTRO", false},     {"GGS_ASK_STATE", true},         {"GGS_AUTO_LOGIN", true},
        {"VERSION", 10},             {"PROMPT_FOR_UPDATE", true},     {"ACCEPTED_PRIVACY_POLICY", false},
        {"OFFLINE_VIDEO", false},    {"MOBILE_VIDEO_PLAYBACK_MODE", 0},
    };
    EXPECT_EQ(stored(), expected);
    EXPECT_FALSE(t.console.contains("Performed SaveFileUpdate"));
    EXPECT_EQ(settings->backgroundVolume(), 0.126f);
    EXPECT_EQ(settings->sfxVolume(), 0.7f);
    EXPECT_EQ(settings->QualityLevelName(), "Medium");
    EXPECT_EQ(settings->resolution(), (engine::Resolution{1280, 720}));
    EXPECT_TRUE(settings->isFullScreen());
    // The level is engine state rather than part of the manager, so it is not left at the 1 this
    // test chose.
    engine::QualitySettings::setQualityLevel(2);
}

TEST_F(SaveDataManagerTest, AFileOfVersionFourIsUpgradedAndKeepsWhatItHad) {
    // At version 4 the steps bounded by 5, 7 and 8 still apply and those bounded by 1, 2 and 3 do
    // not. The three keys of the later steps hold the opposite of what the upgrade writes, so a
    // skipped step would show. The three older keys hold values that an unwanted step would
    // overwrite.
    store({{"VERSION", 4}, {"OFFLINE_VIDEO", true}, {"GGS_ASK_STATE", false}, {"GGS_AUTO_LOGIN", false},
           {"PROMPT_FOR_UPDATE", false}, {"ACCEPTED_PRIVACY_POLICY", true}, {"MOBILE_VIDEO_PLAYBACK_MODE", 1},
           {"SFX_VOLUME", 0.25}});
    auto settings = open();
    json file = stored();
    EXPECT_EQ(file["PROMPT_FOR_UPDATE"], true);
    EXPECT_EQ(file["ACCEPTED_PRIVACY_POLICY"], false);
    EXPECT_EQ(file["MOBILE_VIDEO_PLAYBACK_MODE"], 0);
    EXPECT_EQ(file["VERSION"], 10);
    EXPECT_EQ(file["OFFLINE_VIDEO"], true);
    EXPECT_EQ(file["GGS_ASK_STATE"], false);
    EXPECT_EQ(file["GGS_AUTO_LOGIN"], false);
    EXPECT_EQ(settings->sfxVolume(), 0.25f);
    // One line for the whole upgrade, although three of its steps wrote something.
    EXPECT_EQ(t.console.count(LogType::Log, "Performed SaveFileUpdate"), 1);
}

TEST_F(SaveDataManagerTest, EachUpgradeStepWritesOnlyAtOrBelowItsVersion) {
    // The opposite of what the upgrade writes, so that every write shows.
    const json before = {{"OFFLINE_VIDEO", true}, {"GGS_ASK_STATE", false}, {"GGS_AUTO_LOGIN", false},
                         {"PROMPT_FOR_UPDATE", false}, {"ACCEPTED_PRIVACY_POLICY", true}, {"MOBILE_VIDEO_PLAYBACK_MODE", 1}};
    // The number is the highest file version at which the step still writes its key. A file of
    // version 5 thus gets PROMPT_FOR_UPDATE, ACCEPTED_PRIVACY_POLICY and
    // MOBILE_VIDEO_PLAYBACK_MODE rewritten and keeps the other three.
    const std::pair<const char*, int> steps[] = {{"OFFLINE_VIDEO", 1}, {"GGS_ASK_STATE", 2},         {"GGS_AUTO_LOGIN", 3},
                                                 {"PROMPT_FOR_UPDATE", 5}, {"ACCEPTED_PRIVACY_POLICY", 7}, {"MOBILE_VIDEO_PLAYBACK_MODE", 8}};
    for (int version = 0; version <= 10; ++version) {
        json content = before;
        content["VERSION"] = version;
        store(content);
        // Without this, the upgrade line of an earlier round would still be found at version 10,
        // where none may appear.
        t.console.clear();
        auto settings = open();
        json file = stored();
        // A key must differ from its old value exactly when the version is within its bound. At
        // version 3, GGS_AUTO_LOGIN (bound 3) changes while GGS_ASK_STATE (bound 2) stays.
        for (auto& [key, bound] : steps)
            EXPECT_EQ(file[key] != before[key], version <= bound) << key << " at version " << version;
        EXPECT_EQ(file["VERSION"], 10);
        // Version 9 is above every bound, so no flag changes, yet the file is still raised to 10
        // and the line logged. Version 10 is left alone.
        EXPECT_EQ(t.console.contains("Performed SaveFileUpdate"), version <= 9) << version;
    }
}

TEST_F(SaveDataManagerTest, AFileWithoutAVersionIsUpgraded) {
    // No VERSION key at all counts as an old file, not as a damaged one: the upgrade runs and the
    // stored volume is kept.
    store({{"SFX_VOLUME", 0.5}});
    auto settings = open();
    EXPECT_EQ(stored()["VERSION"], 10);
    EXPECT_TRUE(t.console.contains("Performed SaveFileUpdate"));
    EXPECT_EQ(settings->sfxVolume(), 0.5f);
    EXPECT_EQ(settings->backgroundVolume(), 0.126f);  // missing keys read as their defaults
}

TEST_F(SaveDataManagerTest, VolumesOutsideZeroToOneAreRefusedAndNothingChanges) {
    auto settings = open();
    int events = 0;
    settings->SettingsChanged().add([&](SettingsType) { ++events; });
    using Setter = void (SaveDataManager::*)(float);
    // The getters share these names, so the Setter type is what selects the overload that takes a
    // float.
    const std::pair<const char*, Setter> setters[] = {
        {"BACKGROUND_VOLUME", &SaveDataManager::backgroundVolume}, {"SFX_VOLUME", &SaveDataManager::sfxVolume},
        {"VOICE_VOLUME", &SaveDataManager::voiceVolume},           {"MOVIE_VOLUME", &SaveDataManager::MovieVolume}};
    // NaN needs its own case: it compares false with everything, so a check written as "below 0 or
    // above 1" would let it pass.
    const float refused[] = {1.01f, -0.01f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    json before = stored();
    for (auto& [key, set] : setters) {
        for (float v : refused) {
            try {
                ((*settings).*set)(v);
                ADD_FAILURE() << key << " took " << v;
            } catch (const std::out_of_range& e) {
                EXPECT_STREQ(e.what(), "Invalid value, must be between 0f and 1f!");
            }
        }
    }
    // Compared as a whole, so a refused value may not touch another key either.
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(layers.pushed.empty());
    for (auto& [key, set] : setters) {
        // Both ends of the range are allowed. 0.35 has no exact binary form, so it also checks
        // that a float comes back unchanged from its decimal text in the file.
        for (float v : {0.0f, 1.0f, 0.35f}) {
            ((*settings).*set)(v);
            EXPECT_EQ(stored()[key].get<float>(), v) << key;
        }
    }
    // Four setters with three accepted values each make 12 events; the refused calls before them
    // added none.
    EXPECT_EQ(events, 12);
}

TEST_F(SaveDataManagerTest, QualityLevelsAreCheckedAgainstTheEngineList) {
    auto settings = open();
    int count = int(engine::QualitySettings::names().size());
    settings->QualityLevel(count - 1);
    EXPECT_EQ(stored()["QUALITY"], count - 1);
    // The first value past each end of the valid range 0 to count - 1.
    for (int v : {count, -1}) {
        try {
            settings->QualityLevel(v);
            ADD_FAILURE() << v;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid value, must be between 0 and " + std::to_string(count) + "!");
        }
    }
    EXPECT_EQ(stored()["QUALITY"], count - 1);
}

TEST_F(SaveDataManagerTest, EverySetterWritesTheFileBeforeItsEvent) {
    auto settings = open();
    std::vector<SettingsType> keys;
    std::vector<json> seen;
    settings->SettingsChanged().add([&](SettingsType key) {
        keys.push_back(key);
        // Reads the disk from inside the event. If a setter raised its event before writing, the
        // old value would be recorded here.
        seen.push_back(stored()[toString(key)]);
    });
    // These four volumes differ from their defaults, so a stale read cannot pass. They are also
    // exact in binary, so float and double compare equal.
    settings->backgroundVolume(0.5f);
    settings->sfxVolume(0.25f);
    settings->voiceVolume(0.75f);
    settings->MovieVolume(0.125f);
    settings->QualityLevel(0);
    settings->resolution({800, 600});
    settings->playedIntro(true);
    settings->OfflineVideoStorage(true);
    settings->GGSAskState(false);
    settings->GGSAutoLogin(false);
    settings->AcceptedPrivacyPolicy(true);
    settings->MobileVideoPlaybackMode(MobileVideoPlaybackMode::FROM_FILE_SYSTEM);
    EXPECT_EQ(keys, (std::vector<SettingsType>{
                        SettingsType::BACKGROUND_VOLUME, SettingsType::SFX_VOLUME, SettingsType::VOICE_VOLUME,
                        SettingsType::MOVIE_VOLUME, SettingsType::QUALITY, SettingsType::RESOLUTION,
                        SettingsType::PLAYED_INTRO, SettingsType::OFFLINE_VIDEO, SettingsType::GGS_ASK_STATE,
                        SettingsType::GGS_AUTO_LOGIN, SettingsType::ACCEPTED_PRIVACY_POLICY,
                        SettingsType::MOBILE_VIDEO_PLAYBACK_MODE}));
    // Shows the stored form as well: the resolution is kept as text and the playback mode as its
    // number.
    EXPECT_EQ(seen, (std::vector<json>{0.5, 0.25, 0.75, 0.125, 0, "800x600", true, true, false, false, true, 1}));
}

// Another program holding the preferences database (a backup tool, say) while a child
// changes the settings: no frame waits for it, and the preferences copy is not lost.
TEST_F(SaveDataManagerTest, SettingsWrittenWhileThePreferencesAreLockedReachThemLater) {
    auto settings = open();
    const std::filesystem::path database = engine::Application::persistentDataPath() / "preferences.db";
    // Taken after the manager has opened, so that only the changes below meet the lock.
    DatabaseLock other(database, DatabaseLock::Mode::Writes);
    ASSERT_TRUE(other.holds());
    t.console.clear();
    const float volumes[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    for (float volume : volumes) {
        auto start = std::chrono::steady_clock::now();
        settings->sfxVolume(volume);
        // False for 0.1 and 0.2 and true from 0.3 on, so this setting too ends with another value
        // than it began with.
        settings->playedIntro(volume > 0.25f);
        t.step();
        // Covers two setter calls and one step together, so neither the write itself nor work put
        // off to the step may wait for the lock.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5)
            << "a frame stalled behind the lock";
    }
    EXPECT_EQ(t.console.count(LogType::Warning, "is locked by another program"), 1) << "once, not per change";
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    other.release();
    // The copy catches up while the world is being stepped, so the test keeps stepping until the
    // log says that the database is free, and only then reads it.
    ASSERT_TRUE(t.stepUntilWithin([&] { return t.console.count(LogType::Log, "is free again") > 0; }, 20));
    // Read straight from the database. It must hold the state after the last change, 0.5 and true,
    // and not one of the earlier rounds.
    json kept = json::parse(crypto.Decrypt(DatabaseLock::read(database, "settings")));
    EXPECT_EQ(kept["SFX_VOLUME"], 0.5);
    EXPECT_EQ(kept["PLAYED_INTRO"], true);
    EXPECT_EQ(stored()["SFX_VOLUME"], 0.5);
}

TEST_F(SaveDataManagerTest, SettingsSurviveARestart) {
    {
        auto settings = open();
        settings->voiceVolume(0.3f);
        settings->resolution({1024, 768});
        settings->MobileVideoPlaybackMode(MobileVideoPlaybackMode::FROM_FILE_SYSTEM);
        settings->playedIntro(true);
    }
    // The first manager was destroyed with its scope, so what this one returns comes from storage.
    auto again = open();
    EXPECT_EQ(again->voiceVolume(), 0.3f);
    EXPECT_EQ(again->resolution(), (engine::Resolution{1024, 768}));
    EXPECT_EQ(again->MobileVideoPlaybackMode(), MobileVideoPlaybackMode::FROM_FILE_SYSTEM);
    EXPECT_TRUE(again->playedIntro());
}

TEST_F(SaveDataManagerTest, TheSoundVolumesReachTheirLayersAfterTheEvent) {
    auto settings = open();
    std::vector<std::string> order;
    // Set after opening, so the sequence begins with the first setter below.
    layers.order = &order;
    settings->SettingsChanged().add([&](SettingsType key) { order.push_back(std::string("event ") + toString(key)); });
    settings->backgroundVolume(0.5f);
    settings->sfxVolume(0.25f);
    settings->voiceVolume(0.75f);
    settings->MovieVolume(0.1f);
    // Four setters but three pushes: the movie volume raises its event and has no sound layer to
    // go to.
    EXPECT_EQ(layers.pushed, (std::vector<std::pair<std::string, float>>{{"BACKGROUND", 0.5f}, {"SFX", 0.25f}, {"VOICE", 0.75f}}));
    EXPECT_EQ(order, (std::vector<std::string>{"event BACKGROUND_VOLUME", "layer BACKGROUND", "event SFX_VOLUME", "layer SFX",
                                               "event VOICE_VOLUME", "layer VOICE", "event MOVIE_VOLUME"}));
}

TEST_F(SaveDataManagerTest, WithoutASoundManagerTheVolumesAreStillStored) {
    // The function may return null. The setter then has to leave out the layer and still write the
    // file.
    SaveDataManager settings({"OSK", "settings"}, [] { return static_cast<ISoundLayerVolumes*>(nullptr); });
    settings.sfxVolume(0.4f);
    // Compared with the double 0.4. A float widened as it stands would be 0.4000000059604645 and
    // fail, so the file has to hold the short decimal.
    EXPECT_EQ(stored()["SFX_VOLUME"], 0.4);
}

TEST_F(SaveDataManagerTest, FullScreenIsKeptInMemoryOnly) {
    auto settings = open();
    int events = 0;
    settings->SettingsChanged().add([&](SettingsType) { ++events; });
    // Opening a first file may log a flush of its own; from here on the console shows just what
    // the setter causes.
    t.console.clear();
    settings->isFullScreen(false);
    EXPECT_FALSE(settings->isFullScreen());
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(t.console.contains("Flushing save file"));
    // A new manager on the same settings starts in full screen again, so the false was not stored
    // anywhere it reads.
    EXPECT_TRUE(open()->isFullScreen());
}

TEST_F(SaveDataManagerTest, AMalformedStoredResolutionFailsToReadAndStaysAsItIs) {
    auto settings = open();
    // Writes the raw value into the save file, because the setter takes a Resolution and could not
    // produce this text.
    settings->saveFile()["RESOLUTION"] = "800x600x2";
    settings->saveFile().Flush();
    auto again = open();
    // Opening succeeds with the bad text in place; it is parsed, and refused, when the getter is
    // called.
    EXPECT_THROW(again->resolution(), FormatException);
    // The failed read does not repair the file or put a default over the text.
    EXPECT_EQ(stored()["RESOLUTION"], "800x600x2");
}

TEST_F(SaveDataManagerTest, DamagedStoredVolumesReadAsTheirDefaultsWithALineEach) {
    // VERSION 10 keeps the upgrade from running, which would reset the playback mode before the 9
    // could be read. The values cover a number out of range, text that is no number, null, a
    // number written as text, and a mode that does not exist.
    store({{"VERSION", 10}, {"BACKGROUND_VOLUME", 7.5}, {"SFX_VOLUME", "loud"}, {"VOICE_VOLUME", nullptr},
           {"MOVIE_VOLUME", "0.5"}, {"MOBILE_VIDEO_PLAYBACK_MODE", 9}});
    auto settings = open();
    const json defaults = SaveDataManager::defaultSettings();
    EXPECT_EQ(settings->backgroundVolume(), 0.126f);
    EXPECT_EQ(settings->sfxVolume(), defaults["SFX_VOLUME"].get<float>()) << "a text that is no number does not mute the layer";
    EXPECT_EQ(settings->voiceVolume(), defaults["VOICE_VOLUME"].get<float>());
    EXPECT_EQ(settings->MovieVolume(), 0.5f) << "a number stored as text still counts";
    EXPECT_EQ(settings->MobileVideoPlaybackMode(), MobileVideoPlaybackMode::FROM_STREAMING_ASSETS);
    // Each damaged value was read once above and must have left one error line; the readable "0.5"
    // leaves none.
    EXPECT_EQ(t.console.count(LogType::Error, "BACKGROUND_VOLUME is outside 0..1"), 1);
    EXPECT_EQ(t.console.count(LogType::Error, "Settings file settings: SFX_VOLUME is not a number; using "), 1);
    EXPECT_EQ(t.console.count(LogType::Error, "VOICE_VOLUME is not a number"), 1);
    EXPECT_EQ(t.console.count(LogType::Error, "MOVIE_VOLUME"), 0);
    EXPECT_EQ(t.console.count(LogType::Error, "MOBILE_VIDEO_PLAYBACK_MODE"), 1);
}

TEST_F(SaveDataManagerTest, CustomFlagNamesMayNotBeSettingsKeysOrNumbers) {
    auto settings = open();
    // Both number cases parse as integers, the negative one included, so a check for digits alone
    // would not do.
    const std::pair<const char*, const char*> refused[] = {
        {"VERSION", "Invalid custom flag name, cannot be the same as a flag name defined in SettingsType!"},
        {"RESOLUTION", "Invalid custom flag name, cannot be the same as a flag name defined in SettingsType!"},
        {"123", "Custom flag name cannot be number."},
        {"-5", "Custom flag name cannot be number."},
    };
    json before = stored();
    for (auto& [name, message] : refused) {
        try {
            settings->SetCustom(name, true);
            ADD_FAILURE() << name;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    // A refused name must be caught before anything is written.
    EXPECT_EQ(stored(), before);
    settings->SetCustom("version", true);  // names are compared exactly
    EXPECT_EQ(stored()["version"], true);
}

TEST_F(SaveDataManagerTest, CustomFlagsOfTheFourTypesSurviveARestart) {
    int events = 0;
    {
        auto settings = open();
        settings->SettingsChanged().add([&](SettingsType) { ++events; });
        settings->SetCustom("seenTutorial", true);
        settings->SetCustom("stars", 42);
        settings->SetCustom("ratio", 0.25f);
        settings->SetCustom("player", std::string("Ana"));
        // A literal has to arrive as text. In overload resolution a pointer converts to bool ahead
        // of std::string, so without an overload of its own it could be stored as true.
        settings->SetCustom("nick", "Ani");
    }
    // Custom flags have no SettingsType, so writing them raises no SettingsChanged.
    EXPECT_EQ(events, 0);
    auto again = open();
    bool seen = false;
    int stars = 0;
    float ratio = 0;
    std::string player, nick;
    EXPECT_TRUE(again->GetCustom("seenTutorial", seen));
    EXPECT_TRUE(again->GetCustom("stars", stars));
    EXPECT_TRUE(again->GetCustom("ratio", ratio));
    EXPECT_TRUE(again->GetCustom("player", player));
    EXPECT_TRUE(again->GetCustom("nick", nick));
    EXPECT_TRUE(seen);
    EXPECT_EQ(stars, 42);
    EXPECT_EQ(ratio, 0.25f);
    EXPECT_EQ(player, "Ana");
    EXPECT_EQ(nick, "Ani");
}

TEST_F(SaveDataManagerTest, AnUndefinedCustomFlagReadsAsEmptyWithAWarning) {
    auto settings = open();
    // The variables start with values that are not empty, so the checks below can tell a reset
    // from an output that was left untouched.
    int number = 7;
    std::string text = "x";
    bool flag = true;
    float value = 1;
    EXPECT_FALSE(settings->GetCustom("nothing", number));
    EXPECT_FALSE(settings->GetCustom("nothing", text));
    EXPECT_FALSE(settings->GetCustom("nothing", flag));
    EXPECT_FALSE(settings->GetCustom("nothing", value));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(flag);
    EXPECT_EQ(value, 0.0f);
    // One warning per call, whatever the type asked for.
    EXPECT_EQ(t.console.count(LogType::Warning, "Custom flag was not defined, returning null/0/false"), 4);
}

TEST_F(SaveDataManagerTest, CustomFlagsOfOtherTypesAreRefusedAfterTheNameChecks) {
    auto settings = open();
    const char* typeMessage = "Invalid type for custom flag, it can be string, int, bool or float!";
    // Turns the exception into its text, or into a fixed phrase when none comes, so a call that is
    // wrongly accepted fails the comparison instead of passing unnoticed.
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("nothing thrown");
    };
    // Neither double nor int64_t is narrowed to a supported type, even though both of these values
    // would fit one.
    EXPECT_EQ(message([&] { settings->SetCustom("big", 1.5); }), typeMessage);
    EXPECT_EQ(message([&] { settings->SetCustom("big", int64_t(5)); }), typeMessage);
    // Name and type are both wrong here; the message about the name must win, which fixes the
    // order of the checks.
    EXPECT_EQ(message([&] { settings->SetCustom("VERSION", 1.5); }),
              "Invalid custom flag name, cannot be the same as a flag name defined in SettingsType!");
    double d = 0;
    // The type is refused on reading too, although no flag of this name exists.
    EXPECT_EQ(message([&] { settings->GetCustom("big", d); }), typeMessage);
    EXPECT_FALSE(settings->saveFile().HasFlag("big"));
}

TEST(SettingsFactory, HoldsTheFirstReferenceAndRefusesASecond) {
    TestWorld t;
    // The reference outlives the test: later tests of the same process read it.
    static SaveDataManager first({"OSK", "settings"});
    // A local that dies with the test, so the factory would be left with a dangling pointer if it
    // took this one.
    SaveDataManager second({"OSK", "other"});
    // The reference can be set once per process. If it is already set, the test goes on with the
    // one it finds.
    if (!SettingsFactory::Settings()) SettingsFactory::SetSettingsReference(first);
    ISettings* kept = SettingsFactory::Settings();
    ASSERT_NE(kept, nullptr);
    try {
        SettingsFactory::SetSettingsReference(second);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Settings reference already set!");
    }
    EXPECT_EQ(SettingsFactory::Settings(), kept);
}
