/*
 * Turns script steps into scheduled input events and screenshots. Steps without a cue are
 * scheduled on construction; the others wait for scene or console notices, which only record the
 * cue that came. poll() then schedules that cue's steps on the main thread, counting their frames
 * from the current one. The mutex guards the cue position and the list of cues that came, since
 * notices may arrive on other threads.
 */
#include "engine/Platform/ScriptRunner.h"

#include <algorithm>

#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Console.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Scene/SceneManager.h"

namespace engine {

ScriptRunner::ScriptRunner(InputScript script, InputSystem& input, RenderSystem* renderer, SceneManager& scenes)
    : script_(std::move(script)), input_(input), renderer_(renderer), scenes_(scenes) {
    // A negative cue means the step waits for nothing; origin 0 makes its frame number absolute.
    for (const auto& step : script_.steps())
        if (step.cue < 0) schedule(step, 0);
    const auto& cues = script_.cues();
    if (std::any_of(cues.begin(), cues.end(), [](const auto& c) { return !c.line; }))
        sceneSubscription_ = scenes_.sceneLoaded.add([this](Scene& scene) { notice(false, scene.name()); });
    if (std::any_of(cues.begin(), cues.end(), [](const auto& c) { return c.line; }))
        lineListener_ = Console::addListener([this](const std::string& message, const std::string&, LogType) { notice(true, message); });
}

ScriptRunner::~ScriptRunner() {
    // Both callbacks capture this, so they are removed before the members go. It also keeps the
    // warning below from reaching this object's own listener.
    if (sceneSubscription_) scenes_.sceneLoaded.remove(sceneSubscription_);
    if (lineListener_ >= 0) Console::removeListener(lineListener_);
    if (std::string cue = waitingFor(); !cue.empty()) Console::logWarning("The input script ended waiting for " + cue);
}

std::string ScriptRunner::waitingFor() const {
    std::lock_guard lock(mutex_);
    if (nextCue_ >= script_.cues().size()) return {};
    const auto& cue = script_.cues()[nextCue_];
    return (cue.line ? "the line " : "the scene ") + cue.text;
}

bool ScriptRunner::matches(const InputScript::Cue& cue, bool line, const std::string& text) const {
    if (cue.line != line) return false;
    // A scene name must match exactly, while a console line need only contain the cue's text.
    return line ? text.find(cue.text) != std::string::npos : text == cue.text;
}

void ScriptRunner::notice(bool line, const std::string& text) {
    std::lock_guard lock(mutex_);
    // Only the next cue is compared, so cues come strictly in script order, and one notice
    // completes at most one: two equal cues need two notices.
    if (nextCue_ < script_.cues().size() && matches(script_.cues()[nextCue_], line, text)) cameCues_.push_back(nextCue_++);
}

void ScriptRunner::poll() {
    std::vector<size_t> came;
    {
        // The list is taken out under the lock and handled after it. schedule() may log, and a
        // listener calling notice() on this thread would lock the same non-recursive mutex again.
        std::lock_guard lock(mutex_);
        came.swap(cameCues_);
    }
    // A step at frame 10 after its cue, polled at frame 200, plays at frame 210.
    uint64_t origin = World::current().clock().frameCount();
    for (size_t cue : came)
        for (const auto& step : script_.steps())
            if (step.cue == int(cue)) schedule(step, origin);
}

void ScriptRunner::schedule(const InputScript::Step& step, uint64_t origin) {
    // A step with a shot name is a screenshot and its event is ignored. The origin shifts frame
    // steps only; timed steps pass their time on as it is.
    if (!step.shot.empty()) {
        if (!renderer_) Console::logWarning("No renderer for the screenshot " + step.shot);
        else if (step.byTime) renderer_->requestScreenshot(step.shot, std::nullopt, step.time);
        else renderer_->requestScreenshot(step.shot, origin + step.frame);
    } else if (step.byTime) {
        input_.pushAtTime(step.time, step.event, step.framesLater);
    } else {
        input_.pushAtFrame(origin + step.frame, step.event);
    }
}

}  // namespace engine
