// The beam-end joint manager on a real stage: which body each end hangs on, the limits it gets
// while building and in a run, and the counting at the nodes.

#include <gtest/gtest.h>

#include "StageKit.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "simulation/CheckerPoint.h"
#include "stage/AnchorControl.h"
#include "stage/Operations.h"
#include "stage/SnapControl.h"

namespace sw {
namespace {

using test::SmallStage;
using test::StageHarness;

// Nodes are matched within 0.01 of the point rather than exactly, and the first match wins. The
// result is null when no node lies there, so a caller that does not check it must pass a point it
// knows to hold a node.
SnapControl* NodeAt(Vec2 p) {
    for (auto* node : FindObjectsOfType<SnapControl>(true))
        if (Vec3::Distance(node->transform->Position(), {p.x, p.y, 0}) < 0.01f) return node;
    return nullptr;
}

// The numbering runs against the drawing order: CheckObj2 sits where the beam was started and
// CheckObj where it was finished. Swapping the two would turn every start and end expectation
// below around.
CheckerPoint* StartChecker(BridgeBeam* b) {
    return b->CheckObj2->GetComponent<CheckerPoint>();
}
CheckerPoint* EndChecker(BridgeBeam* b) {
    return b->CheckObj->GetComponent<CheckerPoint>();
}

// One beam is followed through building, a run and building again. The hinge pointers are taken
// once, while building, and read in all three phases, so the test also relies on the same joints
// lasting through both switches.
TEST(CheckerPoint, AnchoredEndHoldsTenThousandWhileBuildingAndTenTimesThatInTheRun) {
    StageData d = SmallStage();
    d.MaxPowerBeam1 = 2500;
    StageHarness h(d);
    h.DrawBeam("steel1", {-4, 0}, {-3, 0});
    BridgeBeam* beam = h.LastBeam();
    ASSERT_TRUE(beam);
    CheckerPoint* anchored = StartChecker(beam);
    CheckerPoint* onNode = EndChecker(beam);
    EXPECT_TRUE(anchored->AnchorBool);
    EXPECT_FALSE(onNode->AnchorBool);
    // Both ends carry the material's limit as TargetForce, but only the node end uses it as its
    // break limit in the run. The anchored end goes by its own figures, 10000 and then 100000.
    EXPECT_EQ(anchored->TargetForce, 2500);
    EXPECT_EQ(onNode->TargetForce, 2500);

    HingeJoint* anchorHinge = anchored->Hinge();
    HingeJoint* nodeHinge = onNode->Hinge();
    ASSERT_TRUE(anchorHinge && nodeHinge);
    // Anchors are told apart by x alone, and the exact comparison works only while the anchor sits
    // at precisely -4.
    Rigidbody* anchorBody = nullptr;
    for (GameObject* a : GameObject::FindGameObjectsWithTag("AnchorDelete"))
        if (a->transform.Position().x == -4) anchorBody = a->GetComponent<Rigidbody>();
    ASSERT_TRUE(anchorBody);
    EXPECT_EQ(anchorHinge->ConnectedBody(), anchorBody);
    EXPECT_EQ(anchored->TargetSnap.get(), anchorBody);
    EXPECT_EQ(anchorHinge->breakForce, 10000);
    EXPECT_EQ(anchorHinge->breakTorque, 10000);
    EXPECT_EQ(nodeHinge->breakForce, kInfinity);

    h.TestBridge();
    h.Frames(1);
    EXPECT_EQ(anchorHinge->breakForce, 100000);
    EXPECT_EQ(anchorHinge->breakTorque, 100000);
    EXPECT_EQ(nodeHinge->breakForce, 2500);
    EXPECT_EQ(nodeHinge->breakTorque, 2500);
    EXPECT_TRUE(anchored->InPlay);

    // The return does not bring back the 10000 the anchored hinge had when first drawn: both ends
    // are now unbreakable, and the anchored one still hangs on the body in TargetSnap.
    h.BackToDraw();
    h.Frames(1);
    EXPECT_EQ(anchorHinge->breakForce, kInfinity);
    EXPECT_EQ(nodeHinge->breakForce, kInfinity);
    EXPECT_EQ(anchorHinge->ConnectedBody(), anchored->TargetSnap.get());
    EXPECT_FALSE(anchored->InPlay);
}

// The side follows from the beam's centre against the node's x. The beam from 0 to 1 has its
// centre at 0.5, right of its start node and left of its end node, so it takes Kanan at 0 and Kiri
// at 1. In the vertical case both are -2, and the tie goes to Kanan.
TEST(CheckerPoint, EachEndHangsOnTheNodeHalfOnTheBeamsSideAndTiesGoRight) {
    StageHarness h(SmallStage());
    struct Case {
        const char* what;
        Vec2 from, to;
        bool startOnRight, endOnRight;
    } cases[] = {
        {"left to right", {0, 1}, {1, 1}, true, false},
        {"right to left", {3, 2}, {2, 2}, false, true},
        {"vertical: centre x on the node x", {-2, 1}, {-2, 2}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.DrawBeam("steel1", c.from, c.to);
        BridgeBeam* beam = h.LastBeam();
        ASSERT_TRUE(beam);
        struct End {
            CheckerPoint* cp;
            Vec2 at;
            bool right;
        } ends[] = {{StartChecker(beam), c.from, c.startOnRight}, {EndChecker(beam), c.to, c.endOnRight}};
        // No two cases share a node, which is why each node must count exactly one end, and on one
        // side only.
        for (const End& e : ends) {
            SnapControl* node = NodeAt(e.at);
            ASSERT_TRUE(node);
            GameObject* half = e.right ? node->Kanan.get() : node->Kiri.get();
            EXPECT_EQ(e.cp->Hinge()->ConnectedBody(), half->GetComponent<Rigidbody>());
            EXPECT_EQ(e.cp->TargetSnap.get(), half->GetComponent<Rigidbody>());
            EXPECT_EQ(node->JumlahKananConnect, e.right ? 1 : 0);
            EXPECT_EQ(node->JumlahKiriConnect, e.right ? 0 : 1);
            EXPECT_EQ(node->Count, 1);
        }
    }
    // Taking the beams back counts every end off again.
    for (int i = 0; i < 3; ++i) {
        // One undo takes back one beam, so the loop's count has to match the number of cases.
        Operations::Undo();
        h.Frames(1);
    }
    for (const Case& c : cases)
        for (Vec2 at : {c.from, c.to}) {
            SnapControl* node = NodeAt(at);
            EXPECT_EQ(node->Count, 0);
            EXPECT_EQ(node->JumlahKananConnect + node->JumlahKiriConnect, 0);
        }
}

// The centres lie at 0.5 and 1.5, on either side of the shared node at x 1, so the first beam
// takes its Kiri half and the second its Kanan half. Count is the sum over both sides.
TEST(CheckerPoint, ANodeSharedByTwoBeamsHoldsBothEndsEachOnItsSide) {
    StageHarness h(SmallStage());
    h.DrawBeam("steel1", {0, 1}, {1, 1});
    BridgeBeam* left = h.LastBeam();
    h.DrawBeam("steel1", {1, 1}, {2, 1});
    BridgeBeam* right = h.LastBeam();
    ASSERT_EQ(h.BeamCount(), 2);
    SnapControl* shared = NodeAt({1, 1});
    EXPECT_EQ(shared->Count, 2);
    EXPECT_EQ(shared->JumlahKiriConnect, 1);
    EXPECT_EQ(shared->JumlahKananConnect, 1);
    EXPECT_EQ(EndChecker(left)->Hinge()->ConnectedBody(), shared->Kiri->GetComponent<Rigidbody>());
    EXPECT_EQ(StartChecker(right)->Hinge()->ConnectedBody(), shared->Kanan->GetComponent<Rigidbody>());
}

// The steel beam starts on the anchor and the road ends on it, so both kinds of end are counted.
// Active is true with two ends on the anchor and false again once the last has gone.
TEST(CheckerPoint, AnAnchorCountsItsEndsOnAndOff) {
    StageHarness h(SmallStage());
    h.DrawBeam("steel1", {4, 0}, {3, 1});
    h.DrawBeam("road", {3, 0}, {4, 0});
    AnchorControl* anchor = nullptr;
    for (GameObject* a : GameObject::FindGameObjectsWithTag("AnchorDelete"))
        if (a->transform.Position().x == 4) anchor = a->GetComponent<AnchorControl>();
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->Count, 2);
    EXPECT_TRUE(anchor->Active);
    Operations::Undo();
    Operations::Undo();
    h.Frames(1);
    EXPECT_EQ(anchor->Count, 0);
    EXPECT_FALSE(anchor->Active);
}

}  // namespace
}  // namespace sw
