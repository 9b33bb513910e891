// A grid node's beam-end count, its lock state, its tags across the phase switch, its 2D
// occupancy trigger and the model it shows in a run.

#include <gtest/gtest.h>

#include <ostream>

#include "GridNodeFixture.h"
#include "Harness.h"
#include "engine/physics/Rigidbody2D.h"

namespace sw::test {
namespace {

// Counts two ends onto a node, unlocks it and takes the ends away one by one. Only the step to
// zero may undo the unlocking, and it has to build a new weld because the old one is already gone.
TEST(GridNode, LastBeamEndLeavingAnUnlockedNodeRelocksAndUnmarksIt) {
    Harness h;
    Stage stage = MakeStage();
    GridNode n = MakeGridNode({0, 0, 0}, stage.container);
    h.Frames(1);

    n.control->OnCountPlus();
    n.control->OnCountPlus();
    n.control->OnRed();
    n.control->CekFixedJoint();  // an unlocked node comes back from a run without its weld
    h.Frames(1);
    ASSERT_TRUE(n.marker->mark);
    // The weld must be gone here, or the check for a weld at the end could be met by the original
    // joint instead of a new one.
    ASSERT_EQ(n.Weld(), nullptr);
    EXPECT_TRUE(n.snap1->ActiveSelf());

    n.control->OnCountMin();  // one end still there: nothing changes
    EXPECT_TRUE(n.control->RedOn);
    EXPECT_TRUE(n.marker->mark);
    EXPECT_TRUE(n.snap1->ActiveSelf());

    n.control->OnCountMin();
    EXPECT_EQ(n.control->Count, 0);
    EXPECT_FALSE(n.control->RedOn);
    EXPECT_FALSE(n.marker->mark);
    EXPECT_FALSE(n.marker->Joint);
    EXPECT_FALSE(n.mesh->Half);
    EXPECT_EQ(n.redObj->tag, "Untagged");
    EXPECT_FALSE(n.snap1->ActiveSelf());
    // Stops the test on a null weld, since the next line reads through it. The new joint must
    // again tie Kanan to Kiri's body.
    ASSERT_NE(n.Weld(), nullptr);
    EXPECT_EQ(n.Weld()->ConnectedBody(), n.KiriBody());
}

// The count is not clamped at zero: it runs -1, 0, 1 here, and the occupied marker shows only once
// it is above zero.
TEST(GridNode, ANegativeCountBehavesAsEmpty) {
    Harness h;
    GridNode n = MakeGridNode({0, 0, 0});
    h.Frames(1);
    n.control->OnCountMin();
    n.control->OnCountPlus();  // back to 0: still empty
    EXPECT_EQ(n.control->Count, 0);
    EXPECT_FALSE(n.snap1->ActiveSelf());
    n.control->OnCountPlus();
    EXPECT_TRUE(n.snap1->ActiveSelf());
}

struct PhaseCase {
    int count;
    bool staysInRun;
};
std::ostream& operator<<(std::ostream& os, const PhaseCase& c) { return os << "count " << c.count; }

class GridNodePhase : public ::testing::TestWithParam<PhaseCase> {};

// The run hides every node still tagged "NonSnap"; the return to building brings all back.
TEST_P(GridNodePhase, OnlyOccupiedNodesStayForTheRun) {
    Harness h;
    Stage stage = MakeStage();
    GridNode n = MakeGridNode({0, 0, 0}, stage.container);
    h.Frames(1);
    // This node is built without the SnapOff2 trigger, so the count alone decides whether it stays
    // for the run.
    for (int i = 0; i < GetParam().count; ++i) n.control->OnCountPlus();

    StartRun(stage);
    h.Frames(1);
    // Both components are switched off during the run whatever the count, on nodes that stay as
    // well as on hidden ones.
    EXPECT_FALSE(n.control->Enabled());
    EXPECT_FALSE(n.mesh->Enabled());
    EXPECT_EQ(n.node->tag, GetParam().staysInRun ? "Untagged" : "NonSnap");
    EXPECT_EQ(n.node->ActiveSelf(), GetParam().staysInRun);

    BackToBuilding(stage);
    h.Frames(1);
    EXPECT_TRUE(n.node->ActiveSelf());
    // Nodes that stayed get the tag back too: with a count of 1 or 2 the tag goes from "Untagged"
    // in the run to "NonSnap" here.
    EXPECT_EQ(n.node->tag, "NonSnap");
    // The nodes the run hid are set up again too (their bodies held in place).
    EXPECT_TRUE(n.control->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, GridNodePhase, ::testing::Values(PhaseCase{0, false}, PhaseCase{1, true}, PhaseCase{2, true}));

// The first three fields are the input: whether the node is unlocked, and how many beams hang on
// its right and left bodies. The last three are the models expected to be active in the run.
struct ModelCase {
    bool split;
    int right, left;
    bool halfKanan, halfKiri, full;
};
std::ostream& operator<<(std::ostream& os, const ModelCase& c) {
    return os << (c.split ? "split" : "whole") << " right " << c.right << " left " << c.left;
}

class GridNodeModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(GridNodeModel, RunShowsTheWholePinOrTheHalvesCarryingBeams) {
    Harness h;
    Stage stage = MakeStage();
    GridNode n = MakeGridNode({0, 0, 0}, stage.container);
    h.Frames(1);
    // Building shows none of the three.
    EXPECT_FALSE(n.halfKanan->ActiveSelf());
    EXPECT_FALSE(n.halfKiri->ActiveSelf());
    EXPECT_FALSE(n.full3D->ActiveSelf());

    // One counted end keeps the node itself from being hidden by the run. The side counts are set
    // by hand because no beam is drawn.
    n.control->OnCountPlus();
    n.control->JumlahKananConnect = GetParam().right;
    n.control->JumlahKiriConnect = GetParam().left;
    if (GetParam().split) n.control->OnRed();
    StartRun(stage);
    h.Frames(1);
    EXPECT_EQ(n.halfKanan->ActiveSelf(), GetParam().halfKanan);
    EXPECT_EQ(n.halfKiri->ActiveSelf(), GetParam().halfKiri);
    EXPECT_EQ(n.full3D->ActiveSelf(), GetParam().full);

    BackToBuilding(stage);
    h.Frames(1);
    EXPECT_FALSE(n.halfKanan->ActiveSelf());
    EXPECT_FALSE(n.halfKiri->ActiveSelf());
    EXPECT_FALSE(n.full3D->ActiveSelf());
}

// The last two cases have the same side counts, 1 and 1, and differ only in the split: the
// unlocked node shows both halves, the locked one the full pin.
INSTANTIATE_TEST_SUITE_P(Cases, GridNodeModel,
                         ::testing::Values(ModelCase{true, 0, 2, false, true, false},  // beams only on the left
                                           ModelCase{true, 1, 0, true, false, false},
                                           ModelCase{true, 1, 1, true, true, false},
                                           ModelCase{false, 1, 1, false, false, true}));

// A beam end's 2D trigger, moved by its transform like a dragged end.
GameObject* MakeBeamEnd2D(Vec3 at, const char* tag = "SnapOn") {
    // The tag decides how the node treats the end: "SnapOn" is counted, "Anchor" removes the node.
    // The body is kinematic, so gravity does not pull it from where the test puts it. Its half
    // width of 0.1 and the node's 0.25 touch within 0.35 units, so an end 3 units away is well
    // clear.
    GameObject* go = GameObject::Create(tag);
    go->tag = tag;
    go->transform.SetPosition(at);
    go->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* box = go->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {0.2f, 0.2f};
    return go;
}

// Moves two ends in and out one at a time, so inTrigger goes 0, 1, 2, 1, 0. The marker, the tags
// and the lock may be reset only on the last step.
TEST(GridNodeOccupancy, TwoEndsKeepTheNodeOccupiedUntilBothHaveLeft) {
    Harness h;
    Stage stage = MakeStage();
    GridNode n = MakeGridNode({0, 0, 0}, stage.container, true);
    GameObject* a = MakeBeamEnd2D({3, 0, 0});
    GameObject* b = MakeBeamEnd2D({-3, 0, 0});
    h.Frames(2);
    n.control->OnRed();  // unlocked while occupied; emptying must lock it again

    a->transform.SetPosition({0, 0, 0});
    h.Frames(2);
    b->transform.SetPosition({0, 0, 0});
    h.Frames(2);
    EXPECT_EQ(n.occupancy->inTrigger, 2);
    EXPECT_TRUE(n.snap1->ActiveSelf());
    EXPECT_EQ(n.node->tag, "Untagged");
    // With the tags changed here, the checks at the end prove that emptying the node restores
    // them; otherwise they would pass on the tags the node was built with.
    n.kanan->tag = n.kiri->tag = "Destroy";  // as the deletion tool marks them

    a->transform.SetPosition({3, 0, 0});
    h.Frames(2);
    EXPECT_EQ(n.occupancy->inTrigger, 1);
    EXPECT_TRUE(n.snap1->ActiveSelf());
    EXPECT_EQ(n.node->tag, "Untagged");
    // The node is still unlocked with one end left, although the other has gone.
    EXPECT_TRUE(n.marker->mark);

    b->transform.SetPosition({-3, 0, 0});
    h.Frames(2);
    EXPECT_EQ(n.occupancy->inTrigger, 0);
    EXPECT_FALSE(n.snap1->ActiveSelf());
    EXPECT_EQ(n.node->tag, "NonSnap");
    EXPECT_EQ(n.kanan->tag, "DetectPoint1");
    EXPECT_EQ(n.kiri->tag, "DetectPoint");
    EXPECT_FALSE(n.marker->mark);
}

TEST(GridNodeOccupancy, EndsAreNotCountedWhileSnappingIsHeldBack) {
    Harness h;
    Stage stage = MakeStage();
    GridNode n = MakeGridNode({0, 0, 0}, stage.container, true);
    GameObject* a = MakeBeamEnd2D({3, 0, 0});
    h.Frames(2);
    // Snapping is held back before the end moves in, so the overlap happens but must leave the
    // count at 0 and the marker hidden.
    stage.setup->AllowSnap = false;
    a->transform.SetPosition({0, 0, 0});
    h.Frames(2);
    EXPECT_EQ(n.occupancy->inTrigger, 0);
    EXPECT_FALSE(n.snap1->ActiveSelf());
}

TEST(GridNodeOccupancy, AnAnchorAreaRemovesTheNode) {
    Harness h;
    Stage stage = MakeStage();
    GridNode n = MakeGridNode({0, 0, 0}, stage.container, true);
    // The Ref turns false once the object is destroyed. The plain pointers in n cannot show that
    // and must not be followed after the frames below.
    Ref<GameObject> node = n.node;
    // This end is created right on the node instead of being moved there, and its tag alone sets
    // it apart from a beam end.
    MakeBeamEnd2D({0, 0, 0}, "Anchor");
    h.Frames(3);
    EXPECT_FALSE(node);
}

}  // namespace
}  // namespace sw::test
