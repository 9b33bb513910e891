// The point-side detectors on node and anchor bodies: hanging an incoming end's hinge on the
// right body, and freeing their own body for a run and freezing it back at its building place.

#include <gtest/gtest.h>

#include <ostream>

#include "GridNodeFixture.h"
#include "Harness.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody2D.h"
#include "stage/PointDetect.h"
#include "stage/PointDetect3D.h"
#include "stage/PointDetectAnchor3D.h"

namespace sw::test {
namespace {

// Makes a body that is held in place by its constraints and not by being kinematic, so clearing
// them is enough to let it fall. The collider is a trigger, so an end can lie on the body without
// being pushed away.
GameObject* MakeBody(const char* name, const char* tag, Vec3 at) {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    go->transform.SetPosition(at);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->constraints = RigidbodyConstraints::FreezePosition;
    auto* s = go->AddComponent<SphereCollider>();
    s->radius = 0.25f;
    s->isTrigger = true;
    return go;
}

// An incoming beam end tagged "DetectPoint" with the hinge the detector connects.
GameObject* MakeIncomingEnd(Vec3 at) {
    GameObject* go = GameObject::Create("End");
    go->tag = "DetectPoint";
    go->transform.SetPosition(at);
    // Kinematic, so the end stays where the test puts it and can carry a body that hangs on its
    // hinge.
    go->AddComponent<Rigidbody>()->SetKinematic(true);
    go->AddComponent<SphereCollider>()->radius = 0.25f;
    go->AddComponent<HingeJoint>();
    return go;
}

struct SideCase {
    float vektorOther;
    bool onRightBody;
};
// Lets a failing case print its value instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const SideCase& c) { return os << "VektorOther " << c.vektorOther; }

class NodeDetector : public ::testing::TestWithParam<SideCase> {};

// Follows one node body through a build, run and build cycle. An end arrives and its hinge is
// connected, the run frees the body, and the return to building freezes it back at its place.
TEST_P(NodeDetector, HangsTheEndHereOrOnTheRightBodyAndFreesItsBodyForTheRun) {
    Harness h;
    Stage stage = MakeStage();
    GameObject* right = MakeBody("Kanan", "Untagged", {0, 0, 0});
    // Both bodies lie at the same point. With this collider off, the end can touch just the
    // detector's own body, and the right one is reached through SnapKanan alone.
    right->GetComponent<SphereCollider>()->SetEnabled(false);
    GameObject* self = MakeBody("Kiri", "Snaptag", {0, 0, 0});
    auto* pd = self->AddComponent<PointDetect3D>();
    pd->SnapKanan = right;
    pd->VektorOther = GetParam().vektorOther;
    // The end starts 3 units away and is moved in after a frame, so the contact begins when the
    // detector is already running.
    GameObject* end = MakeIncomingEnd({3, 0, 0});
    h.Frames(1);
    end->transform.SetPosition({0, 0, 0});
    h.Frames(2);

    ASSERT_TRUE(pd->Check);
    auto* hinge = end->GetComponent<HingeJoint>();
    Rigidbody* want = (GetParam().onRightBody ? right : self)->GetComponent<Rigidbody>();
    EXPECT_EQ(hinge->ConnectedBody(), want);
    EXPECT_EQ(hinge->axis, Vec3(0, 0, 1));

    StartRun(stage);
    h.Frames(1);
    EXPECT_TRUE(pd->Dis1);
    EXPECT_EQ(self->GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::None);
    h.Seconds(0.5f);
    // Free: it falls, unless the end's hinge hangs on it (the end is held still here).
    if (GetParam().onRightBody) {
        // Half a second of free fall is roughly 1.2 units, so a drop of more than 0.2 leaves
        // plenty of margin.
        EXPECT_LT(self->transform.Position().y, -0.2f);
    } else {
        EXPECT_NEAR(self->transform.Position().y, 0, 0.01f);
    }

    // In the first case the body has really fallen by now, so the exact position below shows that
    // it was put back and not just frozen where it was.
    BackToBuilding(stage);
    h.Frames(1);
    EXPECT_FALSE(pd->Dis1);
    EXPECT_EQ(self->GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezePosition);
    EXPECT_EQ(self->transform.Position(), Vec3(0, 0, 0));
}

// Of the three values, 1 picks the right body; 0 sides with -1 and keeps the hinge on the
// detector's own body.
INSTANTIATE_TEST_SUITE_P(Cases, NodeDetector, ::testing::Values(SideCase{1, true}, SideCase{-1, false}, SideCase{0, false}));

// Each body lacks one of the two conditions: the first has an end but the wrong tag, the second
// has the tag but lies 5 units from the end. Both are needed before a run frees a body.
TEST(NodeDetector, ABodyWithoutTheSnaptagOrWithoutAnEndStaysHeldInTheRun) {
    Harness h;
    Stage stage = MakeStage();
    GameObject* plain = MakeBody("Plain", "Untagged", {0, 0, 0});
    auto* withEnd = plain->AddComponent<PointDetect3D>();
    GameObject* empty = MakeBody("Empty", "Snaptag", {5, 0, 0});
    auto* noEnd = empty->AddComponent<PointDetect3D>();
    MakeIncomingEnd({0, 0, 0});
    h.Frames(2);
    ASSERT_TRUE(withEnd->Check);
    ASSERT_FALSE(noEnd->Check);
    StartRun(stage);
    h.Seconds(0.5f);
    EXPECT_FALSE(withEnd->Dis1);
    EXPECT_FALSE(noEnd->Dis1);
    EXPECT_NEAR(plain->transform.Position().y, 0, 1e-3f);
    EXPECT_NEAR(empty->transform.Position().y, 0, 1e-3f);
}

// The anchor's body needs no Snaptag to take the hinge.
TEST(AnchorDetector, ShowsObj1WhileAnEndHangsOnItAndIgnoresTheRun) {
    Harness h;
    Stage stage = MakeStage();
    GameObject* self = MakeBody("AnchorBody", "Untagged", {0, 0, 0});
    auto* pd = self->AddComponent<PointDetectAnchor3D>();
    pd->Obj1 = MakeChild("Obj1", self, false);
    GameObject* end = MakeIncomingEnd({3, 0, 0});
    h.Frames(1);
    end->transform.SetPosition({0, 0, 0});
    h.Frames(2);
    EXPECT_TRUE(pd->Check);
    EXPECT_TRUE(pd->Obj1->ActiveSelf());
    EXPECT_EQ(end->GetComponent<HingeJoint>()->ConnectedBody(), self->GetComponent<Rigidbody>());

    StartRun(stage);
    end->transform.SetPosition({3, 0, 0});
    h.Frames(2);
    EXPECT_TRUE(pd->Check);  // leaving during a run does not count
    BackToBuilding(stage);
    // The departure during the run went uncounted, so the end is brought back first. Leaving again
    // while building is then a fresh departure, which clears Check and hides Obj1.
    end->transform.SetPosition({0, 0, 0});
    h.Frames(2);
    end->transform.SetPosition({3, 0, 0});
    h.Frames(2);
    EXPECT_FALSE(pd->Check);
    EXPECT_FALSE(pd->Obj1->ActiveSelf());
}

// The 2D detector takes no hinge, so its whole result is Check and the visibility of Obj1.
TEST(PointDetect2D, ShowsObj1WhileANodeHalfLiesOnIt) {
    Harness h;
    Stage stage = MakeStage();
    GameObject* self = GameObject::Create("Point2D");
    self->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* pd = self->AddComponent<PointDetect>();
    pd->Obj1 = MakeChild("Obj1", self, false);
    GameObject* half = GameObject::Create("Kiri2D");
    half->tag = "DetectPoint";
    half->transform.SetPosition({3, 0, 0});
    // Kinematic, so gravity does not carry the half away from where the test places it.
    half->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    half->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
    h.Frames(1);
    half->transform.SetPosition({0, 0, 0});
    h.Frames(2);
    EXPECT_TRUE(pd->Check);
    EXPECT_TRUE(pd->Obj1->ActiveSelf());
    half->transform.SetPosition({3, 0, 0});
    h.Frames(2);
    EXPECT_FALSE(pd->Check);
    EXPECT_FALSE(pd->Obj1->ActiveSelf());

    // The run starts with the half already away and Check false, so an arrival that was still
    // detected would show.
    StartRun(stage);
    half->transform.SetPosition({0, 0, 0});
    h.Frames(2);
    EXPECT_FALSE(pd->Check);  // nothing is detected during a run
}

}  // namespace
}  // namespace sw::test
