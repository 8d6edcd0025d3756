/*
 * Lets player tests check which navigator methods were called, and in what order, without a scene
 * change. Each override appends its name to one list, and loadScene adds the level name after a
 * space.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/Interface/Video/VideoPlayerNavigator.h"

// A navigator that only writes down what the player asked of it.
class RecordingVideoNavigator : public OskUtils::Interface::Video::VideoPlayerNavigator {
public:
    std::vector<std::string> calls;
    static void reflect(engine::Fields<RecordingVideoNavigator>&) {}

    void doSkip() override { calls.push_back("doSkip"); }
    void goBack() override { calls.push_back("goBack"); }
    void doContinue() override { calls.push_back("doContinue"); }
    void doRestart() override { calls.push_back("doRestart"); }
    void loadScene(const std::string& levelName) override { calls.push_back("loadScene " + levelName); }
    void videoDone() override { calls.push_back("videoDone"); }
};
