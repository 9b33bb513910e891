// Hydraulic rams on the real ram templates: the stroke programme with its timing, the reversed
// ram, breaks, and on the split-point stage the ship, HydroConnect and the weld of the split
// point that opens and closes with them.

#include <gtest/gtest.h>

#include <cmath>

#include "StageKit.h"
#include "engine/core/Log.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "shell/SingleBar.h"
#include "simulation/CheckerPoint.h"
#include "simulation/FollowHydro.h"
#include "simulation/HingeController.h"
#include "simulation/HydraulicComponent.h"
#include "simulation/HydroStart.h"
#include "simulation/NullFixed.h"
#include "stage/SnapControl.h"
#include "vehicles/MoveShip.h"
#include "vehicles/NewPower.h"

namespace sw {
namespace {

using test::StageHarness;

constexpr float kStep = 0.02f;

StageData RamStage() {
    StageData d = test::SmallStage();
    d.HydraulicMap = true;
    return d;
}

HydraulicComponent* RamOf(BridgeBeam* b) {
    return b->StartObj->GetComponent<HydraulicComponent>();
}

// Steps until `done` holds, at most `limit`; -1 when it never does.
template <class F>
int StepsUntil(test::Harness& h, F done, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
        h.Frames(1);
        if (done()) return i;
    }
    return -1;
}

TEST(HydraulicRam, ANormalRamExtendsToItsWorkingLengthAtItsSpeedAndReturnsOnTheShipsSignal) {
    StageHarness h(RamStage());
    h.DrawBeam("hydraulic", {-4, 0}, {-4, 2});  // standing on the anchor, its top free
    BridgeBeam* beam = h.LastBeam();
    HydraulicComponent* ram = RamOf(beam);
    ASSERT_TRUE(ram && ram->Spring);
    const float L = 2;
    EXPECT_FLOAT_EQ(ram->Spring->maxDistance, 0.99f * L);  // rigid at 99 % while building
    EXPECT_FLOAT_EQ(ram->Spring->minDistance, 0.99f * L);

    h.TestBridge();
    const float target = HydraulicComponent::NormalFactor(L) * L;
    EXPECT_NEAR(target, 2.44f, 0.01f);
    const int expected = static_cast<int>(std::ceil((target - 0.99f * L) / (ram->Increase * kStep)));
    int out = StepsUntil(h, [&] { return ram->stopplus; });
    EXPECT_NEAR(out, expected, 1);
    EXPECT_TRUE(ram->stopmid);
    EXPECT_NEAR(ram->Penambahan, (ram->Spring->maxDistance - 0.99f * L) / 2, 1e-4f);
    h.Frames(3);
    // The end node is where the spring says: a rod, not a soft spring.
    EXPECT_NEAR(ram->Spring->CurrentDistance(), ram->Spring->maxDistance, 0.01f);
    EXPECT_EQ(ram->Ship->CountStop, 1);
    EXPECT_FALSE(h.setup()->HydroConnect);

    // It holds its stroke until the ship has passed.
    const float held = ram->Spring->maxDistance;
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(ram->Spring->maxDistance, held);
    h.setup()->HdrStart->Back();
    int back = StepsUntil(h, [&] { return ram->stopmin; });
    EXPECT_NEAR(back, std::ceil((held - L) / (ram->Increase * kStep)), 1);
    EXPECT_LT(ram->Spring->maxDistance, L);
    EXPECT_GT(ram->Spring->maxDistance, L - ram->Increase * kStep - 1e-4f);
    EXPECT_EQ(ram->Ship->CountAllow, 1);
    EXPECT_TRUE(h.setup()->HydroConnect);  // the one ram is back

    h.BackToDraw();
    h.Frames(2);
    EXPECT_FLOAT_EQ(ram->Spring->maxDistance, 0.99f * L);
    EXPECT_EQ(ram->Penambahan, 0);
    EXPECT_FALSE(ram->stopplus || ram->stopmin || ram->stopmid);
    EXPECT_EQ(ram->Ship->CountStop, 0);
    EXPECT_EQ(ram->Ship->CountAllow, 0);
}

TEST(HydraulicRam, AReversedRamShortensAndLengthensBackPastItsDrawnLength) {
    StageHarness h(RamStage());
    h.DrawBeam("reversed-hydraulic", {-4, 0}, {-4, 2});
    HydraulicComponent* ram = RamOf(h.LastBeam());
    ASSERT_TRUE(ram && ram->IsReversed);
    const float L = 2;
    const float target = HydraulicComponent::ReversedFactor(L) * L;
    EXPECT_NEAR(target, 1.35f, 0.01f);
    h.TestBridge();
    int in = StepsUntil(h, [&] { return ram->stopplus; });
    EXPECT_NEAR(in, std::ceil((0.99f * L - target) / (ram->Increase * kStep)), 1);
    EXPECT_LE(ram->Spring->maxDistance, target);
    EXPECT_LT(ram->Penambahan, 0);
    h.Frames(3);
    EXPECT_NEAR(ram->Spring->CurrentDistance(), ram->Spring->maxDistance, 0.01f);
    h.setup()->HdrStart->Back();
    ASSERT_GT(StepsUntil(h, [&] { return ram->stopmin; }), 0);
    EXPECT_GT(ram->Spring->maxDistance, L);
}

TEST(HydraulicRam, RamsOfTwoLengthsMoveAtOneSpeedAndTheLongerFinishesLater) {
    StageHarness h(RamStage());
    h.DrawBeam("hydraulic", {-4, 0}, {-4, 1});
    HydraulicComponent* shortRam = RamOf(h.LastBeam());
    h.DrawBeam("hydraulic", {4, 0}, {4, 3});
    HydraulicComponent* longRam = RamOf(h.LastBeam());
    h.TestBridge();
    h.Frames(1);
    // A ram of length 1 starts at 0.99, already within 90 % of its target of 1.1.
    EXPECT_TRUE(shortRam->stopmid);
    EXPECT_FALSE(longRam->stopmid);
    EXPECT_NEAR(shortRam->Spring->maxDistance - 0.99f, longRam->Spring->maxDistance - 0.99f * 3, 1e-5f);
    int shortDone = StepsUntil(h, [&] { return shortRam->stopplus; });
    int longDone = StepsUntil(h, [&] { return longRam->stopplus; });
    EXPECT_GT(shortDone, 0);
    EXPECT_GT(longDone, 0);  // counted from where the short one finished
    EXPECT_EQ(shortRam->Ship->CountStop, 2);
}

TEST(HydraulicRam, ARamThatBreaksInItsFirstStrokeIsNeverCountedAndStopsWhereItIs) {
    StageData d = RamStage();
    d.MaxPowerHydro = 1;  // far below what moving its top node takes
    StageHarness h(d);
    h.DrawBeam("hydraulic", {-4, 0}, {-4, 2});
    HydraulicComponent* ram = RamOf(h.LastBeam());
    h.TestBridge();
    h.Seconds(2);
    EXPECT_EQ(h.LogCount("Joint Hancur, force: "), 1);
    EXPECT_TRUE(ram->IsBroken);
    EXPECT_FALSE(ram->stopplus);
    EXPECT_FALSE(ram->CekPlus);
    EXPECT_EQ(ram->Ship->CountStop, 0);
    EXPECT_FALSE(ram->Spring);
}

TEST(HydraulicRam, LeavingMidStrokeStartsTheNextRunFromTheBuildingLength) {
    StageHarness h(RamStage());
    h.DrawBeam("hydraulic", {-4, 0}, {-4, 2});
    HydraulicComponent* ram = RamOf(h.LastBeam());
    h.TestBridge();
    h.Frames(10);
    ASSERT_GT(ram->Penambahan, 0);
    h.BackToDraw();
    h.Frames(1);
    EXPECT_EQ(ram->Penambahan, 0);
    EXPECT_FLOAT_EQ(ram->Spring->maxDistance, 0.99f * 2);
    h.TestBridge();
    h.Frames(1);
    EXPECT_NEAR(ram->Spring->maxDistance, 0.99f * 2 + ram->Increase * kStep, 1e-5f);
    EXPECT_NEAR(ram->Penambahan, ram->Increase * kStep / 2, 1e-6f);
}

TEST(HydraulicRam, TheSlidingPartsFollowTheStroke) {
    StageHarness h(RamStage());
    h.DrawBeam("hydraulic", {-4, 0}, {-4, 2});
    BridgeBeam* beam = h.LastBeam();
    HydraulicComponent* ram = RamOf(beam);
    h.TestBridge();
    h.Frames(20);
    GameObject* tube = beam->transform->Find("Beam/Pistons/Tube")->gameObject;
    GameObject* rod = beam->transform->Find("Beam/Pistons/Rod")->gameObject;
    EXPECT_TRUE(tube->ActiveSelf());
    EXPECT_NEAR(tube->transform.LocalPosition().y, 0.25f * ram->Penambahan, 1e-4f);
    EXPECT_NEAR(rod->transform.LocalPosition().y, -0.25f * ram->Penambahan, 1e-4f);
    // The tube's far end stays on the start node: the holder scales the parts to the ram.
    Vec3 startNode = beam->StartObj->transform.Position();
    Transform* shape = tube->transform.GetChild(0);
    Vec3 tubeEnd = shape->TransformPoint({0, 0.5f, 0});
    EXPECT_LT(Vec3::Distance(tubeEnd, startNode), 0.05f);
    h.BackToDraw();
    h.Frames(1);
    EXPECT_FALSE(tube->ActiveSelf());
}

TEST(HydraulicRam, AnAnchoredRamEndWhoseHingeBrokeGetsItsHingeBackNotASecondSpring) {
    StageHarness h(RamStage());
    h.DrawBeam("hydraulic", {-4, 0}, {-4, 2});
    BridgeBeam* beam = h.LastBeam();
    GameObject* start = beam->StartObj;  // on the anchor, carrying the spring
    Rigidbody* anchorBody = beam->CheckObj2->GetComponent<CheckerPoint>()->TargetSnap;
    ASSERT_TRUE(anchorBody);
    h.TestBridge();
    h.Frames(1);
    start->GetComponent<HingeJoint>()->SetBreakLimits(1);  // as an overload would
    h.Frames(5);
    ASSERT_TRUE(start->GetComponent<HingeController>()->Broken);
    h.BackToDraw();
    h.Frames(1);
    ASSERT_EQ(start->GetComponents<HingeJoint>().size(), 1u);
    EXPECT_EQ(start->GetComponent<HingeJoint>()->ConnectedBody(), anchorBody);
    EXPECT_EQ(start->GetComponents<SpringJoint>().size(), 1u);
    EXPECT_EQ(RamOf(beam)->Spring.get(), start->GetComponent<SpringJoint>());
    // And the next run strokes as before.
    h.TestBridge();
    EXPECT_GT(StepsUntil(h, [&] { return RamOf(beam)->stopplus; }), 0);
}

// The split-point stage: reversed rams on two towers lift the two leaves apart at the middle
// node for the ship, and let them down again.
struct SplitStage {
    StageData data;
    std::unique_ptr<StageHarness> h;
    SnapControl* middle = nullptr;
    MoveShip* ship = nullptr;
    NewPower* car = nullptr;

    SplitStage() {
        std::string error;
        auto d = LoadStage(std::string(SPANWRIGHT_SOURCE_DIR) + "/tests/data/stages/split-point.json", error);
        EXPECT_TRUE(d) << error;
        data = *d;
        h = std::make_unique<StageHarness>(data);
        h->Build(data.hintBridge);
        for (SnapControl* n : FindObjectsOfType<SnapControl>(true))
            if (Vec3::Distance(n->transform->Position(), {0, 0, 0}) < 0.01f) middle = n;
        ship = FindObjectOfType<MoveShip>();
        car = FindObjectOfType<NewPower>();
    }
    bool Welded() const {
        for (auto* weld : middle->Kanan->GetComponents<FixedJoint>())
            if (weld->ConnectedBody() == middle->Kiri->GetComponent<Rigidbody>()) return true;
        return false;
    }
    void Start() {
        h->Seconds(1.5f);  // the vehicles find their start control
        h->TestBridge();
        h->Frames(1);
        GameObject::Find("2N_RealButton2")
            ->transform.GetChild(3)
            ->gameObject->GetComponent<SingleBar>()
            ->Switch(true);
    }
};

TEST(SplitPointStage, OpensWithTheRunWeldsAgainOnceEveryRamIsBackAndTheVehiclesWaitForIt) {
    SplitStage s;
    ASSERT_TRUE(s.middle && s.ship && s.car);
    EXPECT_TRUE(s.middle->RedOn);
    const Vec3 moored = s.ship->transform->Position();
    s.Start();
    s.h->Frames(1);
    EXPECT_FALSE(s.Welded());  // the split point lets go as the run starts
    s.h->Frames(1);
    EXPECT_EQ(s.middle->Kanan->GetComponent<Rigidbody>()->Host(), nullptr);
    // Every other node of the bridge is one pin: its halves ride on one body.
    int riding = 0;
    for (SnapControl* n : FindObjectsOfType<SnapControl>())
        if (n != s.middle && n->JumlahKananConnect + n->JumlahKiriConnect > 0) {
            EXPECT_EQ(n->Kanan->GetComponent<Rigidbody>()->Host(), n->Kiri->GetComponent<Rigidbody>());
            ++riding;
        }
    EXPECT_GT(riding, 0);
    auto rams = FindObjectsOfType<HydraulicComponent>();
    ASSERT_EQ(rams.size(), 2u);

    // While the rams open the bridge the ship and the car wait.
    s.h->Seconds(0.5f);
    EXPECT_FALSE(rams[0]->stopplus);
    EXPECT_EQ(s.ship->transform->Position(), moored);
    EXPECT_TRUE(s.car->GetComponent<Rigidbody>()->IsKinematic());
    Vec3 left = s.middle->Kiri->transform.Position(), right = s.middle->Kanan->transform.Position();
    EXPECT_GT(Vec3::Distance(left, right), 0.1f);  // the halves rise apart

    // Every ram open: the ship sails through and at its end sends the rams back.
    ASSERT_GT(StepsUntil(*s.h, [&] { return rams[0]->stopplus && rams[1]->stopplus; }), 0);
    s.h->Frames(2);
    EXPECT_NE(s.ship->transform->Position().z, moored.z);
    ASSERT_GT(StepsUntil(*s.h, [&] { return s.ship->CourseState() == MoveShip::Course::Passed; }), 0);
    EXPECT_TRUE(s.h->setup()->HdrStart->Reversehydro);
    EXPECT_FALSE(s.h->setup()->HydroConnect);
    EXPECT_FALSE(s.ship->AllowColor);

    // Every ram back: the weld returns and only then may the car go.
    ASSERT_GT(StepsUntil(*s.h, [&] { return s.h->setup()->HydroConnect; }), 0);
    EXPECT_TRUE(rams[0]->stopmin && rams[1]->stopmin);
    s.h->Frames(1);
    EXPECT_TRUE(s.Welded());
    EXPECT_EQ(s.middle->Kanan->GetComponent<Rigidbody>()->Host(), s.middle->Kiri->GetComponent<Rigidbody>());
    EXPECT_LT(Vec3::Distance(s.middle->Kiri->transform.Position(), s.middle->Kanan->transform.Position()),
              0.05f);
    EXPECT_TRUE(s.ship->AllowColor);
    s.h->Frames(2);
    EXPECT_FALSE(s.car->GetComponent<Rigidbody>()->IsKinematic());

    // Back to building: the split point is split again, ready for the next run.
    s.h->BackToDraw();
    s.h->Frames(2);
    EXPECT_FALSE(s.h->setup()->HydroConnect);
    EXPECT_FALSE(s.Welded());
    EXPECT_EQ(s.ship->transform->Position(), moored);
}

TEST(SplitPointStage, AfterARunEveryBodyIsBackAtItsBuildingPoseAndTheNextRunGoesAsTheFirst) {
    SplitStage s;
    s.h->Frames(1);
    struct Pose {
        Transform* t;
        Vec3 at;
        Quat turn;
    };
    std::vector<Pose> building;
    for (Rigidbody* rb : FindObjectsOfType<Rigidbody>())
        building.push_back({rb->transform, rb->transform->Position(), rb->transform->Rotation()});
    auto runUntilTheCarIsOff = [&] {
        s.Start();
        EXPECT_GT(StepsUntil(*s.h, [&] { return s.h->setup()->HydroConnect; }), 0);
        s.h->Seconds(2);
        return s.car->transform->Position();
    };
    const Vec3 first = runUntilTheCarIsOff();
    s.h->BackToDraw();
    s.h->Seconds(1.5f);  // past the second restore of the node halves' rotation
    for (const Pose& p : building) {
        SCOPED_TRACE(p.t->gameObject->name + " at " + std::to_string(p.at.x) + ", " + std::to_string(p.at.y));
        EXPECT_NEAR(Vec3::Distance(p.t->Position(), p.at), 0, 1e-4f);
        // A node half may still turn on its pin after the restore, damped; a pin's turn is
        // nothing a beam feels.
        EXPECT_NEAR(Quat::Angle(p.t->Rotation(), p.turn), 0, 2.0f);
    }
    // A second run comes close to the first, not bit for bit.
    EXPECT_NEAR(Vec3::Distance(runUntilTheCarIsOff(), first), 0, 0.05f) << "the same run again";
}

TEST(SplitPointStage, ARamThatNeverComesBackKeepsTheHalvesApart) {
    SplitStage s;
    s.Start();
    auto rams = FindObjectsOfType<HydraulicComponent>();
    ASSERT_GT(StepsUntil(*s.h, [&] { return s.ship->CourseState() == MoveShip::Course::Passed; }), 0);
    // One ram breaks on its way back: the other coming back must not weld the halves where
    // they happen to be.
    rams[1]->Spring->SetBreakLimits(1);
    ASSERT_GT(StepsUntil(*s.h, [&] { return rams[0]->stopmin; }), 0);
    EXPECT_TRUE(rams[1]->IsBroken);
    s.h->Seconds(1);
    EXPECT_FALSE(s.h->setup()->HydroConnect);
    EXPECT_FALSE(s.Welded());
}

}  // namespace
}  // namespace sw
