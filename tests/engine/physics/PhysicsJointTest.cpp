// Joints: break limits (force and torque) checked every sub-step, a welded truss that stands on
// finite limits until loaded past them, and spring joints whose length changes every step.

#include <cmath>

#include "PhysicsFixture.h"
#include "TrussBuilder.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"

namespace sw::test {
namespace {

class PhysicsJoint : public PhysicsFixture {};

TEST_F(PhysicsJoint, BreaksOnceJustPastItsLimitAndHoldsJustBelow) {
    // A 10 kg weight pinned to the world pulls 98.1 N on a hinge; a 10 kg bar welded to the
    // world at its end turns 98.1 N*m on the weld.
    struct Case {
        bool weld;
        float factor;  // limit / load
        bool breaks;
    } cases[] = {{false, 1.05f, false}, {false, 0.95f, true}, {true, 1.05f, false}, {true, 0.95f, true}};
    const float load = 10 * 9.81f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weld ? "weld torque" : "hinge force") + " x" + std::to_string(c.factor));
        GameObject* go =
            Box("weight", c.weld ? Vec3{1, 0, 0} : Vec3{0, -1, 0}, {c.weld ? 2.0f : 0.2f, 0.2f, 1}, 10);
        auto* log = go->AddComponent<NoticeLog>();
        Joint* joint;
        if (c.weld) {
            joint = go->AddComponent<FixedJoint>();
            joint->anchor = {-1, 0, 0};
            joint->breakTorque = load * 1 * c.factor;  // lever arm 1
        } else {
            joint = go->AddComponent<HingeJoint>();
            joint->anchor = {0, 1, 0};
            joint->breakForce = load * c.factor;
        }
        Ref<Joint> ref(joint);
        Seconds(1);
        if (!c.breaks) {
            EXPECT_TRUE(ref);
            EXPECT_EQ(log->CountPrefix("break"), 0);
            float measured = c.weld ? std::fabs(joint->CurrentTorque().z) : joint->CurrentForce().Magnitude();
            EXPECT_NEAR(measured, load, 0.02f * load);
            EXPECT_NEAR(go->transform.Position().y, c.weld ? 0 : -1, 0.01f);
        } else {
            EXPECT_FALSE(ref) << "the broken joint is destroyed";
            EXPECT_EQ(go->GetComponent<Joint>(), nullptr);
            ASSERT_EQ(log->breaks.size(), 1u);
            EXPECT_GE(log->breaks[0], load * c.factor);
            EXPECT_LT(go->transform.Position().y, -2) << "the weight falls away";
        }
        engine.DestroyImmediate(go);
    }
}

TEST_F(PhysicsJoint, WeldedTrussStandsOnFiniteLimitsUntilLoadedPastThem) {
    // A two-panel truss: deck A-B-C pinned at A and C, apex D above B, a hanger at B.
    const int kBeams = 8;
    Physics::IgnoreLayerCollision(kBeams, kBeams);
    TrussBuilder truss;
    truss.breakForce = 6000;
    truss.NodeAt({0, 0}, true);
    truss.NodeAt({2, 0}, true);
    Vec2 a{0, 0}, b{1, 0}, c{2, 0}, d{1, 1};
    truss.AddBeam(a, b, 20, kBeams);
    truss.AddBeam(b, c, 20, kBeams);
    truss.AddBeam(a, d, 15, kBeams);
    truss.AddBeam(d, c, 15, kBeams);
    truss.AddBeam(b, d, 15, kBeams);
    std::vector<NoticeLog*> logs;
    for (HingeJoint* h : truss.hinges) logs.push_back(h->gameObject->AddComponent<NoticeLog>());
    auto breaks = [&] {
        int n = 0;
        for (NoticeLog* l : logs) n += l->CountPrefix("break");
        return n;
    };
    Rigidbody* midHalf = truss.nodes[truss.NodeAt(b)].left;

    Seconds(3);
    EXPECT_EQ(breaks(), 0) << "its own weight is far below the limits";
    EXPECT_NEAR(midHalf->Position().y, 0, 0.01f);

    // Hang 1,200 kg (11.8 kN through the hanger) from the middle of the deck at run time.
    GameObject* weight = Box("weight", {1, -1, 0}, {0.5f, 0.5f, 1}, 1200);
    weight->layer = kBeams;
    auto* hanger = weight->AddComponent<HingeJoint>();
    hanger->anchor = {0, 1, 0};
    hanger->SetConnectedBody(midHalf);
    Seconds(2);
    EXPECT_GT(breaks(), 0);
    EXPECT_LT(weight->transform.Position().y, -3) << "the loaded bridge came apart";
}

TEST_F(PhysicsJoint, HingeLimitsSpringAndMotor) {
    // A 2 kg bar 2 long pinned to the world at its left end; gravity swings it down (clockwise,
    // negative angles about +z).
    struct Case {
        const char* what;
        float angle, speed;  // expected after 3 s, degrees and degrees per second
        float tolerance;
    } cases[] = {
        {"limits", -30, 0, 1},
        {"spring", -5.6f, 0, 0.5f},  // 200 N*m/rad against 19.6 N*m of weight
        {"motor", 0, 90, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* bar = Box("bar", {1, 0, 0}, {2, 0.2f, 1}, 2);
        auto* hinge = bar->AddComponent<HingeJoint>();
        hinge->anchor = {-1, 0, 0};
        hinge->axis = {0, 0, 1};
        std::string what = c.what;
        if (what == "limits") {
            hinge->useLimits = true;
            hinge->limits = {-30, 30};
        } else if (what == "spring") {
            hinge->useSpring = true;
            hinge->spring = {200, 20, 0};
        } else {
            hinge->useMotor = true;
            hinge->motor = {90, 1000, false};
        }
        Seconds(3);
        if (what == "motor") {
            EXPECT_NEAR(hinge->Velocity(), c.speed, c.tolerance);
        } else {
            EXPECT_NEAR(hinge->Angle(), c.angle, c.tolerance);
            EXPECT_NEAR(hinge->Velocity(), 0, 0.5f);
        }
        engine.DestroyImmediate(bar);
    }
}

TEST_F(PhysicsJoint, ChangesTakeEffectWhileRunning) {
    GameObject* bob = Box("bob", {0, -1, 0}, {0.2f, 0.2f, 1}, 10);
    auto* log = bob->AddComponent<NoticeLog>();
    auto* hinge = bob->AddComponent<HingeJoint>();
    hinge->anchor = {0, 1, 0};
    Seconds(1);
    EXPECT_NEAR(bob->transform.Position().y, -1, 0.01f) << "infinite limits while building";

    // Moving the anchor makes the joint again: the bob now hangs from (0, -0.5).
    hinge->anchor = {0, 0.5f, 0};
    Seconds(1);
    EXPECT_NEAR(hinge->connectedAnchor.y, -0.5f, 1e-4f);
    EXPECT_NEAR(bob->transform.Position().y, -1, 0.01f);

    // The run starts: a finite limit below the load breaks it at once.
    hinge->breakForce = 50;
    Step();
    EXPECT_EQ(log->CountPrefix("break"), 1);
    Seconds(0.5f);
    EXPECT_LT(bob->transform.Position().y, -1.5f);
}

// Sets the ram's length every step, as the game's hydraulics do.
class Ram : public Component {
  public:
    SpringJoint* joint = nullptr;
    float length = 2;
    double t = 0;
    void FixedUpdate() override {
        length = 2 + 0.5f * static_cast<float>(std::sin(2 * kPi * 0.5 * t));
        joint->minDistance = joint->maxDistance = length;
        t += Time::fixedDeltaTime;
    }
};

TEST_F(PhysicsJoint, SpringWithEqualBoundsFollowsALengthChangedEveryStep) {
    Physics::gravity = {};
    GameObject* base = Box("base", {0, 0, 0}, {0.5f, 0.5f, 1}, 10);
    base->GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject* head = Box("head", {2, 0, 0}, {0.5f, 0.5f, 1}, 5);
    auto* spring = head->AddComponent<SpringJoint>();
    spring->SetConnectedBody(base->GetComponent<Rigidbody>());
    spring->autoConfigureConnectedAnchor = false;
    spring->connectedAnchor = {};  // the base's centre
    spring->spring = 20000;
    spring->damper = 400;
    spring->enableCollision = false;
    auto* ram = head->AddComponent<Ram>();
    ram->joint = spring;
    float lo = 10, hi = -10, worst = 0;
    for (int i = 0; i < 200; ++i) {
        Step();
        float d = head->transform.Position().x;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
        if (i > 25) worst = std::max(worst, std::fabs(d - ram->length));
    }
    EXPECT_LT(worst, 0.05f) << "the head trails the ram's length";
    EXPECT_GT(hi - lo, 0.9f) << "and it really travelled";
}

TEST_F(PhysicsJoint, SpringPullsOnlyOutsideItsRange) {
    Physics::gravity = {};
    GameObject* base = Box("base", {0, 0, 0}, {0.5f, 0.5f, 1}, 10);
    base->GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject* head = Box("head", {2, 0, 0}, {0.5f, 0.5f, 1}, 1);
    auto* spring = head->AddComponent<SpringJoint>();
    spring->SetConnectedBody(base->GetComponent<Rigidbody>());
    spring->autoConfigureConnectedAnchor = false;
    spring->spring = 400;
    spring->damper = 40;
    spring->minDistance = 1;
    spring->maxDistance = 3;
    auto* rb = head->GetComponent<Rigidbody>();
    rb->SetVelocity({1, 0, 0});
    Seconds(0.5f);
    EXPECT_NEAR(head->transform.Position().x, 2.5f, 0.01f) << "no force inside [min, max]";
    EXPECT_NEAR(rb->Velocity().x, 1, 1e-3f);
    float farthest = 0;
    for (int i = 0; i < 150; ++i) {
        Step();
        farthest = std::max(farthest, head->transform.Position().x);
    }
    EXPECT_LT(farthest, 3.2f) << "pulled back past max";
    EXPECT_LE(head->transform.Position().x, 3.01f);
    EXPECT_GE(head->transform.Position().x, 0.99f);
}

TEST_F(PhysicsJoint, ARamThatChangesWakesWhatItHolds) {
    GameObject* base = Box("base", {0, 0, 0}, {0.5f, 0.5f, 1}, 10);
    base->GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject* load = Box("load", {0, -1, 0}, {0.5f, 0.5f, 1}, 5);
    auto* ram = load->AddComponent<SpringJoint>();
    ram->SetConnectedBody(base->GetComponent<Rigidbody>());
    ram->autoConfigureConnectedAnchor = false;
    ram->spring = 50000;
    ram->damper = 2000;
    ram->minDistance = ram->maxDistance = 1;
    Seconds(3);
    auto* rb = load->GetComponent<Rigidbody>();
    ASSERT_TRUE(rb->IsSleeping());
    ram->minDistance = ram->maxDistance = 1.5f;
    Seconds(1);
    EXPECT_NEAR(load->transform.Position().y, -1.5f, 0.01f);
}

}  // namespace
}  // namespace sw::test
