/*
 * Passes one film request between scenes through a single process-wide slot. Create fills the
 * slot, Exists looks without taking, and Consume empties it, so a caller that needs the record
 * later must keep the pointer Consume returned.
 */
#include "framework/Interface/Video/MovieConfig.h"

namespace OskUtils::Interface::Video {

// The static is built on the first call, so even a Create that runs during static initialisation
// finds a constructed slot.
std::shared_ptr<MovieConfig>& MovieConfig::lastInstance() {
    static std::shared_ptr<MovieConfig> pending;
    return pending;
}

void MovieConfig::Create(std::string targetMovie, std::string targetScene, std::string prevScene, bool skipable,
                         bool useLoadingScreen, bool showControlUI, bool showRestartAndContinue,
                         bool useActionListForNavigation, MovieType type, bool hideBackButton) {
    // The constructor is private, which std::make_shared cannot reach, so the record is made with
    // a plain new.
    std::shared_ptr<MovieConfig> c(new MovieConfig());
    c->targetMovie = std::move(targetMovie);
    c->targetScene = std::move(targetScene);
    c->prevScene = std::move(prevScene);
    c->skipable = skipable;
    c->useLoadingScreen = useLoadingScreen;
    c->showControlUI = showControlUI;
    c->showRestartAndContinue = showRestartAndContinue;
    c->useActionListForNavigation = useActionListForNavigation;
    c->type = type;
    c->hideBackButton = hideBackButton;
    lastInstance() = std::move(c);
}

// Taking and clearing are one step: after one Create the first call returns the record and a
// second returns null.
std::shared_ptr<MovieConfig> MovieConfig::Consume() { return std::exchange(lastInstance(), nullptr); }

bool MovieConfig::Exists() { return lastInstance() != nullptr; }

const char* movieTypeName(MovieConfig::MovieType type) {
    switch (type) {
        case MovieConfig::MovieType::NORMAL: return "NORMAL";
        case MovieConfig::MovieType::STREAMING_ASSETS: return "STREAMING_ASSETS";
        case MovieConfig::MovieType::FORCED_TEMP_FILE: return "FORCED_TEMP_FILE";
    }
    // Reached only by a value outside the enum, such as one cast from 7.
    return "NORMAL";
}

std::string MovieConfig::ToString() const {
    auto b = [](bool v) { return v ? "True" : "False"; };
    return std::string("MovieConfig(targetMovie=") + targetMovie + ", targetScene=" + targetScene +
           ", prevScene=" + prevScene + ", skipable=" + b(skipable) + ", useLoadingScreen=" + b(useLoadingScreen) +
           ", showControlUI=" + b(showControlUI) + ", showRestartAndContinue=" + b(showRestartAndContinue) +
           ", useActionListForNavigation=" + b(useActionListForNavigation) + ", type=" + movieTypeName(type) +
           ", hideBackButton=" + b(hideBackButton) + ")";
}

}  // namespace OskUtils::Interface::Video
