// Slow motion scales the simulated time a frame asks for, never the physics step: a test run in
// slow motion ends exactly as at full speed.

#include <gtest/gtest.h>

#include "content/StageData.h"
#include "content/StageRun.h"

namespace sw {
namespace {

TEST(SlowMotionRun, ATestRunAtAQuarterSpeedEndsExactlyAsAtFullSpeed) {
    std::string error;
    auto stage = LoadStage(std::string(SPANWRIGHT_SOURCE_DIR) + "/tests/data/stages/drawbridge.json", error);
    ASSERT_TRUE(stage) << error;
    auto full = RunStage(*stage, stage->hintBridge, true, 30);
    auto slow = RunStage(*stage, stage->hintBridge, true, 30, 0, 0.25f);
    ASSERT_TRUE(full && slow);
    EXPECT_EQ(full->outcome, "passed");
    EXPECT_EQ(slow->outcome, full->outcome);
    EXPECT_EQ(slow->simSeconds, full->simSeconds);
    EXPECT_EQ(slow->maxForce, full->maxForce);
    EXPECT_EQ(slow->broken, full->broken);
    EXPECT_EQ(slow->ship, full->ship);
}

}  // namespace
}  // namespace sw
