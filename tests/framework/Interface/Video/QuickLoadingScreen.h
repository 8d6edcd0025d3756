#pragma once
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/World.h"
#include "engine/Scene/Fields.h"
#include "framework/Interface/Navigation/ILoadingScreen.h"
#include "framework/Interface/Navigation/SceneInitMonitor.h"

// A loading screen that covers in one frame and uncovers once the load and the scene's
// monitor are done. Its waits are plain frame loops, so nothing is captured across them.
class QuickLoadingScreen : public engine::Component, public OskUtils::Interface::Navigation::ILoadingScreen {
public:
    static void reflect(engine::Fields<QuickLoadingScreen>&) {}

    engine::Event<ILoadingScreen&, int> fadeDone;

    void awake() override { world().dontDestroyOnLoad(gameObject()); }
    engine::Event<ILoadingScreen&, int>& FadeDone() override { return fadeDone; }
    void startFadeIn() override { startRoutine(cover()); }
    void startFadeOut(std::shared_ptr<engine::AsyncOperation> load) override {
        load_ = std::move(load);
        startRoutine(uncoverWhenReady());
    }
    void ShowLoadingText() override {}
    float getDuration() override { return 0; }
    void forceVisible(bool) override {}
    void CleanupTweens() override {}

private:
    engine::Routine cover() {
        co_await engine::nextFrame();
        fadeDone.invoke(*this, 1);
    }
    engine::Routine uncoverWhenReady() {
        using OskUtils::Interface::Navigation::SceneInitMonitor;
        while (load_ && !load_->isDone()) co_await engine::nextFrame();
        if (SceneInitMonitor* m = SceneInitMonitor::Instance.get()) co_await m->WaitForInitDone(0);
        fadeDone.invoke(*this, 0);
        world().destroy(gameObject());
    }
    std::shared_ptr<engine::AsyncOperation> load_;
};
