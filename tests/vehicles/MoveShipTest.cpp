/*
 * Plays a ship's whole course frame by frame and checks when it sails, when it releases the
 * vehicles and how a return to building restores it. Each test builds a ShipStage, notes the
 * moored position, switches to the play stage, advances the harness and then reads flags and
 * position. The stage switch drives the ship and the hydraulic signals on the same BridgeSetup
 * object, so one call to Play or Build reaches both. Rams are bare tagged objects, and tests
 * report their opening and return by calling the ship's counters themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/HydroStart.h"
#include "stage/BridgeSetup.h"
#include "vehicles/MoveShip.h"

namespace sw {
namespace {

// A stage with the controller, its hydraulic signals, the ship (tagged as the stages tag it)
// with a visible model, and a number of placed rams.
struct ShipStage {
    // The harness is complete before the constructor body creates objects. The pointers below only
    // observe; this struct never deletes them.
    test::Harness h;
    BridgeSetup* setup = nullptr;
    HydroStart* hydro = nullptr;
    GameObject* shipGo = nullptr;
    MoveShip* ship = nullptr;
    MeshRenderer* model = nullptr;

    ShipStage(bool hydraulic, bool passage, int rams, Quat heading = Quat::Identity(),
              bool withBody = false) {
        {
            // The inner block closes this scope before the first frame, so the fields assigned
            // after each AddComponent are in place when frames begin.
            ConstructionScope scope;
            GameObject* sgo = GameObject::Create("BridgeSetup");
            setup = sgo->AddComponent<BridgeSetup>();
            setup->HydraulicMap = hydraulic;
            hydro = sgo->AddComponent<HydroStart>();

            shipGo = GameObject::Create("Ship");
            shipGo->tag = "ShipDestroy";
            shipGo->transform.SetPositionAndRotation({0, 1, 0}, heading);
            ship = shipGo->AddComponent<MoveShip>();
            ship->SpeedShip = 1;
            ship->NonHydroMap = passage;
            ship->Setup = sgo;
            // Only the tests that sail into trigger volumes need a body and a collider. The body
            // is kinematic, so forces and gravity do not disturb the distances they check.
            if (withBody) {
                shipGo->AddComponent<Rigidbody>()->SetKinematic(true);
                shipGo->AddComponent<BoxCollider>();
            }
            GameObject* hull = GameObject::Create("Hull", &shipGo->transform);
            model = hull->AddComponent<MeshRenderer>(std::make_shared<Material>(Color(0.2f, 0.4f, 0.6f)));
            ship->Cosmetic = hull;
            setup->Ship = shipGo;
            // The rams carry a tag and no component, so none ever opens by itself: a stage with
            // one ram stays at zero open until a test calls PlusCount.
            for (int i = 0; i < rams; ++i) GameObject::Create("Ram")->tag = "Hydraulic";
        }
        h.Frames(1);
    }
    void Play() {
        setup->SetLevelStage(eLevelStage::PlayStage);
        Time::timeScale = 1;  // as the play button does right after the switch
    }
    void Build() { setup->SetLevelStage(eLevelStage::SetupStage); }
    Vec3 Pos() const { return shipGo->transform.Position(); }
    float ModelAlpha() const { return model->InstanceMaterial()->color.a; }
};

// The first two flags and the ram count set up the stage. The last three are what must hold after
// ten play frames: allow for AllowColor, sails for motion, waits for TanpaHydroBeam.
struct CourseCase {
    const char* name;
    bool hydraulic, passage;
    int rams;
    bool allow, sails, waits;
};

class ShipCourse : public ::testing::TestWithParam<CourseCase> {};

TEST_P(ShipCourse, VerdictAndMotionFollowTheStageKind) {
    const CourseCase& c = GetParam();
    ShipStage s(c.hydraulic, c.passage, c.rams);
    const Vec3 moored = s.Pos();
    s.h.Frames(5);
    EXPECT_EQ(s.Pos(), moored) << "a ship never moves while building";

    s.Play();
    s.h.Frames(10);
    EXPECT_EQ(s.ship->Count, c.rams);
    EXPECT_EQ(s.ship->AllowColor, c.allow);
    EXPECT_EQ(s.ship->TanpaHydroBeam, c.waits);
    // With SpeedShip 1, ten frames give 10 * 2 * 1 * 0.02 = 0.4 units along z, and the identity
    // heading leaves x untouched.
    if (c.sails) {
        // Along its own forward axis, twice the base speed.
        EXPECT_NEAR(s.Pos().z - moored.z, 10 * 2 * s.ship->SpeedShip * 0.02f, 1e-4f);
        EXPECT_FLOAT_EQ(s.Pos().x, moored.x);
    } else {
        EXPECT_EQ(s.Pos(), moored);
    }
    // The rams' first stroke is signalled with the run on hydraulic stages only.
    EXPECT_EQ(s.hydro->StartHydro, c.hydraulic);
    // No frame runs between the switch and the checks, so the switch itself has to clear both
    // signals.
    s.Build();
    EXPECT_FALSE(s.hydro->StartHydro);
    EXPECT_FALSE(s.hydro->Reversehydro);
}

// A hydraulic stage sails once the open rams match the rams present, so zero of zero sails at once
// and zero of one stays moored. The passage stages sail whatever the count. HydraulicWithoutRams
// allows the vehicles because HasCourse is left untouched here.
INSTANTIATE_TEST_SUITE_P(
    Stages, ShipCourse,
    ::testing::Values(CourseCase{"Ordinary", false, false, 0, true, false, false},
                      CourseCase{"HydraulicWithoutRams", true, false, 0, true, true, false},
                      CourseCase{"HydraulicWithClosedRam", true, false, 1, false, false, false},
                      CourseCase{"PassageWithRam", false, true, 1, true, true, false},
                      CourseCase{"PassageWithoutRams", false, true, 0, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the constructor's single frame has run and Play is never called, so the permission cannot
// depend on a run having started.
TEST(MoveShip, OrdinaryStageLetsTheVehiclesGoWhileBuildingToo) {
    ShipStage s(false, false, 0);
    EXPECT_TRUE(s.ship->AllowColor);
}

// With both kinds set the ship covers 0.8 units in ten frames, against 0.4 on a stage of one kind.
TEST(MoveShip, StageOfBothKindsSailsTwiceAsFar) {
    ShipStage both(true, true, 0);
    const Vec3 start = both.Pos();
    both.Play();
    both.h.Frames(10);
    EXPECT_NEAR(both.Pos().z - start.z, 2 * 10 * 2 * both.ship->SpeedShip * 0.02f, 1e-4f);
}

// Two separate tallies are checked against the two rams: PlusCount for opened, which starts the
// ship, and PlusCountAllow for returned, which releases the vehicles. One of two is not enough in
// either.
TEST(MoveShip, HydraulicCourseWaitsForEveryRamOpenThenEveryRamBack) {
    ShipStage s(true, false, 2);
    const Vec3 start = s.Pos();
    s.Play();
    s.h.Frames(3);
    EXPECT_EQ(s.Pos(), start);
    s.ship->PlusCount();
    s.h.Frames(3);
    EXPECT_EQ(s.Pos(), start) << "one of two rams open";
    s.ship->PlusCount();
    s.h.Frames(3);
    EXPECT_GT(s.Pos().z, start.z);
    EXPECT_FALSE(s.ship->AllowColor);
    s.ship->PlusCountAllow();
    s.h.Frames(1);
    EXPECT_FALSE(s.ship->AllowColor);
    s.ship->PlusCountAllow();
    s.h.Frames(1);
    EXPECT_TRUE(s.ship->AllowColor);
}

TEST(MoveShip, ReturnToBuildingMooresTheShipAndCancelsTheFade) {
    ShipStage s(false, true, 0);
    const Vec3 moored = s.Pos();
    s.Play();
    // Setting the flag by hand starts the fade without a fading volume. Twenty frames take Alpha
    // from 1 to 0.8, which is 0.01 a frame, and the model's material has to follow.
    s.ship->Menghilang = true;
    s.h.Frames(20);
    ASSERT_NE(s.Pos(), moored);
    EXPECT_NEAR(s.ship->Alpha, 0.8f, 1e-4f);
    EXPECT_NEAR(s.ModelAlpha(), 0.8f, 1e-4f);

    s.Build();
    s.h.Frames(5);
    EXPECT_EQ(s.Pos(), moored);
    EXPECT_FALSE(s.ship->Menghilang);
    EXPECT_FALSE(s.ship->NonHydroMapFinish);
    EXPECT_FLOAT_EQ(s.ship->Alpha, 1);
    EXPECT_FLOAT_EQ(s.ship->movementSpeed, s.ship->SpeedShip);
    const Color c = s.model->InstanceMaterial()->color;
    EXPECT_EQ(c, Color(0.2f, 0.4f, 0.6f, 1)) << "opaque, in the model's own colour";
    EXPECT_FALSE(s.model->InstanceMaterial()->transparent);
}

TEST(MoveShip, EndOfCourseStopsTheShipSendsTheRamsBackAndLetsWaitingVehiclesGo) {
    // Heading +x, through a fading volume at x = 1.5 to the end volume at x = 3.
    ShipStage s(false, true, 0, Quat::AngleAxis(90, Vec3::Up()), true);
    // The volumes are laid out along x, so a wrong heading would make every later check
    // meaningless; hence the assertion stops the test.
    ASSERT_NEAR(s.shipGo->transform.Forward().x, 1, 1e-5f);
    // The tag tells the ship what it has met, and the trigger flag lets it pass through. At 0.04
    // units a frame the ship cannot skip a volume 0.2 thick.
    auto volume = [](const char* tag, float x) {
        GameObject* v = GameObject::Create(tag);
        v->tag = tag;
        v->transform.SetPosition({x, 1, 0});
        auto* box = v->AddComponent<BoxCollider>();
        box->size = {0.2f, 4, 4};
        box->isTrigger = true;
        return v;
    };
    volume("ShipHilang", 1.5f);
    volume("Ship", 3);

    s.Play();
    ASSERT_TRUE(s.ship->TanpaHydroBeam);
    s.h.Frames(40);  // 1.6 units: past the fading volume
    EXPECT_TRUE(s.ship->Menghilang);
    EXPECT_LT(s.ship->Alpha, 1);
    EXPECT_FALSE(s.ship->AllowColor);
    EXPECT_FALSE(s.hydro->Reversehydro);

    // Ninety frames would carry a free ship to x = 3.6. It has to stop short of 3 because its
    // collider touches the end volume before its centre gets there.
    s.h.Frames(50);
    EXPECT_FLOAT_EQ(s.ship->movementSpeed, 0);
    EXPECT_FALSE(s.shipGo->GetComponent<BoxCollider>()->Enabled());
    EXPECT_TRUE(s.hydro->Reversehydro);
    EXPECT_TRUE(s.ship->NonHydroMapFinish);
    EXPECT_TRUE(s.ship->AllowColor);
    const float stoppedAt = s.Pos().x;
    EXPECT_LT(stoppedAt, 3.0f);
    // The fade goes on after the ship has stopped. Alpha itself runs below zero, while the colour
    // given to the model stays at 0.
    s.h.Frames(100);
    EXPECT_FLOAT_EQ(s.Pos().x, stoppedAt);
    EXPECT_LT(s.ship->Alpha, 0) << "the fade runs out about 100 frames after it began";
    EXPECT_FLOAT_EQ(s.ModelAlpha(), 0);

    // The collider was switched off at the end of the course, so without this return a second run
    // could not meet the volumes.
    s.Build();
    s.h.Frames(1);
    EXPECT_TRUE(s.shipGo->GetComponent<BoxCollider>()->Enabled());
}

TEST(MoveShip, HydraulicCourseWithoutRamsHoldsTheVehiclesUntilTheShipIsThrough) {
    // Heading +x to the end volume at x = 3; nothing opens, so the vehicles wait for the ship.
    auto course = [](ShipStage& s) {
        // This is what separates the case from HydraulicWithoutRams above, where the vehicles may
        // go at once: with a course set, they wait for the ship to pass.
        s.ship->HasCourse = true;
        GameObject* v = GameObject::Create("Ship");
        v->tag = "Ship";
        v->transform.SetPosition({3, 1, 0});
        auto* box = v->AddComponent<BoxCollider>();
        box->size = {0.2f, 4, 4};
        box->isTrigger = true;
    };
    ShipStage s(true, false, 0, Quat::AngleAxis(90, Vec3::Up()), true);
    course(s);
    s.Play();
    s.h.Frames(10);
    EXPECT_GT(s.Pos().x, 0.1f) << "it sails at once";
    EXPECT_FALSE(s.ship->AllowColor);
    s.h.Frames(80);
    ASSERT_EQ(s.ship->CourseState(), MoveShip::Course::Passed);
    EXPECT_TRUE(s.ship->AllowColor);

    // A bridge in its way: stopped, and the vehicles never go.
    ShipStage blocked(true, false, 0, Quat::AngleAxis(90, Vec3::Up()), true);
    course(blocked);
    blocked.Play();
    blocked.h.Frames(10);
    blocked.ship->Block();
    // Unhindered, 110 frames would take the ship 4.4 units, well past the end volume at 3, so the
    // verdict shows that the block lasts.
    blocked.h.Frames(100);
    EXPECT_EQ(blocked.ship->CourseState(), MoveShip::Course::Blocked);
    EXPECT_FALSE(blocked.ship->AllowColor);
}

}  // namespace
}  // namespace sw
