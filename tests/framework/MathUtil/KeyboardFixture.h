/*
 * Builds a keyboard and a number typer from scene text in a test world, then drives them by mouse
 * events sent to single keys. build() joins the JSON pieces of key(), digit() and caret(), loads
 * them and runs a frame, so it has to come before the other calls. After that, send() feeds events
 * to the keys, while shown() and caretAt() read the outcome from the scene objects.
 */
#pragma once
#include <string>

#include "engine/Core/GameObject.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/MathUtil/MathKeyboard.h"
#include "framework/MathUtil/MathNumberTyper.h"
#include "tests/support/TestWorld.h"

// A keyboard of ten digit keys, delete and equal (and optionally add), and a typer of
// `positions` digits with a caret under each; the digits start empty.
struct KeyboardFixture {
    TestWorld t;

    static std::string key(const std::string& name) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "BoxCollider2D"}]})";
    }
    // Children 0 to 9 are the digits and child 10 is the blank, so the sequence starts blank with
    // currentChild 10. For i = 1 the references run from "Typer/D1/n0" to "Typer/D1/empty", in the
    // same order as the children, which makes an index equal to the digit it shows.
    static std::string digit(int i) {
        std::string path = "Typer/D" + std::to_string(i), children, refs;
        for (int d = 0; d <= 10; ++d) {
            std::string child = d == 10 ? "empty" : "n" + std::to_string(d);
            children += std::string(d ? ", " : "") + R"({"name": ")" + child + "\"}";
            refs += std::string(d ? ", " : "") + "\"" + path + "/" + child + "\"";
        }
        return R"({"name": "D)" + std::to_string(i) + R"(", "components": [{"type": "ObjectSequence", "fields": {"currentChild": 10, "children": [)" +
               refs + "]}}], \"children\": [" + children + "]}";
    }
    static std::string caret(int i) {
        return R"({"name": "C)" + std::to_string(i) + R"(", "components": [{"type": "SpriteRenderer"}, {"type": "Blinker"}]})";
    }

    // A negative `carets` means one for each position; another number gives a deliberate mismatch.
    // `positions` must be at least 1, because each caret object is joined with a leading comma.
    void build(int positions, bool withAddKey = false, int carets = -1, bool blinkers = true) {
        if (carets < 0) carets = positions;
        // A test may build twice. The old objects go at once, so that the lookups by name reach
        // the new ones.
        for (const char* old : {"Keys", "Typer"})
            if (engine::GameObject* o = t.find(old)) t.world.destroyImmediate(*o);
        std::string keys, numberKeys, digits, digitRefs, caretObjects, caretRefs;
        for (int d = 0; d <= 9; ++d) {
            keys += key("K" + std::to_string(d)) + ", ";
            numberKeys += std::string(d ? ", " : "") + "\"Keys/K" + std::to_string(d) + "\"";
        }
        for (int i = 0; i < positions; ++i) {
            digits += std::string(i ? ", " : "") + digit(i);
            digitRefs += std::string(i ? ", " : "") + "\"Typer/D" + std::to_string(i) + "\"";
        }
        for (int i = 0; i < carets; ++i) {
            caretObjects += ", " + caret(i);
            caretRefs += std::string(i ? ", " : "") + "\"Typer/C" + std::to_string(i) + "\"";
        }
        // The Add object is created in either case; the flag decides only whether the keyboard
        // refers to it.
        std::string add = withAddKey ? R"("AddKey": "Keys/Add", )" : "";
        t.loadSceneText(R"({"objects": [
            {"name": "Keys", "components": [{"type": "MathKeyboard", "fields": {)" + add + R"("DeleteKey": "Keys/Del", "EqualKey": "Keys/Eq", "numberKeys": [)" +
                        numberKeys + R"(]}}], "children": [)" + keys + key("Del") + ", " + key("Eq") + ", " + key("Add") + R"(]},
            {"name": "Typer", "components": [{"type": "MathNumberTyper", "fields": {"keyboard": "Keys", "useBlinkers": )" +
                        (blinkers ? "true" : "false") + R"(, "digits": [)" + digitRefs + R"(], "carretBlinkers": [)" + caretRefs +
                        R"(]}}], "children": [)" + digits + caretObjects + R"(]}]})");
        t.step();
    }

    // Looked up afresh on each call, since build() destroys the earlier components.
    OskUtils::MathUtil::MathKeyboard& keyboard() { return *t.find("Keys")->getComponent<OskUtils::MathUtil::MathKeyboard>(); }
    OskUtils::MathUtil::MathNumberTyper& typer() { return *t.find("Typer")->getComponent<OskUtils::MathUtil::MathNumberTyper>(); }
    OskUtils::MathUtil::Blinker& blinker(int i) {
        return *t.find("Typer/C" + std::to_string(i))->getComponent<OskUtils::MathUtil::Blinker>();
    }
    int shown(int position) { return int(t.find("Typer/D" + std::to_string(position))->getComponent<OskUtils::Visual::ObjectSequence>()->CurrentChildIndex()); }

    void send(const std::string& key, OskUtils::Events::MouseEventType type = OskUtils::Events::MouseEventType::CLICK) {
        t.find("Keys/" + key)->getComponent<OskUtils::Events::MouseEventSystem>()->dispatchMouse(type);
    }
    void type(int digitKey) { send("K" + std::to_string(digitKey)); }
    void del() { send("Del"); }
    // Which caret blinks; -1 for none, -2 for more than one.
    int caretAt() {
        // The first blinking caret sets the index, and a second one turns it into -2, which stays:
        // carets 0 and 1 give -1, 0, -2. The walk ends at the first missing caret, so fewer carets
        // than positions are fine.
        int at = -1;
        for (int i = 0; t.find("Typer/C" + std::to_string(i)); ++i)
            if (blinker(i).blink) at = at == -1 ? i : -2;
        return at;
    }
};
