// Anchors: their models across the phase switch, their counters, snapping on and off, and the
// attachment body that knows whether a beam end lies on it.

#include <gtest/gtest.h>

#include <ostream>

#include "GridNodeFixture.h"
#include "Harness.h"
#include "StageKit.h"
#include "stage/AnchorControl.h"
#include "stage/AnchorSnap.h"
#include "stage/Detect_Anchor.h"
#include "stage/Operations.h"

namespace sw::test {
namespace {

// Follows anchors from hand-built pieces up to a loaded stage. An anchor's control counts beam
// ends through direct calls, and that count decides whether the solid model appears in a run. The
// attachment body instead learns about ends from colliders touching it, so tests of it move the
// ends and then let frames pass. The last test draws a real beam and checks that both ways agree
// through a run, the return to building and an undo.
struct ModelsCase {
    int endsAttached;
    bool solidInRun;
};
std::ostream& operator<<(std::ostream& os, const ModelsCase& c) { return os << c.endsAttached << " ends"; }

class AnchorModels : public ::testing::TestWithParam<ModelsCase> {};

TEST_P(AnchorModels, RunShowsTheSolidModelOnlyWithABeamEndAndBuildingShowsTheMarker) {
    Harness h;
    Stage stage = MakeStage();
    Anchor a = MakeAnchor({-4, 0, 0});
    h.Frames(1);
    // The ends are attached before the run starts, because the choice of model is read straight
    // after the switch with no frame in between.
    for (int i = 0; i < GetParam().endsAttached; ++i) a.control->OnCountPlus();

    StartRun(stage);
    EXPECT_FALSE(a.snap2D->ActiveSelf());
    EXPECT_EQ(a.snap3D->ActiveSelf(), GetParam().solidInRun);

    BackToBuilding(stage);
    EXPECT_TRUE(a.snap2D->ActiveSelf());
    EXPECT_FALSE(a.snap3D->ActiveSelf());
}

// Without an end the run shows neither model. One end is enough for the solid one, and a second
// changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, AnchorModels,
                         ::testing::Values(ModelsCase{0, false}, ModelsCase{1, true}, ModelsCase{2, true}));

// The count goes 0, 1, 2, 1, 0, -1. The anchor is active at 1 and inactive at 0, and TriggerOn
// must not wake it at -1.
TEST(AnchorCount, TheLastEndTakenOffMakesItInactiveAndANegativeCountStaysInactive) {
    Harness h;
    Anchor a = MakeAnchor({0, 0, 0});
    h.Frames(1);
    a.control->OnCountPlus();
    a.control->OnCountPlus();
    a.control->OnCountMin();
    EXPECT_TRUE(a.control->Active);
    a.control->OnCountMin();
    EXPECT_FALSE(a.control->Active);
    a.control->OnCountMin();
    a.control->TriggerOn();
    EXPECT_EQ(a.control->Count, -1);
    EXPECT_FALSE(a.control->Active);
}

TEST(AnchorSnapping, TheEditorSwitchesTheSnapColliderThroughTheController) {
    Harness h;
    Stage stage = MakeStage();
    Anchor a = MakeAnchor({0, 0, 0});
    h.Frames(1);
    auto* sphere = a.snapOnOff->GetComponent<SphereCollider>();
    // The calls go to the stage's controller and never to the anchor, so the collider changes only
    // if the controller reaches it.
    stage.setup->NotAllowDraw();
    EXPECT_FALSE(sphere->Enabled());
    stage.setup->AllowDraw();
    EXPECT_TRUE(sphere->Enabled());
}

// A beam end: tagged "Point", a kinematic body with a trigger sphere, moved by its transform.
GameObject* MakePoint(Vec3 at, const char* tag = "Point") {
    GameObject* go = GameObject::Create("PointEnd");
    go->tag = tag;
    go->transform.SetPosition(at);
    go->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* s = go->AddComponent<SphereCollider>();
    s->radius = 0.25f;
    s->isTrigger = true;
    return go;
}

struct AnchorBody {
    GameObject* go;
    AnchorSnap* snap;
    Detect_Anchor* detect;
    GameObject* obj3D;
};

// Builds the attachment body without a control, so only contact can tell it about ends. Its
// collider and those from MakePoint both have a radius of 0.25, so they touch while their centres
// are less than 0.5 apart.
AnchorBody MakeAnchorBody(bool firstAnchor) {
    ConstructionScope scope;
    AnchorBody b;
    b.go = GameObject::Create("AnchorPoint");
    b.go->tag = "AnchorPoint";
    b.go->AddComponent<SphereCollider>()->radius = 0.25f;
    b.obj3D = MakeChild("Obj3D", b.go, false);
    b.snap = b.go->AddComponent<AnchorSnap>();
    b.snap->Obj3D = b.obj3D;
    b.detect = b.go->AddComponent<Detect_Anchor>();
    b.detect->isFirstAnchor = firstAnchor;
    return b;
}

TEST(AnchorBodyTouch, SolidModelFollowsTheRunAndTheEndsLyingOnIt) {
    Harness h;
    Stage stage = MakeStage();
    AnchorBody b = MakeAnchorBody(false);
    GameObject* p1 = MakePoint({0, 0, 0});
    GameObject* p2 = MakePoint({0, 0, 0});
    MakePoint({0, 0, 0}, "Untagged");  // not a beam end: ignored
    // Three colliders overlap the anchor here but only two carry the beam-end tag, hence the count
    // of 2.
    h.Frames(2);
    EXPECT_EQ(b.snap->inTrigger, 2);
    EXPECT_TRUE(b.snap->IsActive);
    EXPECT_FALSE(b.obj3D->ActiveSelf());  // building

    StartRun(stage);
    h.Frames(1);
    EXPECT_TRUE(b.obj3D->ActiveSelf());

    BackToBuilding(stage);
    // One of two ends leaves, and the count drops to 1. The solid model is hidden although an end
    // remains, because the stage is building again.
    p1->transform.SetPosition({5, 0, 0});
    h.Frames(2);
    EXPECT_EQ(b.snap->inTrigger, 1);
    EXPECT_FALSE(b.obj3D->ActiveSelf());
    // The last end is moved away just before the run and no frame passes until it has begun, so
    // its leaving must be noticed during the run.
    p2->transform.SetPosition({5, 0, 0});
    StartRun(stage);
    h.Frames(2);
    EXPECT_FALSE(b.snap->IsActive);
    EXPECT_FALSE(b.obj3D->ActiveSelf());
}

// The parameter says whether the anchor under test is the first anchor.
class AnchorPresence : public ::testing::TestWithParam<bool> {};

TEST_P(AnchorPresence, TheFirstAnchorKeepsItsFlagWhenTheEndLeaves) {
    Harness h;
    AnchorBody b = MakeAnchorBody(GetParam());
    // The end begins out of reach and gets one frame there, so the flag is raised by its arrival
    // and not by an overlap at creation.
    GameObject* p = MakePoint({3, 0, 0});
    h.Frames(1);
    p->transform.SetPosition({0, 0, 0});
    h.Frames(1);
    EXPECT_TRUE(b.detect->Enter);
    p->transform.SetPosition({3, 0, 0});
    h.Frames(1);
    // An ordinary anchor drops the flag when the end leaves, and the first anchor keeps it, so the
    // expected value equals the parameter itself.
    EXPECT_EQ(b.detect->Enter, GetParam());
}

INSTANTIATE_TEST_SUITE_P(FirstOrNot, AnchorPresence, ::testing::Bool());

// The anchors of a real stage, as the stage builder makes them.
struct StageAnchor {
    // The pointers stay null when no anchor lies at the asked place, and the caller's ASSERT then
    // stops the test before they are used.
    AnchorControl* control = nullptr;
    AnchorSnap* snap = nullptr;
    Detect_Anchor* detect = nullptr;
};

StageAnchor AnchorAt(Vec2 at) {
    StageAnchor a;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("AnchorDelete")) {
        // Positions are matched within 0.01, as exact equality of floats could miss the anchor.
        if ((go->transform.Position() - Vec3(at.x, at.y, 0)).Magnitude() > 0.01f) continue;
        a.control = go->GetComponent<AnchorControl>();
        Transform* body = go->transform.Find("AnchorPoint");
        // The attachment body is a child of the tagged object. If it is missing, the control is
        // still returned but the other two are null.
        a.snap = body ? body->gameObject->GetComponent<AnchorSnap>() : nullptr;
        a.detect = body ? body->gameObject->GetComponent<Detect_Anchor>() : nullptr;
    }
    return a;
}

TEST(AnchorOnTheStage, KnowsTheBeamEndsLyingOnItAndShowsItsPinInTheRunWhileOneDoes) {
    std::string error;
    auto stage = LoadStage("1A", error);
    ASSERT_TRUE(stage) << error;
    StageHarness h(*stage);
    // The road starts on the anchor at (-4, 0). The one at (-5, 0) is a full unit from the nearest
    // end and serves as the comparison that must stay untouched.
    h.DrawBeam("road", {-4, 0}, {-3, 0});
    h.Frames(2);
    StageAnchor used = AnchorAt({-4, 0}), spare = AnchorAt({-5, 0});
    ASSERT_TRUE(used.snap && used.detect && spare.snap && spare.detect)
        << "the anchor template carries its body";
    EXPECT_TRUE(used.snap->IsActive);
    EXPECT_TRUE(used.detect->Enter);
    EXPECT_FALSE(spare.snap->IsActive);
    EXPECT_FALSE(spare.detect->Enter);
    // The pin belongs to the anchor and not to the beam, so this pointer is still good after the
    // beam is undone.
    GameObject* pin = used.snap->Obj3D;
    ASSERT_TRUE(pin);
    EXPECT_FALSE(pin->ActiveInHierarchy()) << "building";

    h.TestBridge();
    h.Frames(2);
    EXPECT_TRUE(pin->ActiveInHierarchy());
    // The spare anchor goes through the same run without showing its pin, so it is the beam end
    // and not the run alone that brings it out.
    EXPECT_FALSE(spare.snap->Obj3D->ActiveInHierarchy());
    h.BackToDraw();
    // The return to building gets half a second before the pin and the contact are read.
    h.Seconds(0.5f);
    EXPECT_FALSE(pin->ActiveInHierarchy());
    EXPECT_TRUE(used.snap->IsActive) << "two runs' worth of end colliders later, still one beam end";

    // Taken back, the beam leaves without an exit notice; the anchor must not keep it.
    Operations::Undo();
    h.Frames(2);
    ASSERT_EQ(h.BeamCount(), 0);
    EXPECT_FALSE(used.snap->IsActive);
    // The count itself must be back at zero. A leftover 1 would show the pin again in the run
    // below.
    EXPECT_EQ(used.snap->inTrigger, 0);
    EXPECT_FALSE(used.detect->Enter);
    // A second run with the beam gone covers both models: the pin on the attachment body and the
    // control's own solid model.
    h.TestBridge();
    h.Frames(2);
    EXPECT_FALSE(pin->ActiveInHierarchy());
    EXPECT_FALSE(used.control->Snap3D->ActiveInHierarchy());
}

}  // namespace
}  // namespace sw::test
