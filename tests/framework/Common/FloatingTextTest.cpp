/*
 * Makes a floating text, lets it fly for half a second and checks its name, looks, starting point
 * and direction. The world is stepped between the two position reads, so the flight comes from the
 * physics body.
 */
#include "framework/Common/FloatingText.h"

#include <gtest/gtest.h>

#include "engine/Physics/Rigidbody2D.h"
#include "engine/Render/TextRenderer.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Common;

TEST(FloatingText, FliesOffUpAndRightFromWhereItWasPut) {
    TestWorld t;
    const engine::Color gold{1, 0.8f, 0, 1};
    engine::GameObject& go = FloatingText::makeFloatingText("+5", {2, -1, 0}, gold, "Liberation Sans Bold");
    EXPECT_EQ(go.name(), "floatingT");
    auto* text = go.getComponent<engine::TextRenderer>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "+5");
    EXPECT_EQ(text->color, gold);
    EXPECT_EQ(text->font, "Liberation Sans Bold");
    auto* body = go.getComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(go.transform().position(), (engine::Vector3{2, -1, 0}));
    // Without gravity the path stays a straight line, so its slope after half a second still
    // equals the direction of the launch.
    body->setGravityScale(0);
    t.stepSeconds(0.5);
    engine::Vector3 p = go.transform().position();
    EXPECT_GT(p.x, 2);
    EXPECT_GT(p.y, -1);
    // Along its half-size's diagonal.
    engine::Vector3 half = text->bounds().extents;
    EXPECT_NEAR((p.y + 1) / (p.x - 2), half.y / half.x, 1e-3);
}
