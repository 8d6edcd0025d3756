/*
 * Lifecycle callbacks pass their name to say(), which adds the label and the frame number, while
 * start() also launches a routine that logs after three kinds of wait.
 */
#include "app/Diagnostics/CallbackLogger.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"

using namespace engine;

REGISTER_COMPONENT(CallbackLogger);

void CallbackLogger::say(const std::string& what) const {
    Console::log("[" + label + "] " + what + " (frame " + std::to_string(Time::frameCount()) + ")");
}

void CallbackLogger::awake() { say("awake"); }
void CallbackLogger::onEnable() { say("onEnable"); }
void CallbackLogger::start() {
    say("start");
    startRoutine(waitThenSay());
}
void CallbackLogger::fixedUpdate() {
    // The flag is never cleared, so a component disabled and enabled again logs onEnable a second
    // time but no second fixedUpdate.
    if (!fixedSeen_) say("fixedUpdate");
    fixedSeen_ = true;
}
void CallbackLogger::update() {
    if (!updateSeen_) say("update");
    updateSeen_ = true;
}
void CallbackLogger::lateUpdate() {
    if (!lateSeen_) say("lateUpdate");
    lateSeen_ = true;
}
void CallbackLogger::onDisable() { say("onDisable"); }
void CallbackLogger::onDestroy() { say("onDestroy"); }
void CallbackLogger::onApplicationQuit() { say("onApplicationQuit"); }

Routine CallbackLogger::waitThenSay() {
    co_await nextFrame();
    say("routine after one frame");
    // Counted from the resume after the first frame, not from start().
    co_await waitForSeconds(waitSeconds);
    say("routine after " + std::to_string(waitSeconds) + " s");
    co_await waitForEndOfFrame();
    say("routine at the end of a frame");
}
