#include <gtest/gtest.h>

#include "TrafficStage.h"
#include "camera/Lerper2.h"
#include "camera/PerspectivePan.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progression/TotalScoreMap.h"

namespace sw {
namespace {

using test::TrafficData;
using test::TrafficStage;

struct CrossCase {
    const char* kind;
    float limitMultiplier;  // a tractor and its trailer weigh twice a car
};

class VehicleCrossing : public testing::TestWithParam<CrossCase> {};

// On real physics: the vehicle drives off, crosses the truss on its wheels, brakes at the finish
// and comes to rest near the stop marker; the finish sequence then opens the finish panel.
TEST_P(VehicleCrossing, DrivesAcrossAndStopsNearTheMarker) {
    const CrossCase& c = GetParam();
    StageData data = TrafficData({test::Vehicle(c.kind)});
    data.EDIT_MultiplierBeam = c.limitMultiplier;
    TrafficStage s(data);
    s.Build(test::TrussBridge());
    s.Settle();
    s.Play();
    s.StartControl()->Switch(true);
    NewPower* p = s.Vehicle();
    float lowest = 10, furthest = -100;
    double passedAt = -1;
    while (Time::time < 16 && passedAt < 0) {
        s.Frames(1);
        lowest = std::min(lowest, p->transform->Position().y);
        furthest = std::max(furthest, p->transform->Position().x);
        if (CurrentRunResult() == RunResult::Passed) passedAt = Time::time;
    }
    ASSERT_GT(passedAt, 0) << "reached x " << furthest;
    EXPECT_EQ(s.LogCount("Joint Hancur"), 0) << "the bridge held";
    EXPECT_GT(lowest, 0) << "it never dropped below the deck";
    EXPECT_TRUE(p->Finished);
    // 2.8 s after the brakes let go: the camera's finish flight, then the finish panel.
    while (Time::time < passedAt + 2.7) s.Frames(1);
    const Vec3 stop = p->transform->Position();
    EXPECT_NEAR(stop.x, 9, 1.5f) << "the stop marker is at x = 9";
    EXPECT_LT(p->CarConnect_Script->Speed, 0.1f) << "at rest";
    GameObject* finishPanel = GameObject::Find("D_CanvasDisp")->transform.GetChild(3)->gameObject;
    EXPECT_FALSE(finishPanel->ActiveSelf());
    // Then the camera flies back to the test view, and the panel opens once it is there.
    for (int i = 0; i < 250 && !finishPanel->ActiveSelf(); ++i) s.Frames(1);
    EXPECT_TRUE(p->Lerp->AtView(p->Lerp->target1));
    EXPECT_TRUE(p->Lerp->FinishDisp);
    EXPECT_FALSE(p->Pan->Enabled());
    EXPECT_TRUE(s.LogContains("StopEngineSound"));
    EXPECT_TRUE(finishPanel->ActiveSelf());
    EXPECT_EQ(s.LogCount("Shoot"), 1);
    auto* result = finishPanel->transform.Find("Leader&Score")->gameObject->GetComponent<TotalScoreMap>();
    EXPECT_EQ(result->RunCount(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 1);
    EXPECT_GE(PlayerPrefs::GetInt("1B"), 1) << "the stars are saved";
}

INSTANTIATE_TEST_SUITE_P(Kinds, VehicleCrossing,
                         testing::Values(CrossCase{"car", 1}, CrossCase{"truck", 1}, CrossCase{"tractor", 3}),
                         [](const testing::TestParamInfo<CrossCase>& i) { return std::string(i.param.kind); });

// The road deck carries wheels only: an upright vehicle stands on it, the same vehicle upside
// down (its body toward the deck) falls through.
class VehicleOnDeck : public testing::TestWithParam<bool> {};

TEST_P(VehicleOnDeck, OnlyTheWheelsTouchTheDeck) {
    const bool upsideDown = GetParam();
    TrafficStage s(TrafficData({test::Vehicle("car")}));
    s.Build(test::TrussBridge());
    s.Settle();
    s.Play();
    s.Frames(2);
    NewPower* p = s.Vehicle();
    const float deckTop = 0;  // flush with the node line
    const float height = upsideDown ? deckTop + 0.5f : deckTop + RideHeight("car") + 0.02f;
    p->transform->SetPositionAndRotation({-2.5f, height, 0}, Quat::Euler(0, 0, upsideDown ? 180 : 0));
    s.Frames(1);
    TrafficStage::Body(p)->SetKinematic(false);
    s.Seconds(2);
    const float y = p->transform->Position().y;
    if (upsideDown)
        EXPECT_LT(y, -1) << "the body passed through the deck";
    else
        EXPECT_GT(y, deckTop) << "the wheels stand on the deck";
}

INSTANTIATE_TEST_SUITE_P(Ways, VehicleOnDeck, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "UpsideDown" : "Upright"; });

}  // namespace
}  // namespace sw
