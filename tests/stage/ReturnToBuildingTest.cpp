// The return to building after a run that failed: every grid node comes back held in its place,
// the nodes the run hid included, so a bridge mended on them is as strong as on a fresh stage.

#include <gtest/gtest.h>

#include "StageKit.h"
#include "engine/physics/Rigidbody.h"
#include "outcome/RunOutcome.h"
#include "shell/SingleBar.h"
#include "simulation/RigidPoint.h"

namespace sw {
namespace {

RunResult RunUntilOutcome(test::StageHarness& h) {
    h.TestBridge();
    h.Frames(2);
    for (SingleBar* b : FindObjectsOfType<SingleBar>())
        if (b->StartVehicle) b->Switch(true);
    for (int i = 0; i < 1500 && CurrentRunResult() == RunResult::Running; ++i) h.Frames(1);
    return CurrentRunResult();
}

TEST(ReturnToBuilding, NodesTheRunHidComeBackHeldInPlaceAndAMendedBridgeHolds) {
    std::string error;
    auto stage = LoadStage("1A", error);
    ASSERT_TRUE(stage) << error;
    test::StageHarness h(*stage);
    // A bare deck: every node above it is free, and the run hides those.
    BridgePlan deck;
    for (int x = -4; x < 4; ++x)
        deck.beams.push_back({"road", {static_cast<float>(x), 0}, {static_cast<float>(x + 1), 0}});
    h.Build(deck);
    ASSERT_EQ(RunUntilOutcome(h), RunResult::Failed);
    h.BackToDraw();
    h.Seconds(1);
    int nodes = 0;
    for (RigidPoint* half : FindObjectsOfType<RigidPoint>(true)) {
        auto* rb = half->GetComponent<Rigidbody>();
        if (!rb) continue;
        ++nodes;
        EXPECT_LT(rb->Velocity().Magnitude(), 0.01f)
            << half->gameObject->name << " at " << half->originalPos.x << "," << half->originalPos.y;
        EXPECT_LT((half->transform->Position() - half->originalPos).Magnitude(), 0.01f);
    }
    EXPECT_GT(nodes, 40);

    // The stage's own bridge, drawn over the deck, passes as it does on a fresh stage.
    BridgePlan mend = stage->hintBridge;
    mend.fromHint = false;
    h.Build(mend);
    EXPECT_EQ(RunUntilOutcome(h), RunResult::Passed);
}

}  // namespace
}  // namespace sw
