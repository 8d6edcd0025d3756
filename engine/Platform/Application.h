#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

// Process-wide facts and switches of the running application.
class Application {
public:
    static RuntimePlatform platform();
    static void setPlatform(RuntimePlatform p);  // tests of the other platforms' branches
    static bool isMobilePlatform();

    static void setIdentity(const std::string& company, const std::string& product, const std::string& version);
    static const std::string& companyName();
    static const std::string& productName();
    static const std::string& version();

    static void setCommandLineArgs(std::vector<std::string> args);
    static const std::vector<std::string>& commandLineArgs();

    // $XDG_DATA_HOME/<company>/<product>, unless overridden (--data-dir). Created on demand.
    static std::filesystem::path persistentDataPath();
    static void setPersistentDataPath(const std::filesystem::path& p);
    static std::filesystem::path streamingAssetsPath();
    static std::filesystem::path temporaryCachePath();
    // The XDG documents folder.
    static std::filesystem::path documentsPath();

    static bool runInBackground();
    static void setRunInBackground(bool run);
    static bool isHeadless();
    static void setHeadless(bool headless);
    static bool isFocused();
    static void setFocused(bool focused);

    // Asks the main loop to end after the current frame.
    static void quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
    static void resetQuit();
    // Platform, arguments, focus, background and quit as at start (identity, data folder
    // and headless stay: whoever makes the world sets them).
    static void resetSwitches();
};

}  // namespace engine
