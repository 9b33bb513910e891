/*
 * Builds stage 1A's hint bridge and samples its beam ends as drawn, after 5 s of building, and 10
 * s and 60 s into a run. Each limit applies to the end that moved furthest between two samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "StageKit.h"

using namespace sw;

namespace {

// Each beam adds its start, then its end, so n beams give 2n entries.
std::vector<Vec3> EndPositions(BridgeSetup* s) {
    std::vector<Vec3> out;
    for (auto* b : s->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true)) {
        out.push_back(b->pointStart->transform.Position());
        out.push_back(b->pointEnd->transform.Position());
    }
    return out;
}

// Pairs entries by index, so both lists must hold the beams in the same order; an empty list gives
// 0.
float LargestMove(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    float worst = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) worst = std::max(worst, (a[i] - b[i]).Magnitude());
    return worst;
}

// The first stage's own truss: still while building, and standing a minute in a run without
// sagging further or creeping apart.
TEST(BridgeStability, StillWhileBuildingAndStandsAMinuteInARun) {
    std::string error;
    auto stage = LoadStage("1A", error);
    ASSERT_TRUE(stage) << error;
    test::StageHarness h(*stage);
    h.Build(stage->hintBridge);
    auto drawn = EndPositions(h.setup());
    // Without this count, an empty sample would pass every movement limit below.
    ASSERT_EQ(drawn.size(), stage->hintBridge.beams.size() * 2);
    h.Seconds(5);
    EXPECT_LT(LargestMove(drawn, EndPositions(h.setup())), 1e-5f) << "nothing moves while building";

    h.TestBridge();
    h.Seconds(10);
    auto settled = EndPositions(h.setup());
    float sag = LargestMove(drawn, settled);
    EXPECT_LT(sag, 0.08f) << "an 8-unit truss under its own weight";
    h.Seconds(50);
    auto later = EndPositions(h.setup());
    // Measured from the 10 s sample, so the initial sag does not count as creep.
    EXPECT_LT(LargestMove(settled, later), 0.01f) << "no creep over the next 50 s";
    std::printf("truss sag after 10 s: %.4f, movement from 10 s to 60 s: %.5f\n", sag, LargestMove(settled, later));
}

}  // namespace
