#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Collision2D.h"
#include "engine/Physics/ContactReceiver2D.h"

// Writes down every contact report with the fixed step it came in (counted by its own
// fixedUpdate, which runs just before the physics of the same step).
class ContactLog : public engine::Component, public engine::ContactReceiver2D {
public:
    struct Entry {
        std::string what;   // "trigger enter", "collision exit", ...
        std::string other;  // the other object's name
        int step;
        engine::Collision2D collision;
    };
    std::vector<Entry> entries;
    int step = 0;

    void fixedUpdate() override { ++step; }
    void onTriggerEnter2D(engine::Collider2D& other) override { add("trigger enter", other); }
    void onTriggerExit2D(engine::Collider2D& other) override { add("trigger exit", other); }
    void onCollisionEnter2D(const engine::Collision2D& c) override { add("collision enter", *c.collider, c); }
    void onCollisionExit2D(const engine::Collision2D& c) override { add("collision exit", *c.collider, c); }

    std::vector<std::string> summary() const {
        std::vector<std::string> out;
        for (auto& e : entries) out.push_back(e.what + " " + e.other + " @" + std::to_string(e.step));
        return out;
    }

private:
    void add(const std::string& what, engine::Collider2D& other, engine::Collision2D c = {}) {
        entries.push_back({what, other.gameObject().name(), step, std::move(c)});
    }
};
