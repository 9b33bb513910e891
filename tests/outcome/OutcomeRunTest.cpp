#include <gtest/gtest.h>

#include "../vehicles/TrafficStage.h"
#include "engine/ui/CanvasGroup.h"

namespace sw {
namespace {

using test::TrafficData;
using test::TrafficStage;

GameObject* FailurePanel() { return GameObject::Find("D_CanvasDisp")->transform.GetChild(1)->gameObject; }

// Runs until the run has an outcome (or `limit` seconds of the run have passed).
RunResult RunUntilOutcome(TrafficStage& s, float limit) {
    const double end = Time::time + limit;
    while (Time::time < end && CurrentRunResult() == RunResult::Running) s.Frames(1);
    return CurrentRunResult();
}

// With no bridge the car drives into the gap: each fall of the front vehicle advances the hint
// reminder 1, 2, 1; the failure panel opens 1.5 s later unless the player went back to building.
TEST(OutcomeFall, FrontVehicleFallingFailsTheRun) {
    TrafficStage s(TrafficData({test::Vehicle("car")}));
    s.Settle();
    NewPower* p = s.Vehicle();
    auto* inRun = GameObject::Find("1N_CanvasButton2")->GetComponent<CanvasGroup>();
    const int expected[3] = {1, 2, 1};
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        s.Play();
        s.StartControl()->Switch(true);
        ASSERT_EQ(RunUntilOutcome(s, 8), RunResult::Failed);
        EXPECT_TRUE(TrafficStage::Body(p)->IsKinematic()) << "it stays where it fell";
        EXPECT_EQ(s.setup()->HintRemindInt, expected[run]);
        EXPECT_TRUE(p->ButtonInPlay1->ActiveSelf());
        EXPECT_FLOAT_EQ(inRun->alpha, 0.5f);
        if (run == 0) {
            // Back to building within 1.5 s: the panel stays hidden.
            s.Seconds(1.0f);
            s.BackToDraw();
            s.Seconds(1.0f);
            EXPECT_FALSE(FailurePanel()->ActiveSelf());
        } else {
            s.Seconds(1.4f);
            EXPECT_FALSE(FailurePanel()->ActiveSelf());
            s.Seconds(0.2f);
            EXPECT_TRUE(FailurePanel()->ActiveSelf());
            s.BackToDraw();
        }
        // The start control reads off from the frame after, the put-back follows in the next step.
        s.Frames(3);
        EXPECT_EQ(CurrentRunResult(), RunResult::Running) << "putting the vehicles back starts a new run";
        EXPECT_NEAR(Vec3::Distance(p->transform->Position(), p->originalPosition), 0, 1e-3f);
        // The panels' own buttons close what the run opened.
        p->ButtonInPlay1->SetActive(false);
        FailurePanel()->SetActive(false);
    }
}

TEST(OutcomeFall, OtherVehiclesDoNotCountForTheHint) {
    StageVehicle back = test::Vehicle("truck", -14);
    back.front = false;
    TrafficStage s(TrafficData({test::Vehicle("car"), back}));
    s.Settle();
    s.Play();
    NewPower* second = s.Vehicles()[1];
    ASSERT_FALSE(second->Front);
    second->EnterFall();
    EXPECT_EQ(s.setup()->HintRemindInt, 0);
    EXPECT_EQ(CurrentRunResult(), RunResult::Failed);
}

// A vehicle entering the finish volume: only one that may finish starts its stop.
class OutcomeFinish : public testing::TestWithParam<bool> {};

TEST_P(OutcomeFinish, OnlyAVehicleThatMayFinishStops) {
    const bool canFinish = GetParam();
    StageVehicle v = test::Vehicle("car");
    v.canFinish = canFinish;
    TrafficStage s(TrafficData({v}));
    s.Settle();
    s.Play();
    s.Frames(1);
    NewPower* p = s.Vehicle();
    auto* inRun = GameObject::Find("1N_CanvasButton2")->GetComponent<CanvasGroup>();
    const float shown = inRun->alpha;
    // Carried through the volume, still frozen.
    for (float x = 5; x <= 9; x += 0.25f) {
        p->transform->SetPosition({x, p->originalPosition.y, 0});
        s.Frames(1);
    }
    EXPECT_EQ(p->Finished, canFinish);
    EXPECT_EQ(p->ButtonInPlay1->ActiveSelf(), canFinish);
    EXPECT_FLOAT_EQ(inRun->alpha, canFinish ? 0.5f : shown);
    EXPECT_EQ(CurrentRunResult(), RunResult::Running) << "passed only once it has braked";
}

INSTANTIATE_TEST_SUITE_P(MayFinish, OutcomeFinish, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Yes" : "No"; });

TEST(OutcomeFinish, SecondEntryIsIgnoredAndOffFinishClearsIt) {
    TrafficStage s(TrafficData({test::Vehicle("car")}));
    s.Settle();
    NewPower* p = s.Vehicle();
    p->EnterFinish();
    p->ButtonInPlay1->SetActive(false);
    p->EnterFinish();
    EXPECT_FALSE(p->ButtonInPlay1->ActiveSelf()) << "a second entry while finished does nothing";
    p->OffFinish();
    EXPECT_FALSE(p->Finished);
    p->EnterFinish();
    EXPECT_TRUE(p->ButtonInPlay1->ActiveSelf());
    p->OffFinish2();
    EXPECT_FALSE(p->Finished);
    EXPECT_TRUE(p->ButtonInPlay1->ActiveSelf()) << "the second form leaves the button";
}

TEST(OutcomeResult, FirstOutcomeOfTheRunCounts) {
    StageVehicle back = test::Vehicle("truck", -14);
    back.front = false;
    TrafficStage s(TrafficData({test::Vehicle("car"), back}));
    EXPECT_EQ(VehicleCount(), 2);
    s.Settle();
    s.Play();
    s.StartControl()->Switch(true);
    s.Frames(1);
    auto all = s.Vehicles();
    all[0]->Finished = true;
    all[0]->StartDelay_Finished();
    s.Frames(2);
    all[1]->EnterFall();
    EXPECT_EQ(CurrentRunResult(), RunResult::Passed);
    s.StartControl()->Switch(false);
    s.Frames(1);
    EXPECT_EQ(CurrentRunResult(), RunResult::Running);
    all[1]->EnterFall();
    EXPECT_EQ(CurrentRunResult(), RunResult::Failed);
}

TEST(OutcomeResult, FinishDelayedWithoutTheFinishFlagIsNoPass) {
    TrafficStage s(TrafficData({test::Vehicle("car")}));
    s.Settle();
    s.Vehicle()->StartDelay_Finished();
    EXPECT_EQ(CurrentRunResult(), RunResult::Running);
}

}  // namespace
}  // namespace sw
