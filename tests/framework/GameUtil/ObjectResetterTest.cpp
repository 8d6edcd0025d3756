/*
 * Checks that ObjectResetter takes a snapshot of its object's world position, world rotation and
 * local scale on creation, and that DoReset puts them back. GetOriginal replaces the snapshot. The
 * sprite colour is part of this only when ResetColor is set, and then a SpriteRenderer is needed.
 */
#include "framework/GameUtil/ObjectResetter.h"

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::GameUtil;
using engine::Vector3;

namespace {
struct Resetter : ::testing::Test {
    TestWorld t;
    // The figure hangs under a moved and turned parent, so its local and world values differ and a
    // mix-up of the two would fail. The components text is spliced into the JSON array, so it must
    // be one or more comma-separated objects.
    engine::GameObject& figure(const std::string& components) {
        auto roots = t.loadSceneText(R"({"objects": [{"name": "Parent", "position": [1, 1, 0], "rotation": [0, 0, 10], "children": [
            {"name": "Figure", "position": [2, 0, 0], "rotation": [0, 0, 20], "scale": [2, 3, 1], "components": [)" + components + "]}]}]}");
        return roots[0]->transform().getChild(0)->gameObject();
    }
    static void expectNear(Vector3 a, Vector3 b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-4) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4) << what;
        EXPECT_NEAR(a.z, b.z, 1e-4) << what;
    }
};
}  // namespace

TEST_F(Resetter, PutsTheObjectBackWhereItStoodWhenItWasCreated) {
    engine::GameObject& f = figure(R"({"type": "ObjectResetter"})");
    auto& resetter = *f.getComponent<ObjectResetter>();
    Vector3 place = f.transform().position(), turn = f.transform().eulerAngles();
    expectNear(resetter.originalPosition, place, "world position");
    // The parent's 10 degrees and the figure's own 20 add up to 30 in world space.
    expectNear(resetter.originalRotation, {0, 0, 30}, "world rotation");
    EXPECT_EQ(resetter.originalScale, (Vector3{2, 3, 1}));

    // Position, scale and rotation are all changed, so a value that DoReset left out would be
    // noticed.
    f.transform().setPosition({-4, 2, 0});
    f.transform().setLocalScale({1, 1, 1});
    f.transform().setEulerAngles({0, 0, 170});
    resetter.DoReset();
    expectNear(f.transform().position(), place, "position");
    expectNear(f.transform().eulerAngles(), turn, "rotation");
    EXPECT_EQ(f.transform().localScale(), (Vector3{2, 3, 1}));
}

TEST_F(Resetter, ANewSnapshotBecomesThePlaceToReturnTo) {
    engine::GameObject& f = figure(R"({"type": "ObjectResetter"})");
    auto& resetter = *f.getComponent<ObjectResetter>();
    f.transform().setPosition({5, 5, 0});
    resetter.GetOriginal();
    f.transform().setPosition({0, 0, 0});
    resetter.DoReset();
    expectNear(f.transform().position(), {5, 5, 0}, "the new snapshot");
}

TEST_F(Resetter, RestoresTheSpriteColourOnlyWhenAskedTo) {
    engine::GameObject& f = figure(R"({"type": "SpriteRenderer", "fields": {"color": "#336699"}}, {"type": "ObjectResetter", "fields": {"ResetColor": true}})");
    auto& sprite = *f.getComponent<engine::SpriteRenderer>();
    engine::Color original = sprite.color;
    sprite.color = engine::Color::clear();
    f.getComponent<ObjectResetter>()->DoReset();
    EXPECT_EQ(sprite.color, original);

    // Without ResetColor the cleared colour has to survive the reset.
    engine::GameObject& plain = figure(R"({"type": "SpriteRenderer"}, {"type": "ObjectResetter"})");
    plain.getComponent<engine::SpriteRenderer>()->color = engine::Color::clear();
    plain.getComponent<ObjectResetter>()->DoReset();
    EXPECT_EQ(plain.getComponent<engine::SpriteRenderer>()->color, engine::Color::clear());
}

TEST_F(Resetter, ColourWithoutASpriteIsReportedAfterTheTransformIsTaken) {
    engine::GameObject& f = figure(R"({"type": "ObjectResetter", "fields": {"ResetColor": true}})");
    // The complaint is logged once while the object is being created, before DoReset is called. It
    // comes after the transform has been stored, so the position can still be restored below.
    EXPECT_EQ(t.console.count(engine::LogType::Exception, "ResetColor is set but the object has no SpriteRenderer attached"), 1);
    auto& resetter = *f.getComponent<ObjectResetter>();
    Vector3 place = f.transform().position();
    f.transform().setPosition({0, 0, 0});
    resetter.DoReset();
    expectNear(f.transform().position(), place, "the transform was stored before the complaint");
}
