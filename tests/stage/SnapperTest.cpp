// The beam-end snappers of the NonHydroMap stages: which node half or anchor body an end's
// hinge hangs on, and the break limits it gets for a run, checked with real joints.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "GridNodeFixture.h"
#include "Harness.h"
#include "engine/core/Log.h"
#include "engine/physics/HingeJoint.h"
#include "stage/AnchorSnap.h"
#include "stage/PointDetect3DNon.h"
#include "stage/PointDetectSnap3D.h"

namespace sw::test {
namespace {

enum class Kind { Snap3D, Non };

// What a beam end looks like to the snapper: the end object with its body and trigger sphere,
// the bar whose x tells on which side of a node the beam lies.
struct End {
    GameObject* go = nullptr;
    GameObject* bar = nullptr;
    PointDetectSnap3D* snap3D = nullptr;
    PointDetect3DNon* non = nullptr;

    HingeJoint* Hinge() const { return go->GetComponent<HingeJoint>(); }
    void Play() { snap3D ? snap3D->Play() : non->Play(); }
    void Draw() { snap3D ? snap3D->Draw() : non->Draw(); }
    void DrawBroke() { snap3D ? snap3D->DrawBroke() : non->DrawBroke(); }
    bool Broken() const { return snap3D ? snap3D->Broken : non->Broken; }
    bool Anchored() const { return snap3D ? snap3D->AnchorPointBool : non->AnchorPointBool; }
};

End MakeEnd(Kind kind, Vec3 at, float barX, float targetForce, float mass = 1) {
    ConstructionScope scope;
    End e;
    e.bar = GameObject::Create("Beam");
    e.bar->transform.SetPosition({barX, 0, 0});
    e.go = GameObject::Create("PointEnd");
    e.go->tag = "Point";
    e.go->transform.SetPosition(at);
    auto* rb = e.go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetKinematic(true);
    auto* s = e.go->AddComponent<SphereCollider>();
    s->radius = 0.25f;
    s->isTrigger = true;
    if (kind == Kind::Snap3D) {
        e.snap3D = e.go->AddComponent<PointDetectSnap3D>();
        e.snap3D->Beam = e.bar;
        e.snap3D->TargetForce = targetForce;
    } else {
        e.non = e.go->AddComponent<PointDetect3DNon>();
        e.non->TargetForce = targetForce;
    }
    return e;
}

// A node half or an anchor body at the origin: a body that stays put, with a sphere.
GameObject* MakeTarget(const std::string& tag) {
    GameObject* go = GameObject::Create(tag);
    go->tag = tag;
    go->AddComponent<Rigidbody>()->SetKinematic(true);
    go->AddComponent<SphereCollider>()->radius = 0.25f;
    go->AddComponent<SpriteRenderer>()->SetEnabled(false);
    if (tag == "AnchorPoint") go->AddComponent<AnchorSnap>();
    return go;
}

// Builds, lets the snapper start away from the target, then drags the end onto it.
void DragOnto(Harness& h, End& e) {
    h.Frames(2);
    e.go->transform.SetPosition({0, 0, 0});
    h.Frames(2);
}

struct HalfCase {
    const char* tag;
    float barX;
    bool attaches;
};
std::ostream& operator<<(std::ostream& os, const HalfCase& c) { return os << c.tag << " bar x " << c.barX; }

class SnapperSide : public ::testing::TestWithParam<HalfCase> {};

TEST_P(SnapperSide, ANodeHalfTakesTheEndOnlyFromItsOwnSide) {
    Harness h;
    GameObject* half = MakeTarget(GetParam().tag);
    End e = MakeEnd(Kind::Snap3D, {3, 0, 0}, GetParam().barX, 500);
    DragOnto(h, e);

    ASSERT_NE(e.Hinge(), nullptr);
    Rigidbody* want = GetParam().attaches ? half->GetComponent<Rigidbody>() : nullptr;
    EXPECT_EQ(e.Hinge()->ConnectedBody(), want);
    EXPECT_EQ(half->GetComponent<SpriteRenderer>()->Enabled(), GetParam().attaches);
    if (GetParam().attaches) {
        EXPECT_EQ(e.Hinge()->axis, Vec3(0, 0, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapperSide,
                         ::testing::Values(HalfCase{"DetectPoint", -0.5f, false},  // left half, beam to the left
                                           HalfCase{"DetectPoint1", -0.5f, true},  // right half, beam to the left
                                           HalfCase{"DetectPoint", 0.5f, true},
                                           HalfCase{"DetectPoint1", 0.5f, false},
                                           HalfCase{"DetectPoint", 0.0f, true},  // a beam centred on the node
                                           HalfCase{"DetectPoint1", 0.0f, false}));

struct LimitCase {
    Kind kind;
    const char* tag;
    float targetForce;
    float load;  // kg hanging on the end once the run starts
    float limit;
    bool breaks;
};
std::ostream& operator<<(std::ostream& os, const LimitCase& c) {
    return os << (c.kind == Kind::Snap3D ? "PointDetectSnap3D " : "PointDetect3DNon ") << c.tag << " target "
              << c.targetForce << " load " << c.load << "kg";
}

class SnapperLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SnapperLimits, AnAnchoredEndGetsTenThousandWhateverItsTargetForce) {
    const LimitCase& c = GetParam();
    Harness h;
    GameObject* target = MakeTarget(c.tag);
    End e = MakeEnd(c.kind, {3, 0, 0}, -0.5f, c.targetForce, c.load);
    DragOnto(h, e);
    ASSERT_EQ(e.Hinge()->ConnectedBody(), target->GetComponent<Rigidbody>());
    EXPECT_EQ(e.Anchored(), std::string(c.tag) == "AnchorPoint");
    EXPECT_EQ(e.Hinge()->breakForce, kInfinity);  // building never breaks

    e.Play();
    EXPECT_EQ(e.Hinge()->breakForce, c.limit);
    EXPECT_EQ(e.Hinge()->breakTorque, c.limit);

    // The run: the end carries its load on the hinge.
    e.go->GetComponent<Rigidbody>()->SetKinematic(false);
    h.Seconds(1);
    const char* line = c.kind == Kind::Snap3D ? "Joint Hancur, force: " : "A joint has just been broken!, force: ";
    EXPECT_EQ(e.Broken(), c.breaks);
    EXPECT_EQ(Log::Count(line), c.breaks ? 1 : 0);
    if (!c.breaks) {
        EXPECT_NEAR(e.go->transform.Position().y, 0, 0.05f);
        ASSERT_NE(e.Hinge(), nullptr);
        e.Draw();
        EXPECT_EQ(e.Hinge()->breakForce, kInfinity);
        return;
    }
    EXPECT_EQ(e.Hinge(), nullptr);
    EXPECT_LT(e.go->transform.Position().y, -1);
    for (const std::string& l : Log::Lines())
        if (l.rfind(line, 0) == 0) {
            EXPECT_GE(std::stof(l.substr(std::string(line).size())), c.limit);
        }

    // Back to building: a fresh, unbreakable hinge.
    e.DrawBroke();
    EXPECT_FALSE(e.Broken());
    ASSERT_NE(e.Hinge(), nullptr);
    EXPECT_EQ(e.Hinge()->breakForce, kInfinity);
    EXPECT_EQ(e.Hinge()->breakTorque, kInfinity);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapperLimits,
    ::testing::Values(LimitCase{Kind::Snap3D, "AnchorPoint", 500, 100, 10000, false},
                      LimitCase{Kind::Snap3D, "AnchorPoint", 20000, 1500, 10000, true},  // 14.7 kN > 10000
                      LimitCase{Kind::Snap3D, "DetectPoint1", 500, 100, 500, true},
                      LimitCase{Kind::Snap3D, "DetectPoint1", 20000, 1500, 20000, false},
                      LimitCase{Kind::Non, "AnchorPoint", 20000, 1500, 10000, true},
                      LimitCase{Kind::Non, "DetectPoint", 500, 100, 500, true}));

TEST(SnapperAnchor, ThePlainSnapperTellsTheAnchorBodyWhenItTouchesAndLeaves) {
    Harness h;
    GameObject* anchor = MakeTarget("AnchorPoint");
    auto* body = anchor->GetComponent<AnchorSnap>();
    End e = MakeEnd(Kind::Non, {3, 0, 0}, -0.5f, 500);
    e.go->tag = "Untagged";  // the body counts "Point" ends itself; here only the snapper tells it
    DragOnto(h, e);
    EXPECT_EQ(body->inTrigger, 0);
    EXPECT_TRUE(body->IsActive);
    EXPECT_TRUE(e.non->AnchorPointBool);
    e.go->transform.SetPosition({3, 0, 0});
    h.Frames(2);
    EXPECT_FALSE(body->IsActive);
}

TEST(SnapperRedTags, AnUnlockedNodeTriggerRecordsTheSideTheBeamLiesOn) {
    Harness h;
    MakeTarget("DetectPoint1");
    GameObject* red = MakeTarget("TrigRed");
    red->transform.SetPosition({0, 5, 0});
    End e = MakeEnd(Kind::Snap3D, {3, 0, 0}, -0.5f, 500);
    DragOnto(h, e);  // the right half sets VektorOther to the node's x, 0
    ASSERT_EQ(e.snap3D->VektorOther, 0);

    e.go->transform.SetPosition({0, 5, 0});
    h.Frames(2);
    EXPECT_FALSE(e.snap3D->RedTagKanan);  // bar at -0.5 < 0
    EXPECT_TRUE(e.snap3D->RedTagKiri);
    e.go->transform.SetPosition({3, 5, 0});
    h.Frames(2);
    EXPECT_FALSE(e.snap3D->RedTagKanan);
    EXPECT_FALSE(e.snap3D->RedTagKiri);
}

}  // namespace
}  // namespace sw::test
