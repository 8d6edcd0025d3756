/*
 * Checks a sequence that keeps one of its children active. sequenceScene() supplies the scene with
 * all children on, a step lets the sequence apply its selection, and shown() and Recorded report
 * the active flags and the raised events. Selecting through setCurrentChildIndex() takes effect at
 * once and raises the event even for the same child, while writing currentChild takes effect on
 * the next step and raises none.
 */
#include "framework/Visual/ObjectSequence.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/Common/RandomInt.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Visual;
using engine::LogType;

namespace {
// A sequence "Seq" of `count` children "C0".. from scene data, all active, with
// `currentChild` as given.
std::string sequenceScene(int count, int current, bool startRandom = false) {
    // A count of 0 leaves both lists empty, which still makes valid JSON and gives a sequence
    // without children.
    std::string kids, refs;
    for (int i = 0; i < count; ++i) {
        kids += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) + R"("})";
        refs += std::string(i ? "," : "") + R"("Seq/C)" + std::to_string(i) + R"(")";
    }
    return R"({"objects": [{"name": "Seq", "components": [{"type": "ObjectSequence", "fields": {"children": [)" + refs +
           R"(], "currentChild": )" + std::to_string(current) + R"(, "startRandom": )" +
           (startRandom ? "true" : "false") + R"(}}], "children": [)" + kids + "]}]}";
}

std::vector<bool> shown(const ObjectSequence& s) {
    std::vector<bool> out;
    for (auto& c : s.children) out.push_back(c->activeSelf());
    return out;
}

// Keeps the indexes in the order the events came, so a test can check their number as well as
// their values. The handler holds the address of this object, which therefore must not move while
// the sequence can still raise events.
struct Recorded {
    std::vector<uint32_t> indexes;
    void listen(ObjectSequence& s) {
        s.CurrentChildChanged.add([this, &s](ObjectSequence& from, uint32_t i) {
            EXPECT_EQ(&from, &s);
            indexes.push_back(i);
        });
    }
};

// Counts how often its object is switched on and off.
struct ActivityLog : engine::Component {
    int enables = 0, disables = 0;
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
};
}  // namespace

TEST(ObjectSequence, ShowsOnlyItsCurrentChildFromTheFirstFrame) {
    TestWorld t;
    t.loadSceneText(sequenceScene(4, 2));
    auto& s = *t.find("Seq")->getComponent<ObjectSequence>();
    t.step();
    EXPECT_EQ(shown(s), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(s.CurrentChild(), t.find("Seq/C2"));
    EXPECT_EQ(s.actualCurrentChild, 2u);
}

TEST(ObjectSequence, ClampsASelectionPastTheEndToTheLastChild) {
    struct Case {
        int select;
        uint32_t expected;
        std::string warning;
    };
    // Columns are the selected number, the child expected and the warning, empty for none. With
    // five children the last index is 4, so both 5 and 7 end there. A -1 is seen as the unsigned
    // 32-bit value 4294967295 and so also counts as past the end.
    const Case cases[] = {
        {3, 3, ""},
        {0, 0, ""},
        {7, 4, "Cannot set current sprite index to 7, using 4 instead!"},
        {5, 4, "Cannot set current sprite index to 5, using 4 instead!"},
        {-1, 4, "Cannot set current sprite index to 4294967295, using 4 instead!"},
    };
    // Every kind of whole number selects the same way.
    auto selectAs = [](ObjectSequence& s, int i, int kind) {
        if (kind == 0) s.setCurrentChildIndex(i);
        else if (kind == 1) s.setCurrentChildIndex(uint32_t(i));
        else if (kind == 2) s.setCurrentChildIndex(int64_t(i));
        else if (i >= 0) s.setCurrentChildIndex(size_t(i));
        else s.setCurrentChildIndex(int16_t(i));
    };
    TestWorld t;
    for (const Case& c : cases) {
        for (int kind = 0; kind < 4; ++kind) {
            // The loads add up in one world, so the sequence is taken from what this load returned
            // and not looked up by its name.
            auto& s = *t.loadSceneText(sequenceScene(5, 0)).at(0)->getComponent<ObjectSequence>();
            t.step();
            // Drops what earlier rounds logged, so the counts below belong to this one selection.
            t.console.clear();
            Recorded events;
            events.listen(s);
            selectAs(s, c.select, kind);
            EXPECT_EQ(s.CurrentChildIndex(), c.expected) << c.select << " as kind " << kind;
            EXPECT_EQ(s.actualCurrentChild, c.expected) << c.select;
            // One event is expected, and it carries the index after clamping: selecting 7 reports
            // 4.
            EXPECT_EQ(events.indexes, std::vector<uint32_t>{c.expected}) << c.select;
            for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(s.children[i]->activeSelf(), i == c.expected) << c.select;
            if (c.warning.empty()) EXPECT_EQ(t.console.count(LogType::Warning), 0) << c.select;
            else EXPECT_EQ(t.console.count(LogType::Warning, c.warning), 1) << c.select;
        }
    }
}

TEST(ObjectSequence, ReselectingTheShownChildTouchesNothingButStillRaisesTheEvent) {
    TestWorld t;
    t.loadSceneText(sequenceScene(3, 1));
    auto& s = *t.find("Seq")->getComponent<ObjectSequence>();
    t.step();
    // The log is added to the child already shown, so a sequence that switched everything off and
    // then on again would be caught by a disable count above 0.
    auto& log = s.children[1]->addComponent<ActivityLog>();
    Recorded events;
    events.listen(s);
    s.setCurrentChildIndex(1u);
    s.setCurrentChildIndex(1u);
    EXPECT_EQ(log.disables, 0);
    EXPECT_EQ(events.indexes, (std::vector<uint32_t>{1, 1}));
    // Another child switched on by hand is put right by the next selection.
    s.children[0]->setActive(true);
    // The index is unchanged, yet the other children are still checked: child 0 goes off while
    // child 1 is left alone.
    s.setCurrentChildIndex(1u);
    EXPECT_EQ(shown(s), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(log.disables, 0);
}

TEST(ObjectSequence, AFieldChangedDirectlyIsShownNextFrameWithoutAnEvent) {
    TestWorld t;
    t.loadSceneText(sequenceScene(3, 0));
    auto& s = *t.find("Seq")->getComponent<ObjectSequence>();
    t.step();
    Recorded events;
    events.listen(s);
    // Index 9 of three children is corrected to 2 in the field itself, and unlike with
    // setCurrentChildIndex() this happens without a warning.
    s.currentChild = 9;
    t.step();
    EXPECT_EQ(s.currentChild, 2u);
    EXPECT_EQ(s.actualCurrentChild, 2u);
    EXPECT_EQ(shown(s), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(events.indexes.empty());
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
}

TEST(ObjectSequence, StartRandomPicksEveryChildSometimesAndRaisesTheEvent) {
    OskUtils::Common::setRandomSeed(testSeed());
    TestWorld t;
    std::vector<ObjectSequence*> sequences;
    // Sized once and never grown, because the handlers keep the addresses of its elements.
    std::vector<Recorded> events(40);
    for (Recorded& e : events) {
        auto& s = *t.loadSceneText(sequenceScene(3, 0, true)).at(0)->getComponent<ObjectSequence>();
        // The random pick happens in the first frame, so the handlers must be in place before the
        // step.
        e.listen(s);
        sequences.push_back(&s);
    }
    t.step();
    std::set<uint32_t> picked;
    for (size_t i = 0; i < sequences.size(); ++i) {
        ObjectSequence& s = *sequences[i];
        ASSERT_EQ(events[i].indexes, std::vector<uint32_t>{s.currentChild});
        // Stops the test on a bad index before CurrentChild() is followed below.
        ASSERT_LT(s.currentChild, 3u);
        int active = 0;
        for (bool b : shown(s)) active += b;
        EXPECT_EQ(active, 1);
        EXPECT_TRUE(s.CurrentChild()->activeSelf());
        picked.insert(s.currentChild);
    }
    // If the three children are equally likely, 40 picks miss one of them with a chance of about 3
    // * (2/3)^40, or 3 in ten million, so a failure points to the picking and not to bad luck.
    EXPECT_EQ(picked.size(), 3u);
}

TEST(ObjectSequence, AnEmptySequenceWarnsAndRaisesNothing) {
    TestWorld t;
    t.loadSceneText(sequenceScene(0, 0));
    auto& s = *t.find("Seq")->getComponent<ObjectSequence>();
    t.step();
    Recorded events;
    events.listen(s);
    // With no child to clamp to, neither call selects anything. The first frame and both calls
    // together must leave exactly one such warning.
    s.setCurrentChildIndex(2);
    s.setRandomCurrentChildIndex();
    EXPECT_EQ(s.CurrentChild(), nullptr);
    EXPECT_TRUE(events.indexes.empty());
    EXPECT_EQ(t.console.count(LogType::Warning, "the sequence has no children"), 1);
}

TEST(ObjectSequence, ACopyShowsItsOwnChildren) {
    TestWorld t;
    t.loadSceneText(sequenceScene(3, 1));
    auto& s = *t.find("Seq")->getComponent<ObjectSequence>();
    t.step();
    // The copy's references must lead to its own children. If they still led to the original's,
    // selecting 2 here would change what s shows.
    auto& copy = t.world.instantiate(s);
    copy.setCurrentChildIndex(2u);
    EXPECT_EQ(shown(copy), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(shown(s), (std::vector<bool>{false, true, false}));
}
