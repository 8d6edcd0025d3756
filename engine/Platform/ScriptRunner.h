#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Input/InputScript.h"

namespace engine {

class InputSystem;
class RenderSystem;
class SceneManager;

// Plays an input script in a run: clock steps go to the input's and the renderer's
// schedules at once; steps after a cue wait until the cue's scene has loaded or its
// console line was written, however long that takes in real time.
class ScriptRunner {
public:
    ScriptRunner(InputScript script, InputSystem& input, RenderSystem* renderer, SceneManager& scenes);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Main thread, before each frame: schedules the steps of the cues that came.
    void poll();
    // What the script waits for next; "" when every cue has come.
    std::string waitingFor() const;

private:
    void notice(bool line, const std::string& text);
    bool matches(const InputScript::Cue& cue, bool line, const std::string& text) const;
    void schedule(const InputScript::Step& step, uint64_t origin);

    InputScript script_;
    InputSystem& input_;
    RenderSystem* renderer_;  // none: screenshots are left out
    SceneManager& scenes_;
    Subscription sceneSubscription_ = 0;
    int lineListener_ = -1;

    // Written by any thread (console lines), read on the main thread.
    mutable std::mutex mutex_;
    size_t nextCue_ = 0;
    std::vector<size_t> cameCues_;
};

}  // namespace engine
