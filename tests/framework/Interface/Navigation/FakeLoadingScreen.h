/*
 * Stands in for a real loading screen in the navigation tests, with timed routines in place of
 * pictures. Starting a fade launches a routine, and the fadeDone event reports its end with 1 for
 * covered and 0 for uncovered. The fade-out routine also destroys the object, so an instance
 * serves one change.
 */
#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/World.h"
#include "engine/Scene/Fields.h"
#include "framework/Interface/Navigation/ILoadingScreen.h"
#include "framework/Interface/Navigation/SceneInitMonitor.h"

// A loading screen that takes a fixed time to cover and waits for the load and the
// scene's monitor before it uncovers; it records what it was asked.
class FakeLoadingScreen : public engine::Component, public OskUtils::Interface::Navigation::ILoadingScreen {
public:
    static constexpr double fade = 0.25;
    static void reflect(engine::Fields<FakeLoadingScreen>&) {}

    engine::Event<ILoadingScreen&, int> fadeDone;
    bool covered = false, textShown = false, forced = false;

    // The routines below must outlive the scene that is being replaced.
    void awake() override { world().dontDestroyOnLoad(gameObject()); }
    engine::Event<ILoadingScreen&, int>& FadeDone() override { return fadeDone; }
    void startFadeIn() override { startRoutine(coverAfterFade()); }
    void startFadeOut(std::shared_ptr<engine::AsyncOperation> load) override { startRoutine(uncoverWhenReady(load)); }
    void ShowLoadingText() override { textShown = true; }
    float getDuration() override { return float(fade); }
    // Covers or uncovers at once, without a routine and without raising fadeDone.
    void forceVisible(bool v) override { forced = covered = v; }
    void CleanupTweens() override {}

private:
    engine::Routine coverAfterFade() {
        co_await engine::waitForSeconds(fade);
        covered = true;
        fadeDone.invoke(*this, 1);
    }
    engine::Routine uncoverWhenReady(std::shared_ptr<engine::AsyncOperation> load) {
        using OskUtils::Interface::Navigation::SceneInitMonitor;
        auto loaded = engine::waitUntil([load] { return load->isDone(); });
        co_await loaded;
        // Looked up only after the load is done, so that the new scene's monitor can be found. A
        // scene without one is not waited for; the 0 adds no timeout of its own.
        if (SceneInitMonitor* m = SceneInitMonitor::Instance.get()) co_await m->WaitForInitDone(0);
        co_await engine::waitForSeconds(fade);
        covered = false;
        fadeDone.invoke(*this, 0);
        // Comes last, so listeners of fadeDone still receive a living screen.
        world().destroy(gameObject());
    }
};
