// The frame rate is the presentation's business: the physics keeps its fixed step, so a test
// run ends the same at the limiter's pace, a small device's and no pace at all.

#include <gtest/gtest.h>

#include <string>

#include "content/StageData.h"
#include "content/StageRun.h"

namespace sw {
namespace {

class PacedRun : public ::testing::TestWithParam<const char*> {};

TEST_P(PacedRun, EndsTheSameAtAnyFramePace) {
    std::string error;
    auto stage = LoadStage(GetParam(), error);
    ASSERT_TRUE(stage) << error;
    auto paced = RunStage(*stage, stage->hintBridge, true, 40, 1.0f / 50);
    ASSERT_TRUE(paced);
    EXPECT_EQ(paced->outcome, "passed");
    for (float fps : {29.0f, 35.0f, 225.0f}) {
        auto other = RunStage(*stage, stage->hintBridge, true, 40, 1.0f / fps);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->outcome, paced->outcome) << fps << " fps";
        EXPECT_EQ(other->simSeconds, paced->simSeconds) << fps << " fps";
        EXPECT_EQ(other->broken, paced->broken) << fps << " fps";
        EXPECT_EQ(other->maxForce, paced->maxForce) << fps << " fps";
        EXPECT_EQ(other->cost, paced->cost) << fps << " fps";
        EXPECT_EQ(other->ship, paced->ship) << fps << " fps";
    }
}

// A car, a truck with rams, a tractor.
INSTANTIATE_TEST_SUITE_P(Stages, PacedRun, ::testing::Values("1A", "1D", "1H"));

}  // namespace
}  // namespace sw
