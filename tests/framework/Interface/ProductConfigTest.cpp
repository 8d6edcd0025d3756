/*
 * Checks what ProductConfig does on waking: it reads the product file, logs the version, registers
 * the chapters with ActionList and moves to the persistent scene. Undefined values are gathered
 * into one warning, which the debug configuration leaves out. The parsing of the updater suffix is
 * tested on its own, without a world.
 */
#include "framework/Interface/ProductConfig.h"

#include <gtest/gtest.h>

#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface;
using OskUtils::Interface::InterfacePlayList::ActionList;
using engine::LogType;

namespace {
ProductConfig& makeConfig(TestWorld& t, const std::string& objectName, const std::string& file) {
    engine::GameObject& go = t.world.createObject(objectName);
    // The component reads its file on waking, so productFile must be set before the lifecycle
    // resumes.
    t.world.suspendLifecycle();
    auto& c = go.addComponent<ProductConfig>();
    c.productFile = file;
    t.world.resumeLifecycle({&go});
    return c;
}
}  // namespace

TEST(ProductConfig, ReadsTheProductFileRegistersChaptersAndSurvives) {
    // The chapter list is static and shared between tests, so it is emptied before and after this
    // one.
    ActionList::clearChapters();
    TestWorld t(OSK_TEST_DIR "/framework/Interface/content");
    ProductConfig& c = makeConfig(t, "CONFIG", "product.json");
    EXPECT_EQ(ProductConfig::getInstance(), &c);
    EXPECT_EQ(c.PRODUCT_NAME, "Test Volume");
    EXPECT_TRUE(t.console.contains("VERSION:1.2.3.4"));
    ASSERT_EQ(ActionList::chapters().size(), 2u);
    EXPECT_EQ(ActionList::chapters()[0].actions[1].target, "cap1game1");
    EXPECT_EQ(ActionList::chapters()[1].actions[0].subType, InterfacePlayList::ActionSubType::GAME_DIFICULTY);
    // Compares addresses, not texts: the object must be in the persistent scene itself, not in one
    // of the same name.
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
    // Same set-up under another object name: the name alone marks the debug configuration and
    // silences the warning.
    makeConfig(t, "CONFIG_DEBUG", "");
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
}

TEST(ProductConfig, TheUpdaterSuffixIsTrimmedAndUndefinedMeansNone) {
    // An empty optional means no suffix. Blanks are trimmed before the comparison and case is
    // ignored, so "  UnDeFiNeD " gives none while " _ro " gives "_ro".
    struct Case {
        const char* in;
        std::optional<std::string> out;
    } cases[] = {{"undefined", std::nullopt}, {"  UnDeFiNeD ", std::nullopt}, {"", std::nullopt},
                 {"   ", std::nullopt},       {" _ro ", "_ro"},             {"x", "x"}};
    for (auto& c : cases) EXPECT_EQ(ProductConfig::GetUpdatePackageSuffix(c.in), c.out) << "'" << c.in << "'";
}
