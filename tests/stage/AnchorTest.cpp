// Anchors: their models across the phase switch, their counters, snapping on and off, and the
// attachment body that knows whether a beam end lies on it.

#include <gtest/gtest.h>

#include <ostream>

#include "GridNodeFixture.h"
#include "Harness.h"
#include "stage/AnchorSnap.h"
#include "stage/Detect_Anchor.h"

namespace sw::test {
namespace {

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
    for (int i = 0; i < GetParam().endsAttached; ++i) a.control->OnCountPlus();

    StartRun(stage);
    EXPECT_FALSE(a.snap2D->ActiveSelf());
    EXPECT_EQ(a.snap3D->ActiveSelf(), GetParam().solidInRun);

    BackToBuilding(stage);
    EXPECT_TRUE(a.snap2D->ActiveSelf());
    EXPECT_FALSE(a.snap3D->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, AnchorModels,
                         ::testing::Values(ModelsCase{0, false}, ModelsCase{1, true}, ModelsCase{2, true}));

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
    h.Frames(2);
    EXPECT_EQ(b.snap->inTrigger, 2);
    EXPECT_TRUE(b.snap->IsActive);
    EXPECT_FALSE(b.obj3D->ActiveSelf());  // building

    StartRun(stage);
    h.Frames(1);
    EXPECT_TRUE(b.obj3D->ActiveSelf());

    BackToBuilding(stage);
    p1->transform.SetPosition({5, 0, 0});
    h.Frames(2);
    EXPECT_EQ(b.snap->inTrigger, 1);
    EXPECT_FALSE(b.obj3D->ActiveSelf());
    p2->transform.SetPosition({5, 0, 0});
    StartRun(stage);
    h.Frames(2);
    EXPECT_FALSE(b.snap->IsActive);
    EXPECT_FALSE(b.obj3D->ActiveSelf());
}

class AnchorPresence : public ::testing::TestWithParam<bool> {};

TEST_P(AnchorPresence, TheFirstAnchorKeepsItsFlagWhenTheEndLeaves) {
    Harness h;
    AnchorBody b = MakeAnchorBody(GetParam());
    GameObject* p = MakePoint({3, 0, 0});
    h.Frames(1);
    p->transform.SetPosition({0, 0, 0});
    h.Frames(1);
    EXPECT_TRUE(b.detect->Enter);
    p->transform.SetPosition({3, 0, 0});
    h.Frames(1);
    EXPECT_EQ(b.detect->Enter, GetParam());
}

INSTANTIATE_TEST_SUITE_P(FirstOrNot, AnchorPresence, ::testing::Bool());

}  // namespace
}  // namespace sw::test
