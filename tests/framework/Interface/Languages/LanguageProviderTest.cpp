/*
 * Holds the Romanian and English text tables to one list of keys and checks sample texts exactly.
 * The tests look texts up through getText and watch the console, because an unknown key is
 * reported there as a warning and not by an exception. The last tests cover the language the whole
 * process shares.
 */
#include "framework/Interface/Languages/LanguageProvider.h"

#include <gtest/gtest.h>

#include "framework/Interface/Languages/EnglishLanguageProvider.h"
#include "framework/Interface/Languages/RomanianLanguageProvider.h"
#include "tests/support/ConsoleRecorder.h"

using namespace OskUtils::Interface;

namespace {
// The complete key set, spelled as in the tables. Its length is compared with the size of both
// tables, so a key added to or removed from a provider must change here too.
const char* const KEYS[] = {
    "NO_SPACE", "VIDEO_ERROR", "VIDEO_COULD_NOT_VERIFY", "VIDEO_CEHCK_NOT_RUN",
    "MOBILE_VIDEO_PLAYBACK_MODE_STREAMING_ASSETS", "MOBILE_VIDEO_PLAYBACK_MODE_FILE", "VIDEO_DOWNLOAD_CHECK",
    "VIDEO_DOWNLOADING", "UPDATE_ERROR_TITLE", "UPDATE_ERROR_SERVERS_VERSION", "UPDATE_SPACE_DETECTION_ERROR",
    "UPDATE_NO_DISK_SPACE_ERROR", "UPDATE_DOWNLOAD_FOLDER_ERROR", "UPDATE_QUESTION_TITLE", "UPDATE_COMPLETE_TITLE",
    "UPDATE_QUESTION_NEW_VERSION_EXISTS", "UPDATE_QUESTION_DOWNLOAD_NOW", "UPDATE_QUESTION_IGNORE_FOR_7_DAYS",
    "UPDATE_AUTO_FAILED_TITLE", "UPDATE_AUTO_FAILED_MESSAGE", "UPDATE_DOWNLOAD_ERROR", "UPDATE_DOWNLOADING",
    "UPDATE_ETA", "UPDATE_ETA_CALCULATING", "UPDATE_ERROR", "UPDATE_USER_CANCELLING", "UPDATE_DOWNLOAD_COMPLETE",
    // The volume's own: the quit question and the quality level names.
    "QUIT_QUESTION", "QUALITY_LOW", "QUALITY_MEDIUM", "QUALITY_HIGH",
};
}  // namespace

TEST(LanguageProvider, BothTablesAnswerEveryKeyAndNoOther) {
    RomanianLanguageProvider ro;
    EnglishLanguageProvider en;
    // Starts recording before the lookups, so that a key a table lacks shows up as a warning.
    ConsoleRecorder console;
    for (const char* key : KEYS) {
        EXPECT_FALSE(ro.getText(key).empty()) << key;
        EXPECT_FALSE(en.getText(key).empty()) << key;
    }
    EXPECT_EQ(console.count(engine::LogType::Warning), 0);
    // Every listed key was found above and none is listed twice, so equal sizes mean that the
    // table holds no further key.
    EXPECT_EQ(ro.allTexts().size(), std::size(KEYS));
    EXPECT_EQ(en.allTexts().size(), std::size(KEYS));
}

TEST(LanguageProvider, KeepsTheTextsExactly) {
    RomanianLanguageProvider ro;
    EnglishLanguageProvider en;
    // Trailing spaces count, as in "Timp ramas: ", since the texts must match exactly. The "{0}"
    // comes back unfilled; getText does not replace it.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"VIDEO_CEHCK_NOT_RUN", "Vă rugăm să reporniți aplicația pentru a descărca animațiile.",
         "Please restart the app to start downloading the videos."},
        {"MOBILE_VIDEO_PLAYBACK_MODE_FILE", "din fișier", "from file"},
        {"UPDATE_ETA", "Timp ramas: ", "Time remaining: "},
        {"UPDATE_ERROR", "Eroarea primita: ", "Received error: "},
        {"UPDATE_NO_DISK_SPACE_ERROR",
         "Nu aveti suficient spatiu pe disc-ul \"{0}\" pentru a descarca actualizarea. Va rugam sa eliberati spatiu si sa incercati din nou!",
         "There is not enough space on drive \"{0}\" to download the update. Please free up space and try again."},
    };
    for (auto& [key, roText, enText] : cases) {
        EXPECT_EQ(ro.getText(key), roText);
        EXPECT_EQ(en.getText(key), enText);
    }
    // Checks that the space and the line break inside the longer text survive.
    EXPECT_NE(ro.getText("UPDATE_DOWNLOAD_COMPLETE").find(" \nVA RUGAM"), std::string::npos);
}

TEST(LanguageProvider, AnUnknownKeyGivesAnEmptyTextAndOneWarning) {
    ConsoleRecorder console;
    // This spelling is in neither table, which makes it a usable unknown key.
    EXPECT_EQ(LanguageProvider::currentLanguage().getText("VIDEO_CHECK_NOT_RUN"), "");
    // Comparing the whole list proves that there was exactly one warning.
    EXPECT_EQ(console.texts(engine::LogType::Warning), std::vector<std::string>{"Invalid language label!"});
}

TEST(LanguageProvider, TheProcessSpeaksRomanian) {
    EXPECT_NE(dynamic_cast<RomanianLanguageProvider*>(&LanguageProvider::currentLanguage()), nullptr);
    // Repeated calls return the same object, not a new provider each time.
    EXPECT_EQ(&LanguageProvider::currentLanguage(), &LanguageProvider::currentLanguage());
}
