// Joint breaks in real runs: the reaction of the end that broke, and the rebuilt joint of every
// later run; and the spring of a hydraulic ram end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "StageKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "presentation/AudioManager.h"
#include "simulation/CheckerPoint.h"
#include "simulation/ExplosionScript.h"
#include "simulation/HingeController.h"
#include "simulation/HydraulicComponent.h"

namespace sw {
namespace {

using test::SmallStage;
using test::StageHarness;

constexpr const char* kBreakLine = "Joint Hancur, force: ";

float LastBreakForce() {
    for (auto it = Log::Lines().rbegin(); it != Log::Lines().rend(); ++it)
        if (it->rfind(kBreakLine, 0) == 0)
            return std::strtof(it->c_str() + std::string(kBreakLine).size(), nullptr);
    return -1;
}

// Runs until the log shows `count` break lines, at most `seconds`.
bool RunUntilBreaks(test::Harness& h, int count, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
        h.Frames(1);
        if (Log::Count(kBreakLine) >= count) return true;
    }
    return false;
}

TEST(JointBreak, AnOverloadedEndBreaksOnceAndEveryLaterRunStartsWithAFreshJointOnTheSameBody) {
    StageData d = SmallStage();
    d.MaxPowerBeam1 = 40;  // far below the weight of the free node hanging on the beam's end
    StageHarness h(d);
    h.DrawBeam("steel1", {-4, 0}, {-3, 0});
    BridgeBeam* beam = h.LastBeam();
    ASSERT_TRUE(beam);
    auto* end = beam->EndObj->GetComponent<HingeController>();
    auto* endCheck = beam->CheckObj->GetComponent<CheckerPoint>();
    ExplosionScript* effect = end->explodeObj->GetComponent<ExplosionScript>();
    Rigidbody* heldBy = endCheck->TargetSnap;
    ASSERT_TRUE(heldBy);

    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        h.TestBridge();
        h.Frames(1);
        Ref<HingeJoint> hinge(endCheck->Hinge());
        ASSERT_TRUE(hinge);
        EXPECT_EQ(hinge->ConnectedBody(), heldBy);
        EXPECT_EQ(hinge->breakForce, 40);
        EXPECT_FALSE(end->Broken);
        EXPECT_TRUE(end->Pack3D->ActiveSelf());
        EXPECT_FALSE(effect->ExpObject->ActiveSelf());

        ASSERT_TRUE(RunUntilBreaks(h, run, 3));
        h.Frames(5);
        EXPECT_EQ(Log::Count(kBreakLine), run);  // once per run
        AudioManager* sound = h.setup()->Audio;
        EXPECT_EQ(sound->Audio->clip, sound->BreakMetal);
        EXPECT_TRUE(sound->Audio->IsPlaying());
        EXPECT_GE(LastBreakForce(), 40);
        EXPECT_FALSE(hinge);  // the physics removed it
        EXPECT_TRUE(end->Broken);
        EXPECT_TRUE(endCheck->Broken);
        EXPECT_FALSE(end->Pack3D->ActiveSelf());
        EXPECT_TRUE(effect->tes);
        EXPECT_TRUE(effect->ExpObject->ActiveSelf());
        // The anchored start held.
        EXPECT_FALSE(beam->StartObj->GetComponent<HingeController>()->Broken);

        h.BackToDraw();
        h.Frames(2);
        EXPECT_FALSE(end->Broken);
        EXPECT_FALSE(endCheck->Broken);
        EXPECT_TRUE(end->Pack3D->ActiveSelf());
        EXPECT_FALSE(effect->ExpObject->ActiveSelf());
        ASSERT_TRUE(endCheck->Hinge());
        EXPECT_EQ(endCheck->Hinge()->ConnectedBody(), heldBy);
        EXPECT_EQ(endCheck->Hinge()->breakForce, kInfinity);
        h.Seconds(0.3f);
    }
}

// A ram's driving end: the hinge (pinned in place here) and the spring to the other end node.
struct RamEnd {
    GameObject* node;
    GameObject* other;
    GameObject* model;
    CheckerPoint* check;
    HingeController* watcher;
    HydraulicComponent* ram;
};

RamEnd MakeRamEnd(float targetForce) {
    RamEnd r{};
    ConstructionScope scope;
    r.other = GameObject::Create("OtherEnd");
    r.other->transform.SetPosition({0, 2, 0});
    r.other->AddComponent<Rigidbody>()->SetKinematic(true);
    r.node = GameObject::Create("RamEnd");
    auto* body = r.node->AddComponent<Rigidbody>();
    body->SetMass(5);
    auto* spring = r.node->AddComponent<SpringJoint>();
    spring->SetConnectedBody(r.other->GetComponent<Rigidbody>());
    spring->spring = 4000;
    spring->damper = 50;
    spring->minDistance = spring->maxDistance = 1;  // drawn at 2: it pulls hard at once
    spring->tolerance = 0.01f;
    spring->autoConfigureConnectedAnchor = false;  // from end node to end node
    r.model = GameObject::Create("Cosmetic3D");
    r.model->SetActive(false);
    r.ram = r.node->AddComponent<HydraulicComponent>();
    r.ram->SpringTarget = r.other;
    r.ram->Cosmetic3D = r.model;
    GameObject* checkObj = GameObject::Create("CheckObj", &r.node->transform);
    r.check = checkObj->AddComponent<CheckerPoint>();
    r.check->Parents3D = r.node;
    r.check->Hydro = true;
    r.check->TargetForce = targetForce;
    r.watcher = r.node->AddComponent<HingeController>();
    r.watcher->Checker2D = checkObj;
    return r;
}

TEST(JointBreak, ABrokenRamEndGetsOnlyItsSpringBackWithTheTemplateValues) {
    test::Harness h;
    RamEnd r = MakeRamEnd(500);
    h.Frames(1);
    ASSERT_EQ(r.node->GetComponents<HingeJoint>().size(), 1u);
    HingeJoint* hinge = r.node->GetComponent<HingeJoint>();
    Ref<SpringJoint> original(r.node->GetComponent<SpringJoint>());
    EXPECT_EQ(r.ram->Spring.get(), original.get());

    r.check->Play();
    EXPECT_EQ(original->breakForce, 500);
    EXPECT_EQ(hinge->breakForce, kInfinity);  // a ram end's hinge is not what breaks
    ASSERT_TRUE(RunUntilBreaks(h, 1, 2));
    h.Frames(1);
    EXPECT_FALSE(original);
    EXPECT_TRUE(r.watcher->Broken);
    EXPECT_TRUE(r.check->Broken);

    // The new spring starts from the engine's defaults; it must get the template's values.
    r.check->DrawBroke();
    r.check->Draw();
    auto springs = r.node->GetComponents<SpringJoint>();
    ASSERT_EQ(springs.size(), 1u);
    SpringJoint* rebuilt = springs[0];
    EXPECT_EQ(r.ram->Spring.get(), rebuilt);
    EXPECT_EQ(rebuilt->ConnectedBody(), r.other->GetComponent<Rigidbody>());
    EXPECT_EQ(rebuilt->spring, 4000);
    EXPECT_EQ(rebuilt->damper, 50);
    EXPECT_EQ(rebuilt->minDistance, 1);
    EXPECT_EQ(rebuilt->maxDistance, 1);
    EXPECT_EQ(rebuilt->tolerance, 0.01f);
    EXPECT_FALSE(rebuilt->autoConfigureConnectedAnchor);
    EXPECT_EQ(rebuilt->connectedAnchor, Vec3(0, 0, 0));
    EXPECT_TRUE(r.model->ActiveSelf());
    EXPECT_FALSE(r.watcher->Broken);
    EXPECT_FALSE(r.check->Broken);
    // Only the spring was made again.
    ASSERT_EQ(r.node->GetComponents<HingeJoint>().size(), 1u);
    EXPECT_EQ(r.node->GetComponent<HingeJoint>(), hinge);
}

}  // namespace
}  // namespace sw
