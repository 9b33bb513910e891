// Cables on the real cable template: the spring joint between the end nodes carries tension
// only, breaks at the cable limit through the end hinges, and the drawn rope follows the end
// nodes and shows the tension.

#include <gtest/gtest.h>

#include "StageKit.h"
#include "engine/core/Log.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "shell/SingleBar.h"
#include "simulation/CabelComponentChild.h"
#include "simulation/CableComponent.h"
#include "simulation/CheckerPoint.h"
#include "simulation/ForceCable.h"
#include "simulation/HingeController.h"
#include "stage/OnLineDisabled.h"

namespace sw {
namespace {

using test::StageHarness;

constexpr const char* kCableBreakLine = "Joint Hancur, force: ";

// The small test stage with two more anchors: one above the first deck node and one below it,
// so a cable can hold a hinged deck end up or hang loose under it.
StageData CableStage() {
    StageData d = test::SmallStage();
    d.CableMap = true;
    d.ColorMultiCable = 0.02f;
    d.anchors.push_back({-3, 2});
    d.anchors.push_back({-2, -2});
    d.buildAreas = {{{-6.5f, -2.5f}, {6.5f, 4.5f}}};
    return d;
}

struct CableRun {
    StageHarness h;
    BridgeBeam* deck = nullptr;
    BridgeBeam* cable = nullptr;

    // A road deck hinged on the left anchor with its free end on the node (-3, 0), and a cable
    // from `anchor` to that node.
    CableRun(const StageData& d, Vec2 anchor) : h(d) {
        h.DrawBeam("road", {-4, 0}, {-3, 0});
        deck = h.LastBeam();
        h.DrawBeam("cable", anchor, {-3, 0});
        cable = h.LastBeam();
    }
    SpringJoint* Spring() const { return cable->StartObj->GetComponent<SpringJoint>(); }
    float DeckEndY() const { return deck->EndObj->transform.Position().y; }
    void Run(float seconds) {
        h.TestBridge();
        h.Seconds(seconds);
    }
};

// The stage's stress-colour toggle switched on, as its button does.
void StressColoursOn() {
    for (SingleBar* b : FindObjectsOfType<SingleBar>())
        if (b->isColorForce) b->Switch(true);
}

TEST(Cable, TheTemplateHangsTheCableOnASpringBetweenItsEndNodesAt99PercentOfItsLength) {
    CableRun c(CableStage(), {-3, 2});
    ASSERT_TRUE(c.cable && c.cable->CableBeam);
    SpringJoint* spring = c.Spring();
    ASSERT_TRUE(spring);
    EXPECT_EQ(spring->ConnectedBody(), c.cable->EndObj->GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(c.cable->Length, 2);
    EXPECT_FLOAT_EQ(spring->maxDistance, 2 * 0.99f);
    EXPECT_EQ(spring->minDistance, 0);
    // Its end hinges break at the cable limit.
    c.Run(0.1f);
    EXPECT_EQ(c.cable->EndObj->GetComponent<HingeJoint>()->breakForce, c.h.setup()->MaxPowerCable);
}

TEST(Cable, ATautCableCarriesTheLoadAndShowsItASlackOneCarriesNothing) {
    {
        SCOPED_TRACE("taut: the cable from above holds the deck end up");
        CableRun c(CableStage(), {-3, 2});
        StressColoursOn();
        c.Run(2);
        EXPECT_GT(c.DeckEndY(), -0.1f);
        float tension = c.Spring()->CurrentForce().Magnitude();
        EXPECT_GT(tension, 100);  // the free node halves and half the deck hang on it
        auto* force = c.cable->GetComponent<ForceCable>();
        EXPECT_NEAR(force->EndForce, tension * 0.02f, tension * 0.02f * 0.2f);
        auto* rope =
            c.cable->transform->Find("Rope/LineObj1")->gameObject->GetComponent<CabelComponentChild>();
        ASSERT_TRUE(rope->Built());
        EXPECT_GT(rope->ForceCableFloat, 0);
        EXPECT_EQ(rope->cableMaterial->color, CableRope::TensionColor(rope->ForceCableFloat));
        EXPECT_LT(rope->cableMaterial->color.g, 1);
    }
    {
        SCOPED_TRACE("slack: the cable to the anchor below lets the deck end swing down");
        CableRun c(CableStage(), {-2, -2});
        StressColoursOn();
        c.Run(2);
        EXPECT_LT(c.DeckEndY(), -0.5f);
        EXPECT_LT(c.Spring()->CurrentForce().Magnitude(), 1);
        // Its end hinge holds no more than the cable's own end node.
        const float ownWeight = c.cable->EndObj->GetComponent<Rigidbody>()->Mass() * 9.81f;
        EXPECT_LT(c.cable->GetComponent<ForceCable>()->EndForce, 1.2f * ownWeight * 0.02f);
        EXPECT_EQ(c.h.LogCount(kCableBreakLine), 0);
    }
}

TEST(Cable, ACableOverItsLimitBreaksOnceAndItsRopeGoesWithIt) {
    StageData d = CableStage();
    d.MaxPowerCable = 60;  // below the weight it holds
    CableRun c(d, {-3, 2});
    c.Run(2);
    EXPECT_EQ(c.h.LogCount(kCableBreakLine), 1);
    EXPECT_LT(c.DeckEndY(), -0.3f);
    bool startBroken = c.cable->StartObj->GetComponent<HingeController>()->Broken;
    bool endBroken = c.cable->EndObj->GetComponent<HingeController>()->Broken;
    EXPECT_NE(startBroken, endBroken);
    EXPECT_FALSE(c.cable->transform->Find("Rope")->gameObject->ActiveSelf());

    // The next run has the whole cable again, rope included.
    c.h.BackToDraw();
    c.h.Frames(2);
    c.h.setup()->MaxPowerCable = 60000;
    for (GameObject* co : {c.cable->CheckObj.get(), c.cable->CheckObj2.get()})
        co->GetComponent<CheckerPoint>()->TargetForce = 60000;
    c.Run(1);
    EXPECT_EQ(c.h.LogCount(kCableBreakLine), 1);
    EXPECT_GT(c.DeckEndY(), -0.1f);
    EXPECT_TRUE(c.cable->transform->Find("Rope")->gameObject->ActiveSelf());
}

TEST(Cable, TheRunRopeTakesItsSegmentCountFromTheLengthAndFollowsTheEndNodes) {
    StageData d = CableStage();
    StageHarness h(d);
    // Between 2 and 3 units long: 15 segments.
    h.DrawBeam("cable", {-4, 0}, {-2, 1});
    BridgeBeam* cable = h.LastBeam();
    ASSERT_NEAR(cable->Length, 2.236f, 0.001f);
    auto* rope = cable->transform->Find("Rope/LineObj1")->gameObject->GetComponent<CabelComponentChild>();
    EXPECT_FALSE(rope->Built());  // it builds at the first run, with the count for its length
    h.TestBridge();
    h.Frames(2);
    ASSERT_TRUE(rope->Built());
    EXPECT_EQ(rope->segments, OnLineDisabled::SegmentsFor(cable->Length));
    EXPECT_EQ(rope->segments, 15);
    EXPECT_EQ(rope->line->PositionCount(), 16);
    EXPECT_EQ(rope->line->GetPosition(0), cable->StartObj->transform.Position());
    EXPECT_LT(Vec3::Distance(rope->line->GetPosition(15), cable->EndObj->transform.Position()), 0.05f);
    // The building rope is hidden in the run and back afterwards.
    auto* building = cable->transform->Find("LineBase")->gameObject->GetComponent<LineRenderer>();
    EXPECT_FALSE(building->Enabled());
    h.BackToDraw();
    h.Frames(1);
    EXPECT_TRUE(building->Enabled());
    EXPECT_FALSE(rope->line->Enabled());
}

TEST(Cable, TensionColour) {
    struct Case {
        float tension;
        Color colour;
    };
    for (const Case& c : {Case{0, {1, 1, 1, 1}}, Case{100, {1, 0.5f, 0.5f, 1}}, Case{200, {1, 0, 0, 1}},
                          Case{250, {1, 0, 0, 1}}}) {
        Color got = CableRope::TensionColor(c.tension);
        EXPECT_NEAR(got.g, c.colour.g, 1e-5f) << c.tension;
        EXPECT_NEAR(got.b, c.colour.b, 1e-5f) << c.tension;
        EXPECT_EQ(got.r, 1);
    }
}

TEST(Cable, WithStressColoursOffTheRopeStaysWhiteWhateverTheLoad) {
    CableRun c(CableStage(), {-3, 2});
    c.Run(1);
    auto* rope = c.cable->transform->Find("Rope/LineObj1")->gameObject->GetComponent<CabelComponentChild>();
    EXPECT_GT(c.Spring()->CurrentForce().Magnitude(), 100);
    EXPECT_EQ(rope->ForceCableFloat, 0);
    EXPECT_EQ(rope->cableMaterial->color, Color::White());
}

}  // namespace
}  // namespace sw
