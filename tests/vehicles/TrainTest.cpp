// The train: a locomotive with its wagons coupled behind it, held together by its controller.

#include <gtest/gtest.h>

#include "TrafficStage.h"
#include "engine/physics/HingeJoint.h"
#include "simulation/ResetPhysics.h"
#include "vehicles/TrainController.h"

namespace sw {
namespace {

using test::TrafficStage;

// Starts from the common vehicle figures and overrides them: the train stands at x = -12, three
// units further left than the default -9, and pulls with torque 700 instead of 500.
StageVehicle Train(int carriages) {
    StageVehicle v = test::Vehicle("train", -12);
    v.mass = 1000;
    v.torque = 700;
    v.carriages = carriages;
    v.carriageMass = 600;
    return v;
}

TEST(Train, TheLocomotiveHeadsItsWagonsCoupledOneBehindTheOther) {
    TrafficStage s(test::TrafficData({Train(2)}));
    auto* train = FindObjectOfType<TrainController>();
    ASSERT_TRUE(train);
    ASSERT_EQ(train->trainWagon.size(), 2u);
    ASSERT_TRUE(train->trainHead);
    EXPECT_EQ(train->trainHead.get(), s.Vehicle()->gameObject);
    EXPECT_FALSE(train->IsTrainStarted());
    // Each wagon hangs on the car in front of it, and stands behind it.
    GameObject* ahead = train->trainHead;
    // ahead starts as the locomotive and moves on to the wagon just checked, so with two wagons
    // the second must be coupled to the first and not to the locomotive.
    for (auto& w : train->trainWagon) {
        GameObject* wagon = w->gameObject;
        auto* coupling = wagon->GetComponent<HingeJoint>();
        ASSERT_TRUE(coupling);
        EXPECT_EQ(coupling->ConnectedBody(), ahead->GetComponent<Rigidbody>());
        EXPECT_LT(wagon->transform.Position().x, ahead->transform.Position().x - 3);
        ahead = wagon;
    }
}

TEST(Train, WaitsHeldStartsWithTheStartControlAndIsPutBackWhole) {
    TrafficStage s(test::TrafficData({Train(2)}));
    s.Build(test::TrussBridge());
    auto* train = FindObjectOfType<TrainController>();
    std::vector<Vec3> built;
    // The built poses are taken before Settle and Play, because they serve twice below by the same
    // index: as the mark each wagon must pass by more than 1 unit, and as the place it must return
    // to.
    for (auto& w : train->trainWagon) built.push_back(w->transform->Position());
    s.Settle();
    s.Play();
    s.Frames(5);
    for (auto& w : train->trainWagon) EXPECT_TRUE(TrafficStage::Body(w.get())->IsKinematic());

    s.StartControl()->Switch(true);
    s.Seconds(5);
    EXPECT_TRUE(train->IsTrainStarted());
    for (size_t i = 0; i < train->trainWagon.size(); ++i) {
        Component* w = train->trainWagon[i];
        EXPECT_FALSE(TrafficStage::Body(w)->IsKinematic());
        EXPECT_GT(w->transform->Position().x, built[i].x + 1) << "wagon " << i << " is pulled along";
    }

    // Off again: the locomotive and its wagons wait where they were built, held.
    s.StartControl()->Switch(false);
    // The put-back is given three frames, then each wagon must be within 0.001 of its built
    // position. Being kinematic alone would not do, since a wagon could be held where it stopped.
    s.Frames(3);
    EXPECT_FALSE(train->IsTrainStarted());
    for (size_t i = 0; i < train->trainWagon.size(); ++i) {
        Component* w = train->trainWagon[i];
        EXPECT_TRUE(TrafficStage::Body(w)->IsKinematic());
        EXPECT_LT(Vec3::Distance(w->transform->Position(), built[i]), 1e-3f);
    }
}

TEST(Train, CrossesAStrongBridgeAndFallsWithABareDeck) {
    {
        // The block destroys this stage before the second one is built, so the objects and run
        // result of the two runs do not mix.
        TrafficStage s(test::TrafficData({Train(1)}));
        s.Build(test::TrussBridge());
        s.Settle();
        s.Play();
        s.StartControl()->Switch(true);
        // The loop ends at the first result other than Running, or after 1500 frames. A train that
        // gets stuck leaves the result at Running and fails the check below instead of hanging the
        // test.
        for (int i = 0; i < 1500 && CurrentRunResult() == RunResult::Running; ++i) s.Frames(1);
        EXPECT_EQ(CurrentRunResult(), RunResult::Passed);
    }
    {
        TrafficStage s(test::TrafficData({Train(1)}));
        BridgePlan deck;
        // The same eight road pieces from x = -4 to 4 as in the truss, without its steel. Train
        // and steps are equal in both halves, so the different result comes from the bridge.
        for (int x = -4; x < 4; ++x) deck.beams.push_back({"road", {float(x), 0}, {float(x + 1), 0}});
        s.Build(deck);
        s.Settle();
        s.Play();
        s.StartControl()->Switch(true);
        for (int i = 0; i < 1500 && CurrentRunResult() == RunResult::Running; ++i) s.Frames(1);
        EXPECT_EQ(CurrentRunResult(), RunResult::Failed);
    }
}

}  // namespace
}  // namespace sw
