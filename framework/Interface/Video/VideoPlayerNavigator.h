#pragma once
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "framework/Interface/Video/MovieConfig.h"

namespace OskUtils::Interface::Video {

// Decides where the video scene goes when a film ends or the child acts.
class VideoPlayerNavigator : public engine::Component {
public:
    std::shared_ptr<MovieConfig> config;

    virtual void doSkip() = 0;
    virtual void goBack() = 0;
    virtual void doContinue() = 0;
    virtual void doRestart() = 0;
    virtual void loadScene(const std::string& levelName) = 0;
    virtual void videoDone() = 0;
};

// The navigator a player scene gets when it sets none.
class DefaultVideoPlayerNavigator : public VideoPlayerNavigator {
public:
    static void reflect(engine::Fields<DefaultVideoPlayerNavigator>&) {}

    void doSkip() override;
    void goBack() override;
    void doContinue() override { videoDone(); }
    void doRestart() override;
    void loadScene(const std::string& levelName) override;
    void videoDone() override;
};

}  // namespace OskUtils::Interface::Video
