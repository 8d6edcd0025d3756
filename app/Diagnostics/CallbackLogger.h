#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

// Writes a console line for each callback it gets (the first of each per-frame kind),
// so that a run shows the order of the lifecycle.
class CallbackLogger : public engine::Component {
public:
    std::string label = "probe";
    double waitSeconds = 0.5;

    static void reflect(engine::Fields<CallbackLogger>& f) {
        f.field("label", &CallbackLogger::label).field("waitSeconds", &CallbackLogger::waitSeconds);
    }

    void awake() override;
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationQuit() override;

private:
    void say(const std::string& what) const;
    engine::Routine waitThenSay();
    bool fixedSeen_ = false, updateSeen_ = false, lateSeen_ = false;
};
