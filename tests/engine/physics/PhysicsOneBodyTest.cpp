// Welds that make their two bodies one (FixedJoint::oneBody): one Box2D body and no weld joint
// while the weld holds, the same motion as an ordinary weld, a body of its own again when the
// weld goes (moving on as it moved), a new weld taking the pose the bodies have then, and an
// ordinary weld wherever one body could not stand for both.

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"

namespace sw::test {
namespace {

class PhysicsOneBody : public PhysicsFixture {
  protected:
    struct Pendulum {
        Rigidbody* arm;  // hinged to the world at `pivot`
        Rigidbody* bob;  // welded to the arm, off to the side
        FixedJoint* weld;
        Vec3 pivot;
    };

    // An arm of 3 kg hanging from a pin, with a 2 kg bob welded beside its lower end: a bent
    // pendulum that starts level, so it swings hard.
    Pendulum Make(Vec3 pivot, bool oneBody) {
        GameObject* arm = Box("arm", pivot + Vec3{1, 0, 0}, {2, 0.2f, 1}, 3);
        auto* pin = arm->AddComponent<HingeJoint>();
        pin->anchor = {-1, 0, 0};
        pin->axis = {0, 0, 1};
        GameObject* bob = Box("bob", pivot + Vec3{2, -0.5f, 0}, {0.4f, 0.4f, 1}, 2);
        auto* weld = bob->AddComponent<FixedJoint>();
        weld->oneBody = oneBody;
        weld->SetConnectedBody(arm->GetComponent<Rigidbody>());
        return {arm->GetComponent<Rigidbody>(), bob->GetComponent<Rigidbody>(), weld, pivot};
    }

    b2World* B2() { return physics->World().B2(); }
    // The Box2D body a component's body is, and its mass there.
    float BoxMass(const Rigidbody* rb) {
        for (b2Body* b = B2()->GetBodyList(); b; b = b->GetNext())
            if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(rb)) return b->GetMass();
        return -1;
    }
};

TEST_F(PhysicsOneBody, RidesOnOneBodyAndSwingsAsAnOrdinaryWeld) {
    Pendulum one = Make({0, 0, 0}, true);
    Pendulum two = Make({10, 0, 0}, false);
    Step();
    EXPECT_EQ(one.bob->Host(), one.arm);
    EXPECT_EQ(two.bob->Host(), nullptr);
    // The world's anchor, one body for the first pendulum, two for the second; two pins and
    // the second's weld.
    EXPECT_EQ(B2()->GetBodyCount(), 4);
    EXPECT_EQ(B2()->GetJointCount(), 3);
    EXPECT_FLOAT_EQ(BoxMass(one.arm), 5);
    EXPECT_FALSE(one.weld->IsConnected());
    EXPECT_EQ(one.weld->CurrentForce().Magnitude(), 0);

    for (int i = 0; i < 60; ++i) {
        Step();
        SCOPED_TRACE("step " + std::to_string(i));
        for (auto get :
             {+[](const Pendulum& p) { return p.bob; }, +[](const Pendulum& p) { return p.arm; }}) {
            Vec3 a = get(one)->transform->Position() - one.pivot,
                 b = get(two)->transform->Position() - two.pivot;
            ASSERT_NEAR(a.x, b.x, 0.02f);
            ASSERT_NEAR(a.y, b.y, 0.02f);
        }
        // The rider's own pose, centre and velocity, not its host's.
        EXPECT_NEAR(Vec3::Distance(one.bob->Position(), one.bob->transform->Position()), 0, 1e-4f);
        EXPECT_NEAR(Vec3::Distance(one.bob->WorldCenterOfMass(), one.bob->transform->Position()), 0, 1e-4f);
        EXPECT_NEAR(Vec3::Distance(one.bob->Velocity(), two.bob->Velocity()), 0,
                    0.05f * (1 + two.bob->Velocity().Magnitude()));
    }
    EXPECT_GT(one.bob->Velocity().Magnitude(), 1) << "it swings";
}

TEST_F(PhysicsOneBody, LetGoItFliesOnAsItMovedAndWeldedAgainItKeepsThePoseItHasThen) {
    Pendulum p = Make({0, 0, 0}, true);
    Seconds(0.3f);
    ASSERT_EQ(p.bob->Host(), p.arm);
    const Vec3 v = p.bob->Velocity();
    ASSERT_GT(v.Magnitude(), 1);

    p.weld->SetEnabled(false);
    EXPECT_EQ(p.bob->Host(), nullptr);
    EXPECT_NEAR(Vec3::Distance(p.bob->Velocity(), v), 0, 1e-3f);
    EXPECT_NEAR(Vec3::Distance(p.bob->Position(), p.bob->transform->Position()), 0, 1e-4f);
    Step();
    EXPECT_FLOAT_EQ(BoxMass(p.arm), 3);
    EXPECT_FLOAT_EQ(BoxMass(p.bob), 2);
    EXPECT_EQ(B2()->GetBodyCount(), 3);
    Seconds(0.3f);
    // Free, it flew off the arm's circle.
    const float apart = Vec3::Distance(p.bob->Position(), p.arm->Position());
    EXPECT_GT(apart, 1.5f);

    auto* again = p.bob->gameObject->AddComponent<FixedJoint>();
    again->oneBody = true;
    again->SetConnectedBody(p.arm);
    Step();
    EXPECT_EQ(p.bob->Host(), p.arm);
    EXPECT_EQ(B2()->GetBodyCount(), 2);
    for (int i = 0; i < 50; ++i) {
        Step();
        ASSERT_NEAR(Vec3::Distance(p.bob->Position(), p.arm->Position()), apart, 1e-3f) << "step " << i;
    }
}

TEST_F(PhysicsOneBody, IsAnOrdinaryWeldWhereOneBodyCannotStandForBoth) {
    struct Case {
        const char* name;
        void (*set)(Pendulum&);
    } cases[] = {
        {"breakable", [](Pendulum& p) { p.weld->SetBreakLimits(1e6f); }},
        {"colliding", [](Pendulum& p) { p.weld->enableCollision = true; }},
        {"anchored by hand", [](Pendulum& p) { p.weld->autoConfigureConnectedAnchor = false; }},
        {"to a kinematic body", [](Pendulum& p) { p.arm->SetKinematic(true); }},
        {"kinematic itself", [](Pendulum& p) { p.bob->SetKinematic(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pendulum p = Make({0, 0, 0}, true);
        Step();
        ASSERT_EQ(p.bob->Host(), p.arm);
        c.set(p);
        if (!p.weld->autoConfigureConnectedAnchor) p.weld->connectedAnchor = {1, -0.5f, 0};
        Step();
        EXPECT_EQ(p.bob->Host(), nullptr);
        EXPECT_TRUE(p.weld->IsConnected());
        EXPECT_NE(BoxMass(p.bob), -1) << "a Box2D body of its own";
        engine.DestroyImmediate(p.arm->gameObject);
        engine.DestroyImmediate(p.bob->gameObject);
    }
}

TEST_F(PhysicsOneBody, ABreakableOneStillBreaksWithItsNotice) {
    Pendulum p = Make({0, 0, 0}, true);
    p.weld->SetBreakLimits(10);  // the bob alone weighs 19.6 N
    auto* log = p.bob->gameObject->AddComponent<NoticeLog>();
    Seconds(0.5f);
    ASSERT_EQ(log->breaks.size(), 1u);
    EXPECT_GT(log->breaks[0], 10);
    EXPECT_EQ(p.bob->gameObject->GetComponent<FixedJoint>(), nullptr);
    EXPECT_LT(p.bob->Position().y, -1) << "the bob falls away";
}

TEST_F(PhysicsOneBody, EitherBodyLeavingLeavesTheOtherWhole) {
    {
        SCOPED_TRACE("the host leaves");
        Pendulum p = Make({0, 0, 0}, true);
        Seconds(0.2f);
        const Vec3 v = p.bob->Velocity();
        p.arm->SetEnabled(false);
        EXPECT_EQ(p.bob->Host(), nullptr);
        EXPECT_NEAR(Vec3::Distance(p.bob->Velocity(), v), 0, 1e-3f);
        Step();
        EXPECT_FLOAT_EQ(BoxMass(p.bob), 2);
        EXPECT_FALSE(p.weld->IsConnected()) << "no partner, no weld";
        engine.DestroyImmediate(p.arm->gameObject);
        engine.DestroyImmediate(p.bob->gameObject);
    }
    {
        SCOPED_TRACE("the rider leaves");
        Pendulum p = Make({0, 0, 0}, true);
        Seconds(0.2f);
        p.bob->SetEnabled(false);
        Step();
        EXPECT_FLOAT_EQ(BoxMass(p.arm), 3);
        p.bob->SetEnabled(true);  // back, and welded again where it is
        Step();
        EXPECT_EQ(p.bob->Host(), p.arm);
        EXPECT_FLOAT_EQ(BoxMass(p.arm), 5);
    }
}

TEST_F(PhysicsOneBody, SetPosesAreKeptForEachBody) {
    // As a bridge's node halves on the return to building: both put back where they started,
    // held in place; the rider then stays put on its host wherever game code sets either.
    Pendulum p = Make({0, 0, 0}, true);
    const Vec3 armAt = p.arm->transform->Position(), bobAt = p.bob->transform->Position();
    Seconds(0.5f);
    p.arm->GetComponent<HingeJoint>()->SetEnabled(false);
    for (Rigidbody* rb : {p.arm, p.bob}) rb->constraints = RigidbodyConstraints::FreezePosition;
    p.arm->transform->SetPositionAndRotation(armAt, Quat::Identity());
    p.bob->transform->SetPositionAndRotation(bobAt, Quat::Identity());
    p.arm->SetVelocity({});
    p.arm->SetAngularVelocity({});
    Seconds(0.5f);
    EXPECT_EQ(p.bob->Host(), p.arm);
    EXPECT_NEAR(Vec3::Distance(p.arm->transform->Position(), armAt), 0, 1e-3f);
    EXPECT_NEAR(Vec3::Distance(p.bob->transform->Position(), bobAt), 0, 2e-2f);

    // The rider set elsewhere rides there; the host set elsewhere leaves the rider where it is.
    p.bob->transform->SetPosition(bobAt + Vec3{1, 0, 0});
    Seconds(0.5f);
    EXPECT_NEAR(Vec3::Distance(p.bob->transform->Position(), bobAt + Vec3{1, 0, 0}), 0, 2e-2f);
    const Vec3 bobNow = p.bob->transform->Position();
    p.arm->transform->SetPosition(armAt + Vec3{0, 0.5f, 0});
    Seconds(0.5f);
    EXPECT_NEAR(Vec3::Distance(p.bob->transform->Position(), bobNow), 0, 2e-2f);
    EXPECT_NEAR(p.arm->transform->Position().y, armAt.y + 0.5f, 2e-2f);
}

}  // namespace
}  // namespace sw::test
