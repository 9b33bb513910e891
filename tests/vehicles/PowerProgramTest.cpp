/*
 * Checks the run supervisor of a vehicle inside a full traffic stage: its delayed look-up of scene
 * objects, the put-back to the creation pose, the departure check and the start control that
 * triggers it. A run goes through Settle, Play and then the start control, and switching that
 * control off again puts the vehicle back. The tests read the outcome from the body's kinematic
 * flag, the ignition flag and the platform's visibility, which change together on departure.
 */
#include <gtest/gtest.h>

#include "TrafficStage.h"
#include "engine/input/Input.h"
#include "presentation/AudioSemiLoop.h"
#include "simulation/HydroStart.h"
#include "vehicles/Adjust_Vehicle.h"
#include "vehicles/MoveShip.h"
#include "vehicles/Truck_Control.h"

namespace sw {
namespace {

using test::TrafficData;
using test::TrafficStage;

// Goes through the engine's whole object list, because the tests also ask for the platform while
// it is switched off. The result is null if no object bears the name.
GameObject* Platform() {
    for (GameObject* go : Engine::Current()->Objects())
        if (go->name == "LandasanMobil") return go;
    return nullptr;
}

// The two loops bracket the look-up: nothing at 1.2 s, everything by 1.3 s. Before that the
// pointers checked below must not be relied on.
TEST(PowerLookUp, NothingIsFoundBeforeOneAndAQuarterSeconds) {
    TrafficStage s(TrafficData({test::Vehicle("car")}));
    while (Time::time < 1.2) s.Frames(1);
    EXPECT_FALSE(s.Vehicle()->FoundInterface());
    while (Time::time < 1.3) s.Frames(1);
    NewPower* p = s.Vehicle();
    ASSERT_TRUE(p->FoundInterface());
    EXPECT_TRUE(p->TargetDistance);
    EXPECT_TRUE(p->Ship);
    EXPECT_TRUE(p->Setup);
    EXPECT_TRUE(p->Pan);
    EXPECT_TRUE(p->Lerp);
    EXPECT_TRUE(p->Failed);
    EXPECT_TRUE(p->ButtonInPlay1);
    EXPECT_TRUE(p->CanvasTarget);
    EXPECT_TRUE(p->scoreManager);
    EXPECT_TRUE(p->_landasanVehicle);
    // The distance is measured to the marker, so 18 puts the vehicle near x = -9.
    EXPECT_NEAR(p->Distance, 18, 0.1f) << "from the stop marker at x = 9";
}

// Whatever the scene gave the bodies, the first step after the look-up freezes the vehicle and
// its trailer at their creation poses and shows the platform; the trailer is frozen once more
// 0.25 s later.
TEST(PowerPutBack, StageBeginsParkedAtTheCreationPose) {
    TrafficStage s(TrafficData({test::Vehicle("tractor")}));
    NewPower* p = s.Vehicle();
    auto* trailer = FindObjectOfType<Truck_Control>();
    ASSERT_TRUE(trailer);
    const Vec3 home = p->transform->Position();
    const Vec3 trailerHome = trailer->transform->Position();
    EXPECT_EQ(home, p->originalPosition);
    Rigidbody* rb = TrafficStage::Body(p);
    Rigidbody* trailerRb = TrafficStage::Body(trailer);
    while (Time::time < 1.0) s.Frames(1);
    // Still before the look-up, both bodies are freed and shifted by (3, 2), so the checks below
    // can pass only if the put-back really moves them home.
    rb->SetKinematic(false);
    trailerRb->SetKinematic(false);
    p->transform->SetPosition(home + Vec3{3, 2, 0});
    trailer->transform->SetPosition(trailerHome + Vec3{3, 2, 0});
    while (!p->FoundInterface()) s.Frames(1);
    // Found shown (as the look-up needs it), hidden before the first step after it.
    Platform()->SetActive(false);
    // One frame has to be enough for the freeze, both poses, the platform and one log line of each
    // kind.
    s.Frames(1);
    EXPECT_TRUE(rb->IsKinematic());
    EXPECT_TRUE(trailerRb->IsKinematic());
    EXPECT_NEAR(Vec3::Distance(p->transform->Position(), home), 0, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(trailer->transform->Position(), trailerHome), 0, 1e-4f);
    EXPECT_TRUE(Platform()->ActiveSelf());
    EXPECT_EQ(s.LogCount("CekReset"), 1);
    EXPECT_EQ(s.LogCount("reset trailer Pos"), 1);
    // Freed by hand after the first put-back, so only the second, delayed freeze can make it
    // kinematic again; 0.3 s leaves a small margin over the 0.25 s delay.
    trailerRb->SetKinematic(false);
    s.Seconds(0.3f);
    EXPECT_TRUE(trailerRb->IsKinematic()) << "frozen again 0.25 s after the put-back";
    EXPECT_EQ(s.LogCount("CekReset"), 1) << "once per switch-off";
}

// The departure check: HydraulicMap of the stage, and the ship's TanpaHydroBeam and AllowColor.
struct DepartCase {
    const char* name;
    bool hydraulic, tanpa, allow;
    bool departs;
};

class PowerDeparture : public testing::TestWithParam<DepartCase> {};

TEST_P(PowerDeparture, VehicleLeavesOnlyWhenTheStageAllows) {
    const DepartCase& c = GetParam();
    TrafficStage s(TrafficData({test::Vehicle("car")}));
    s.Settle();
    auto* ship = FindObjectOfType<MoveShip>();
    ship->SetEnabled(false);  // its flags stay as set
    s.Play();
    s.Frames(1);
    // The flags are written after the run has begun and before the start control goes on, so the
    // first departure check already sees the values of the case.
    s.setup()->HdrStart->HydraulicMap = c.hydraulic;
    ship->TanpaHydroBeam = c.tanpa;
    ship->AllowColor = c.allow;
    s.StartControl()->Switch(true);
    s.Frames(2);
    NewPower* p = s.Vehicle();
    // Departure shows in three places at once: the body is freed, the ignition is on and the
    // platform is hidden. A vehicle that has to wait shows none of them.
    EXPECT_EQ(!TrafficStage::Body(p)->IsKinematic(), c.departs);
    EXPECT_EQ(p->CarConnect_Script->IgnitionEngine, c.departs);
    EXPECT_EQ(!Platform()->ActiveSelf(), c.departs);
    if (!c.departs) {
        // It leaves in the step in which the ship allows it.
        ship->AllowColor = true;
        // The start control is not touched again, so a waiting vehicle must repeat the check by
        // itself while the control stays on.
        s.Frames(1);
        EXPECT_TRUE(p->CarConnect_Script->IgnitionEngine);
    }
}

// The rule behind the table: a vehicle leaves if AllowColor is set, or if the stage is neither
// hydraulic nor marked by TanpaHydroBeam. RamsNotBackWait, for example, is hydraulic without
// permission and so waits.
INSTANTIATE_TEST_SUITE_P(Stages, PowerDeparture,
                         testing::Values(DepartCase{"Ordinary", false, false, false, true},
                                         DepartCase{"ShipPassageWaits", false, true, false, false},
                                         DepartCase{"ShipPassedGoes", false, true, true, true},
                                         DepartCase{"RamsNotBackWait", true, false, false, false},
                                         DepartCase{"RamsBackGo", true, false, true, true},
                                         DepartCase{"HydraulicPassageWaits", true, true, false, false}),
                         [](const testing::TestParamInfo<DepartCase>& i) { return std::string(i.param.name); });

TEST(PowerPutBack, SwitchingOffMidRunPutsBackOnceAndRestartsTheLaunchHold) {
    TrafficStage s(TrafficData({test::Vehicle("car")}));
    s.Settle();
    s.Play();
    NewPower* p = s.Vehicle();
    const Vec3 home = p->originalPosition;
    s.StartControl()->Switch(true);
    // Two seconds outlast the launch hold, so the vehicle is well away from home before it is
    // switched off.
    s.Seconds(2.0f);
    EXPECT_GT(p->transform->Position().x, home.x + 0.5f) << "it drove off";
    s.StartControl()->Switch(false);
    s.Frames(1);
    EXPECT_TRUE(TrafficStage::Body(p)->IsKinematic());
    EXPECT_NEAR(Vec3::Distance(p->transform->Position(), home), 0, 1e-3f);
    EXPECT_FALSE(p->CarConnect_Script->IgnitionEngine);
    // This flag has to be set again, or the next switch-on would not go through the launch a
    // second time.
    EXPECT_TRUE(p->SingleUpdate_StartVehicle);
    // Five further frames show that the vehicle stays parked and does not creep off after the
    // put-back.
    s.Frames(5);
    EXPECT_NEAR(Vec3::Distance(p->transform->Position(), home), 0, 1e-3f);

    s.StartControl()->Switch(true);
    // The body is free again but gets no power yet: the programme starts over and does not resume
    // where it was cut off.
    s.Frames(2);
    EXPECT_FLOAT_EQ(p->CarConnect_Script->InputPower, 0) << "the programme begins again with its hold";
    EXPECT_FALSE(TrafficStage::Body(p)->IsKinematic());
}

TEST(PowerPutBack, FinishedVehicleIsNotFreedAgain) {
    TrafficStage s(TrafficData({test::Vehicle("car")}));
    s.Settle();
    s.Play();
    NewPower* p = s.Vehicle();
    // Set before the switch-on, so the supervisor meets an already finished vehicle on its first
    // active step and must skip the launch.
    p->Finished = true;
    s.StartControl()->Switch(true);
    s.Frames(3);
    EXPECT_TRUE(TrafficStage::Body(p)->IsKinematic());
    EXPECT_FALSE(p->CarConnect_Script->IgnitionEngine);
    EXPECT_TRUE(p->CarConnect_Script->_PauseBrake_Update) << "straight to finish braking";
}

TEST(PowerLookUp, EngineSoundFollowsTheLastVehicleAndCollectsTheKinds) {
    TrafficStage s(TrafficData({test::Vehicle("car", -9), test::Vehicle("truck", -14)}));
    s.Settle();
    auto* sound = GameObject::Find("AudioSemi")->GetComponent<AudioSemiLoop>();
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->Car_VH);
    EXPECT_TRUE(sound->Truch_VH);
    EXPECT_FALSE(sound->HeadTruck_VH);
    ASSERT_TRUE(sound->EngineControl);
    // With several vehicles the sound is tied to the last one in the list, here the truck, while
    // the kind flags add up over both.
    EXPECT_EQ(sound->EngineControl.get(), s.Vehicles().back()->CarConnect_Script.get());
    EXPECT_EQ(sound->FromStartVehicle.get(), s.StartControl()) << "the start control is on \"SC_StartChild\"";
}

// The start control: on only while a test runs.
TEST(StartControl, PressWhileBuildingLastsOneFrame) {
    TrafficStage s(TrafficData({test::Vehicle("car")}));
    SingleBar* bar = s.StartControl();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->StartVehicle);
    // The press takes effect in the first frame, and the second frame withdraws it because no run
    // is on.
    bar->Call();
    s.Frames(1);
    EXPECT_TRUE(bar->Active);
    EXPECT_FLOAT_EQ(bar->Check, 0);
    s.Frames(1);
    EXPECT_FALSE(bar->Active);
}

TEST(StartControl, SpaceTogglesItDuringTheRun) {
    TrafficStage s(TrafficData({test::Vehicle("car")}));
    SingleBar* bar = s.StartControl();
    // The key is held for one frame and released for the next, so every call counts as one new
    // press and costs two frames.
    auto press = [&] {
        Input::FeedKey(KeyCode::Space, true);
        s.Frames(1);
        Input::FeedKey(KeyCode::Space, false);
        s.Frames(1);
    };
    press();
    EXPECT_FALSE(bar->Active) << "not while building";
    s.Play();
    s.Frames(1);
    press();
    EXPECT_TRUE(bar->Active);
    press();
    EXPECT_FALSE(bar->Active);
    // Written from code, it stays.
    bar->Active = true;
    // No key is pressed in these frames, so a control that recomputed its state each frame would
    // lose the value here.
    s.Frames(3);
    EXPECT_TRUE(bar->Active);
    s.BackToDraw();
    s.Frames(2);
    EXPECT_FALSE(bar->Active) << "off as soon as the run ends";
}

}  // namespace
}  // namespace sw
