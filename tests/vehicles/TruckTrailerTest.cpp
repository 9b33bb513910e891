/*
 * Checks the parts that make up a vehicle: how a trailer takes its figures from the tractor, how
 * an axle tilts with its wheels, how wheel models and markers follow their targets, and how a free
 * body is held until the start control is on. Some tests take a whole vehicle from BuildVehicle,
 * others wire a few objects by hand. The hand-wired ones mostly use a construction scope, because
 * the components read their fields at start-up. Changes made afterwards show only once frames have
 * run, so the tests advance the harness before they read results.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "content/Traffic.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "shell/SingleBar.h"
#include "engine/physics/BoxCollider.h"
#include "vehicles/Adjust_Vehicle.h"
#include "vehicles/CarControl_Connect.h"
#include "vehicles/CarController.h"
#include "vehicles/Axle.h"
#include "vehicles/ResetRoda.h"
#include "vehicles/SetPosition.h"
#include "vehicles/Trailer_Whell_V2.h"
#include "vehicles/Truck_Control.h"
#include "vehicles/WorldPosFromWheelCollider.h"

namespace sw {
namespace {

// Sets the trailer flag whatever the kind is, and leaves torque, power levels and brake figures at
// the defaults of StageVehicle.
StageVehicle Kind(const std::string& kind, float x, float mass = 1000) {
    StageVehicle v;
    v.kind = kind;
    v.position = {x, 0};
    v.mass = mass;
    v.trailer = true;
    return v;
}

// A tractor of _Mass 1000 gives a trailer of 1000 on wheels of 100 with spring 8000 and
// damper 600, and 1400 more on the tractor's total; with a car as the first set-up of the scene
// the trailer stays unconfigured.
TEST(TrailerSetUp, TakesItsFiguresFromTheTractorAfterOneAndAHalfSeconds) {
    test::Harness h;
    BuildVehicle(Kind("tractor", 0));
    auto* trailer = FindObjectOfType<Truck_Control>();
    auto* tractor = FindObjectOfType<Adjust_Vehicle>();
    ASSERT_TRUE(trailer && tractor);
    // The two waits bracket the set-up time: after 1.4 s nothing may be set yet, after 1.6 s it
    // must be.
    h.Seconds(1.4f);
    EXPECT_FLOAT_EQ(trailer->ThisTrailer_Mass, 0);
    h.Seconds(0.2f);
    EXPECT_FLOAT_EQ(trailer->ThisTrailer_Mass, 1000);
    EXPECT_FLOAT_EQ(trailer->GetComponent<Rigidbody>()->Mass(), 1000);
    EXPECT_FLOAT_EQ(trailer->_massWheel, 100);
    for (WheelCollider* w : {trailer->wheel1.get(), trailer->wheel2.get(), trailer->wheel3.get(), trailer->wheel4.get()}) {
        ASSERT_TRUE(w);
        EXPECT_FLOAT_EQ(w->mass, 100);
        EXPECT_FLOAT_EQ(w->suspensionSpring.spring, 8000);
        EXPECT_FLOAT_EQ(w->suspensionSpring.damper, 600);
        EXPECT_FLOAT_EQ(w->suspensionSpring.targetPosition, 0) << "the target position is kept";
    }
    // The tractor's own 1000 + 4 x 100, then the trailer's 1400.
    EXPECT_FLOAT_EQ(tractor->READ_TotalMass, 2800);
}

TEST(TrailerSetUp, FirstSetUpNotATractorLeavesItUnconfigured) {
    test::Harness h;
    {
        // The car is built first, in the same scope as the tractor, and this order is the case
        // under test: the trailer takes the first set-up it finds, here the car's, whose HeadTruck
        // is false.
        ConstructionScope scope;
        BuildVehicle(Kind("car", -6));
        BuildVehicle(Kind("tractor", 4));
    }
    // Two seconds lie well past the 1.5 s set-up time, so a mass of 0 means the trailer was passed
    // over and not merely early.
    h.Seconds(2);
    auto* trailer = FindObjectOfType<Truck_Control>();
    EXPECT_FLOAT_EQ(trailer->ThisTrailer_Mass, 0);
    EXPECT_FALSE(trailer->adjust_Vh->HeadTruck);
}

TEST(TrailerSetUp, ResetPositionPutsTheTrailerBack) {
    test::Harness h;
    BuildVehicle(Kind("tractor", 0));
    auto* trailer = FindObjectOfType<Truck_Control>();
    const Vec3 home = trailer->transform->Position();
    trailer->transform->SetPositionAndRotation(home + Vec3{2, 1, 0}, Quat::Euler(0, 0, 30));
    // Called directly, with no frame run between the move and the check, so physics cannot shift
    // the trailer and its position can be compared exactly.
    trailer->ResetPosition();
    EXPECT_EQ(trailer->transform->Position(), home);
    EXPECT_TRUE(h.LogContains("reset trailer Pos"));
}

// Two wheel colliders 2 apart on a static frame: their poses are their objects' poses less the
// unloaded suspension, so moving an object moves its wheel.
struct AxleRig {
    test::Harness h;
    GameObject* frame;
    GameObject* left;
    GameObject* right;
    Axle* axle;
    AxleRig() {
        ConstructionScope scope;
        frame = GameObject::Create("Frame");
        // The frame stands away from the origin, so mixing up world and local coordinates would
        // show in the expected heights.
        frame->transform.SetPosition({5, 1, 0});
        left = GameObject::Create("Left", &frame->transform);
        left->transform.SetLocalPosition({-1, 0, 0});
        right = GameObject::Create("Right", &frame->transform);
        right->transform.SetLocalPosition({1, 0, 0});
        GameObject* axleGo = GameObject::Create("Axle", &frame->transform);
        axleGo->transform.SetLocalPosition({0, -0.2f, 0});
        axle = axleGo->AddComponent<Axle>();
        // The colliders hang on the frame and only the views hang on the axle. The axle's own tilt
        // therefore does not move the wheels it is computed from.
        axle->LeftWheelCollider = left->AddComponent<WheelCollider>();
        axle->RightWheelCollider = right->AddComponent<WheelCollider>();
        axle->LeftWheelView = GameObject::Create("LeftView", &axleGo->transform);
        axle->RightWheelView = GameObject::Create("RightView", &axleGo->transform);
    }
};

// Raises are in the frame's local units. The angle is positive when the right wheel is the higher
// one.
struct TiltCase {
    float leftRaise, rightRaise, degrees;
};

class AxleTilt : public testing::TestWithParam<TiltCase> {};

TEST_P(AxleTilt, TiltsWithTheWheelsAndRidesAtTheirMeanHeight) {
    const TiltCase& c = GetParam();
    AxleRig r;
    EXPECT_FLOAT_EQ(r.axle->Distance, 2);
    ASSERT_TRUE(r.axle->TransformHelper);
    // The helper belongs to the frame, not to the axle, so it stays level and in place as a
    // reference while the axle turns and rises.
    EXPECT_EQ(r.axle->TransformHelper->transform.Parent(), &r.frame->transform);
    // The wheels are raised only after construction, when the distance and the helper are already
    // set from the level pose. The frame that follows lets the axle react.
    r.left->transform.SetLocalPosition({-1, c.leftRaise, 0});
    r.right->transform.SetLocalPosition({1, c.rightRaise, 0});
    r.h.Frames(1);
    const float z = r.axle->transform->LocalRotation().ZRadians() * kRad2Deg;
    EXPECT_NEAR(z, c.degrees, 1e-3f);
    // The wheels hang 0.15 below their objects (default travel 0.3, target 0.5); the helper sits
    // where the axle was, 0.2 below the frame.
    const float meanInHelper = (c.leftRaise + c.rightRaise) / 2 - 0.15f + 0.2f;
    // With raises 0.3 and 0.1 the mean is 0.2, which gives 0.25 in the helper's space and a local
    // height of 0.05. With both wheels level it is 0.05 and -0.15.
    EXPECT_NEAR(r.axle->transform->LocalPosition().y, -0.2f + meanInHelper, 1e-4f);
}

// The last case raises both wheels, so tilt and height change together: (0.1 - 0.3) / 2 * 45 =
// -4.5 degrees.
INSTANTIATE_TEST_SUITE_P(Heights, AxleTilt,
                         testing::Values(TiltCase{0, 0, 0}, TiltCase{0.1f, 0, -2.25f}, TiltCase{0, 0.1f, 2.25f},
                                         TiltCase{0.3f, 0.1f, -4.5f}));

TEST(AxleTilt, TiltLaw) {
    // The law is right height minus left height, divided by the wheel distance and multiplied by
    // the factor: (0 - 0.1) / 2 * 45 = -2.25.
    EXPECT_FLOAT_EQ(Axle::TiltDegrees(0.1f, 0, 2, 45), -2.25f);
    EXPECT_FLOAT_EQ(Axle::TiltDegrees(0, 0.1f, 2, 45), 2.25f);
    EXPECT_FLOAT_EQ(Axle::TiltDegrees(1, 1, 2, 45), 0);
    // A distance of 0 would mean dividing by zero, so the function has to answer 0 for it.
    EXPECT_FLOAT_EQ(Axle::TiltDegrees(1, 0, 0, 45), 0) << "wheels on one spot give no tilt";
}

TEST(TrailerWheels, MissingModelDisablesTheComponentWithItsLine) {
    test::Harness h;
    GameObject* trailer;
    Trailer_Whell_V2* wheels;
    {
        ConstructionScope scope;
        trailer = GameObject::Create("Flatbed");
        // A kinematic body counts as at rest here, which keeps the component asleep until the test
        // releases it.
        trailer->AddComponent<Rigidbody>()->SetKinematic(true);
        GameObject* w = GameObject::Create("W", &trailer->transform);
        auto* wc = w->AddComponent<WheelCollider>();
        wheels = trailer->AddComponent<Trailer_Whell_V2>();
        // The wheel entry has a collider but no model. This goes unnoticed until the component
        // first tries to align the wheels.
        wheels->trailerWheels.push_back({wc, nullptr});
    }
    // At rest the wheels are not aligned, so nothing is missed yet.
    h.Frames(2);
    EXPECT_TRUE(wheels->isSleeping);
    EXPECT_TRUE(wheels->Enabled());
    trailer->GetComponent<Rigidbody>()->SetKinematic(false);
    h.Frames(3);
    EXPECT_FALSE(wheels->isSleeping);
    EXPECT_FALSE(wheels->Enabled());
    // The object's name appears twice in the line, so both places read Flatbed.
    EXPECT_TRUE(h.LogContains("Flatbed wheel of the Flatbed is missing wheel model. This wheel is disabled"));
}

TEST(TrailerWheels, ModelsFollowTheirWheelsWhileTheTrailerMoves) {
    test::Harness h;
    BuildVehicle(Kind("tractor", 0));
    auto* wheels = FindObjectOfType<Trailer_Whell_V2>();
    ASSERT_EQ(wheels->trailerWheels.size(), 4u);
    // One frame has to pass before rigid is read, as the component looks up its body itself.
    h.Frames(1);
    ASSERT_TRUE(wheels->rigid);
    // Freeing the body wakes the component; while the body is held, the models would not be
    // aligned and the motor torque would prove nothing.
    wheels->rigid->SetKinematic(false);
    h.Seconds(0.5f);
    for (TrailerWheel& w : wheels->trailerWheels) {
        Vec3 pos;
        Quat rot;
        w.wheelCollider->GetWorldPose(pos, rot);
        // The models are placed while the frames run and the pose is read afterwards, so a small
        // lag is allowed.
        EXPECT_LT(Vec3::Distance(w.wheelModel->transform.Position(), pos), 0.05f);
        EXPECT_FLOAT_EQ(w.wheelCollider->motorTorque, 1e-12f) << "a token torque keeps it rolling";
    }
}

TEST(FreeBody, HeldAtItsPoseUntilTheStartControlIsOn) {
    test::Harness h;
    GameObject* crate;
    SingleBar* bar;
    {
        ConstructionScope scope;
        GameObject* start = GameObject::Create("SC_StartChild");
        bar = start->AddComponent<SingleBar>();
        bar->StartVehicle = true;
        crate = GameObject::Create("Crate");
        crate->transform.SetPosition({0, 3, 0});
        crate->AddComponent<Rigidbody>();
        // The mass is given to ResetRoda and not to the Rigidbody. The check for 40 below shows
        // that the component passes it on.
        crate->AddComponent<ResetRoda>()->Mass = 40;
    }
    h.Frames(30);
    auto* roda = crate->GetComponent<ResetRoda>();
    EXPECT_TRUE(roda->stop);
    EXPECT_FLOAT_EQ(crate->GetComponent<Rigidbody>()->Mass(), 40);
    EXPECT_NEAR(crate->transform.Position().y, 3, 1e-4f) << "held every frame";
    // No stage controller: the start control counts as in a run, so it stays on.
    bar->Switch(true);
    // At ordinary gravity a drop of 0.5 takes about 0.32 s, so the limit of 2.5 leaves room
    // without accepting a body that is still held.
    h.Frames(30);
    EXPECT_FALSE(roda->stop);
    EXPECT_LT(crate->transform.Position().y, 2.5f) << "free, it falls";
    // Switching off takes the crate back to its first pose, not just to a stop where it is: y
    // returns from below 2.5 to 3, and the body is kinematic again.
    bar->Switch(false);
    h.Frames(2);
    EXPECT_NEAR(crate->transform.Position().y, 3, 1e-4f);
    EXPECT_TRUE(crate->GetComponent<Rigidbody>()->IsKinematic());
}

TEST(Followers, SetPositionWithoutTargetDisablesItself) {
    test::Harness h;
    // There is no construction scope here, so start-up runs within AddComponent, before a target
    // could be assigned. That is why the component is already disabled without a frame having run.
    auto* follow = GameObject::Create("Marker")->AddComponent<SetPosition>();
    EXPECT_FALSE(follow->Enabled());
    EXPECT_TRUE(h.LogContains("targetTransform is null"));
}

TEST(Followers, SetPositionKeepsToThePointInTheTargetsSpace) {
    test::Harness h;
    GameObject* target;
    SetPosition* follow;
    {
        ConstructionScope scope;
        target = GameObject::Create("Target");
        target->transform.SetPositionAndRotation({2, 1, 0}, Quat::Euler(0, 0, 90));
        follow = GameObject::Create("Marker")->AddComponent<SetPosition>();
        // Assigned inside the scope, so the target is known when the component starts and it stays
        // enabled.
        follow->TargetTransform = target;
        follow->OffsetPosition = {1, 0, 0};
    }
    h.Frames(1);
    EXPECT_TRUE(follow->Enabled());
    // Turned by 90 degrees, the offset (1, 0) becomes (0, 1), and added to the target's (2, 1) it
    // gives (2, 2). An offset left unturned would end at (3, 1).
    const Vec3 p = follow->transform->Position();
    EXPECT_NEAR(p.x, 2, 1e-5f);
    EXPECT_NEAR(p.y, 2, 1e-5f) << "the offset turned with the target";
}

TEST(Followers, WheelViewTakesTheWheelPosePlusItsOffset) {
    test::Harness h;
    GameObject* car;
    WorldPosFromWheelCollider* view;
    WheelCollider* wheel;
    {
        ConstructionScope scope;
        car = GameObject::Create("Car");
        car->transform.SetPosition({0, 2, 0});
        GameObject* w = GameObject::Create("Wheel", &car->transform);
        w->transform.SetLocalPosition({1, 0, 0});
        wheel = w->AddComponent<WheelCollider>();
        // The view is a sibling of the wheel under the car, so it does not inherit the wheel's
        // pose and has to copy it.
        view = GameObject::Create("View", &car->transform)->AddComponent<WorldPosFromWheelCollider>();
        view->wheelCollider = wheel;
        view->SetPosition = true;
        view->SetRotation = true;
        view->OffsetPosition = {0, 0, -0.4f};
    }
    h.Frames(1);
    Vec3 pos;
    Quat rot;
    wheel->GetWorldPose(pos, rot);
    // Position keeps the bare wheel pose. The offset goes only into the transform, as the next
    // check shows.
    EXPECT_EQ(view->Position, pos);
    EXPECT_NEAR(Vec3::Distance(view->transform->Position(), pos + Vec3{0, 0, -0.4f}), 0, 1e-5f);
}

TEST(VehicleTemplates, KindsAreSizedAndWiredForTheirRun) {
    test::Harness h;
    // The lengths bound the x size of the body's box, and driven counts the motor wheels among the
    // braked ones.
    struct Expect {
        const char* kind;
        int wheels, driven;
        float minLength, maxLength;
    };
    for (Expect e : {Expect{"car", 4, 2, 2.0f, 2.4f}, Expect{"truck", 4, 2, 3.3f, 3.7f}, Expect{"tractor", 4, 2, 1.9f, 2.2f}}) {
        SCOPED_TRACE(e.kind);
        GameObject* v = BuildVehicle(Kind(e.kind, 0));
        EXPECT_EQ(v->tag, "Untagged");
        EXPECT_EQ(v->layer, 0);
        auto* driver = v->GetComponent<CarController>();
        ASSERT_TRUE(driver && driver->COM);
        EXPECT_EQ(driver->COM->name, "COM");
        EXPECT_EQ(static_cast<int>(driver->BrakeWheels.size()), e.wheels);
        EXPECT_EQ(static_cast<int>(driver->MotorWheels.size()), e.driven);
        for (const WheelPreset& w : driver->BrakeWheels) {
            EXPECT_EQ(w.wheelCollider->gameObject->tag, "WheelCollider");
            // The colliders must sit directly under the vehicle's root, with no object between
            // them.
            EXPECT_EQ(w.wheelCollider->transform->Parent(), &v->transform) << "a part of the vehicle's body";
        }
        auto* box = v->GetComponent<BoxCollider>();
        ASSERT_TRUE(box);
        // The body must be a solid collider; a trigger would let it pass through whatever it hits.
        EXPECT_FALSE(box->isTrigger);
        EXPECT_GE(box->size.x, e.minLength);
        EXPECT_LE(box->size.x, e.maxLength);
        auto* adjust = v->GetComponent<Adjust_Vehicle>();
        EXPECT_TRUE(adjust->Adjust);
        // HeadTruck has to be true for the tractor alone, because the trailer's set-up depends on
        // it, as the test with the car shows.
        EXPECT_EQ(adjust->HeadTruck, std::string(e.kind) == "tractor");
        EXPECT_EQ(v->GetComponent<CarControl_Connect>()->_adjustVehicleScript.get(), adjust);
        // Removes this vehicle and lets a frame pass before the next kind is built at the same
        // spot, so the two never stand inside each other.
        Destroy(v);
        h.Frames(1);
    }
}

}  // namespace
}  // namespace sw
