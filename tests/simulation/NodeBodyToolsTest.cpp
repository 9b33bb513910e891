// The developer read-outs and hooks around the node bodies that stage templates bind to
// buttons or leave for developers: weld on demand, letting go of a weld's partner, marking for
// deletion, clearing the re-weld flags, and the read-outs.

#include <gtest/gtest.h>

#include "../stage/GridNodeFixture.h"
#include "Harness.h"
#include "engine/physics/SpringJoint.h"
#include "simulation/COM_beam.h"
#include "simulation/FixedRoad.h"
#include "simulation/FixedRoad2.h"
#include "simulation/HydroControl.h"
#include "simulation/ToDestroy.h"
#include "simulation/TurnOffHydro.h"
#include "simulation/cekspring.h"

namespace sw::test {
namespace {

// Sets up small physics scenes by hand, lets simulated time pass, calls one method of a component
// directly and then reads the joints, tags or flags it leaves behind. A Harness comes first in
// every test, because its Frames and Seconds calls drive both the physics and the components. Some
// effects are checked right after the call, others only after frames have run. The balls made here
// serve as fixed posts, falling weights and beam ends, and the kinematic switch decides whether
// gravity moves them.
GameObject* MakeBall(const char* name, Vec3 at, bool kinematic) {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(at);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetKinematic(kinematic);
    rb->SetMass(5);
    go->AddComponent<SphereCollider>()->radius = 0.2f;
    return go;
}

// Runs the same steps for both road components, so any type passed in needs TargetJoint, OnJoint
// and InSetup.
template <class Road>
void WeldsOnDemandAndLetsGo() {
    Harness h;
    GameObject* post = MakeBall("Post", {0, 0, 0}, true);
    GameObject* deck = MakeBall("Deck", {1, 0, 0}, false);
    auto* road = deck->AddComponent<Road>();
    road->TargetJoint = post;

    road->OnJoint();
    // The deck is not kinematic, so free fall would take it about 4.9 units down in this second.
    // Staying within 0.05 shows that the weld carries it.
    h.Seconds(1);
    EXPECT_NEAR(deck->transform.Position().y, 0, 0.05f);
    auto* weld = deck->GetComponent<FixedJoint>();
    ASSERT_NE(weld, nullptr);
    EXPECT_EQ(weld->ConnectedBody(), post->GetComponent<Rigidbody>());

    // Letting go removes the joint component itself, not just its partner, and the deck then falls
    // past -1.
    road->InSetup();
    h.Seconds(1);
    EXPECT_EQ(deck->GetComponent<FixedJoint>(), nullptr);
    EXPECT_LT(deck->transform.Position().y, -1);
}

TEST(NodeBodyTools, FixedRoadWeldsOnDemandAndLetsGo) { WeldsOnDemandAndLetsGo<FixedRoad>(); }
TEST(NodeBodyTools, FixedRoad2WeldsOnDemandAndLetsGo) { WeldsOnDemandAndLetsGo<FixedRoad2>(); }

TEST(NodeBodyTools, DestroyFixedCountsBeamEndsOnlyWhileBuildingAndLetsGoOfItsPartner) {
    Harness h;
    Stage stage = MakeStage();
    GridNode n = MakeGridNode({0, 0, 0}, stage.container);
    n.control->OnCountPlus();
    auto* df = n.kiri->GetComponent<DestroyFixed>();
    df->HingeDstry = MakeChild("HingeDstry", n.node, false);
    auto* weld = n.kiri->AddComponent<FixedJoint>();
    weld->SetConnectedBody(n.KananBody());
    // The end starts three units away, clear of the node, so the count below can only come from
    // moving it there.
    GameObject* end = MakeBall("PointEnd", {3, 0, 0}, true);
    end->tag = "Point";
    end->GetComponent<SphereCollider>()->isTrigger = true;
    h.Frames(1);

    end->transform.SetPosition({0, 0, 0});
    h.Frames(2);
    EXPECT_EQ(df->inTrigger, 1);
    EXPECT_FALSE(df->Aso);
    // Aso needs more than the touching end: with inTrigger already 1 it stays false until
    // HingeDstry is active and a frame has passed.
    df->HingeDstry->SetActive(true);
    h.Frames(1);
    EXPECT_TRUE(df->Aso);

    StartRun(stage);
    end->transform.SetPosition({3, 0, 0});
    h.Frames(2);
    EXPECT_EQ(df->inTrigger, 1);  // the run does not count

    df->DeleteConnect();
    EXPECT_EQ(weld->ConnectedBody(), nullptr);
}

TEST(NodeBodyTools, ToDestroyMarksBothBodiesOnADoubleTapOnly) {
    Harness h;
    GridNode n = MakeGridNode({0, 0, 0});
    auto* td = n.node->AddComponent<ToDestroy>();
    td->Hinge = n.kanan;
    td->TargetHinge = n.kiri;
    h.Frames(1);
    // The three taps form two gaps. One second is too long to pair, half a second is short enough,
    // so only the third tap marks the bodies.
    td->OnMouseDown();
    h.Seconds(1);
    td->OnMouseDown();  // too late: counts as a first tap
    EXPECT_EQ(n.kanan->tag, "DetectPoint1");
    h.Seconds(0.5f);
    td->OnMouseDown();
    EXPECT_EQ(n.kanan->tag, "Destroy");
    EXPECT_EQ(n.kiri->tag, "Destroy");

    // Clearing the tags and shifting one body lets the coroutine's own work show: it must mark
    // both again and bring the local position back to zero.
    n.kanan->tag = n.kiri->tag = "Untagged";
    n.kanan->transform.SetLocalPosition({0.3f, 0, 0});
    td->StartCoroutine(td->WaitForIt(0.5f));
    // With a wait of 0.5, nothing may have happened at 0.3, and the marks must be there at 0.6.
    h.Seconds(0.3f);
    EXPECT_EQ(n.kanan->tag, "Untagged");
    h.Seconds(0.3f);
    EXPECT_EQ(n.kanan->tag, "Destroy");
    EXPECT_EQ(n.kiri->tag, "Destroy");
    EXPECT_EQ(n.kanan->transform.LocalPosition(), Vec3(0, 0, 0));
}

TEST(NodeBodyTools, HydroControlClearsTheFirstReweldFlagAndTurnOffHydroAll) {
    Harness h;
    GridNode a = MakeGridNode({0, 0, 0});
    GridNode b = MakeGridNode({1, 0, 0});
    auto* tools = GameObject::Create("Tools");
    auto* one = tools->AddComponent<HydroControl>();
    auto* all = tools->AddComponent<TurnOffHydro>();
    h.Frames(1);
    a.marker->off = b.marker->off = true;
    one->Disable();
    EXPECT_FALSE(a.marker->off);
    EXPECT_TRUE(b.marker->off);
    // The first flag is raised again so that ToOff has two to clear, where Disable above cleared
    // just the one on the node made first.
    a.marker->off = true;
    all->ToOff();
    EXPECT_FALSE(a.marker->off);
    EXPECT_FALSE(b.marker->off);
}

TEST(NodeBodyTools, ReadOutsFollowTheCentreOfMassAndTheSpringForce) {
    Harness h;
    GameObject* post = MakeBall("Post", {0, 0, 0}, true);
    GameObject* weight = MakeBall("Weight", {0, -1, 0}, false);
    auto* spring = weight->AddComponent<SpringJoint>();
    spring->SetConnectedBody(post->GetComponent<Rigidbody>());
    spring->spring = 500;
    spring->damper = 50;
    // The bodies are 1 apart and the rest length is 0.5. To carry 5 * 9.81 = 49.05 at a stiffness
    // of 500 the spring needs a stretch of only about 0.1, so the weight first moves up and then
    // settles.
    spring->minDistance = spring->maxDistance = 0.5f;  // stretched by half a unit
    auto* cek = weight->AddComponent<cekspring>();
    auto* com = weight->AddComponent<COM_beam>();
    weight->GetComponent<Rigidbody>()->SetCenterOfMass({0.1f, 0, 0});
    // Two seconds let the damper calm the swing. The first check compares two readings of the same
    // moment, while the second needs the weight nearly at rest, hence its wide tolerance.
    h.Seconds(2);
    EXPECT_NEAR(cek->SpringForce, spring->CurrentForce().Magnitude(), 1e-3f);
    EXPECT_NEAR(cek->SpringForce, 5 * 9.81f, 5.0f);  // at rest it carries the weight
    EXPECT_EQ(com->_posisi_current, Vec3(0.1f, 0, 0));
}

}  // namespace
}  // namespace sw::test
