// Spreading the row's places evenly between its two ends.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Transform.h"
#include "games/AnimalSequence/DistributeArray.h"
#include "tests/support/TestWorld.h"

namespace {

// The two lists are indexed differently: before follows the array handed in, gaps included, while
// after counts only the objects that exist. Four entries with one gap therefore have three
// results.
struct Case {
    const char* name;
    DistributionAxis axis;
    std::vector<std::optional<float>> before;  // along the axis; none: a missing object
    std::vector<float> after;                  // of the objects that are there
};

class DistributeArrayCases : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(DistributeArrayCases, TheEndsStayAndTheOthersTakeEqualStepsInTheirOrder) {
    const Case& c = GetParam();
    TestWorld t;
    std::vector<engine::Ref<engine::GameObject>> array;
    std::vector<engine::GameObject*> present;
    for (size_t i = 0; i < c.before.size(); ++i) {
        if (!c.before[i]) {
            // The empty reference stays in the array under test but is not entered in present, so
            // present keeps in step with after.
            array.emplace_back();
            continue;
        }
        engine::GameObject& go = t.world.createObject("Place" + std::to_string(i));
        const float v = *c.before[i];
        // The fixed 2 and 1 on the other axes differ, so a step written to the wrong coordinate
        // shows up in the checks below.
        go.transform().setPosition(c.axis == DistributionAxis::X ? engine::Vector3{v, 2, 1} : engine::Vector3{2, v, 1});
        array.emplace_back(go);
        present.push_back(&go);
    }
    DistributeArray(array, c.axis);
    // Fatal, because the loop uses one index for both lists and would read past the end of the
    // shorter one.
    ASSERT_EQ(present.size(), c.after.size());
    for (size_t i = 0; i < present.size(); ++i) {
        engine::Vector3 p = present[i]->transform().position();
        EXPECT_FLOAT_EQ(c.axis == DistributionAxis::X ? p.x : p.y, c.after[i]) << "object " << i;
        EXPECT_FLOAT_EQ(c.axis == DistributionAxis::X ? p.y : p.x, 2) << "the other axis stays";
        EXPECT_FLOAT_EQ(p.z, 1);
    }
}

// The step is the distance between the ends divided by the number of gaps: from -7.2 to 7.2 with
// four objects it is 14.4 / 3 = 4.8, which gives -2.4 and 2.4. In {0, 10, 3, 1} the ends are 0 and
// 10, and 3 comes before 1 because array order decides, not position.
INSTANTIATE_TEST_SUITE_P(
    Rows, DistributeArrayCases,
    ::testing::Values(
        Case{"FivePlaces", DistributionAxis::X, {-7.2f, -5, 1, 2, 7.2f}, {-7.2f, -3.6f, 0, 3.6f, 7.2f}},
        Case{"FourOfFivePlaces", DistributionAxis::X, {-7.2f, -3.6f, 0, 7.2f}, {-7.2f, -2.4f, 2.4f, 7.2f}},
        Case{"AlongY", DistributionAxis::Y, {3, 0, -6}, {3, -1.5f, -6}},
        Case{"TheFarEndInTheMiddleOfTheArray", DistributionAxis::X, {0, 10, 3, 1}, {0, 10, 3.3333333f, 6.6666667f}},
        Case{"MissingObjectsAreLeftOut", DistributionAxis::X, {0, std::nullopt, 5, 8}, {0, 4, 8}},
        Case{"TwoObjectsStay", DistributionAxis::X, {4, -1}, {4, -1}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
