#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace OskUtils::Interface::Video {

// The one-shot record that tells the video scene what to play and where to go after.
class MovieConfig {
public:
    enum class MovieType { NORMAL = 0, STREAMING_ASSETS = 1, FORCED_TEMP_FILE = 2 };

    std::string targetMovie;
    std::string targetScene;
    std::string prevScene;
    bool showRestartAndContinue = false;
    bool useLoadingScreen = false;
    bool useActionListForNavigation = false;
    bool showControlUI = false;
    bool skipable = true;
    MovieType type = MovieType::NORMAL;
    bool hideBackButton = false;

    // Makes a record with these values the pending one, replacing any still pending.
    static void Create(std::string targetMovie, std::string targetScene, std::string prevScene, bool skipable,
                       bool useLoadingScreen, bool showControlUI, bool showRestartAndContinue,
                       bool useActionListForNavigation, MovieType type, bool hideBackButton);
    // The pending record, once; none afterwards.
    static std::shared_ptr<MovieConfig> Consume();
    static bool Exists();

    std::string ToString() const;

private:
    MovieConfig() = default;
    static std::shared_ptr<MovieConfig>& lastInstance();
};

const char* movieTypeName(MovieConfig::MovieType type);

}  // namespace OskUtils::Interface::Video
