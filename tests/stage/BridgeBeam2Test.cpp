// The self-jointed beam on its template, handed to the controller as the material to draw: it
// lays itself out, makes its own joints in a run with the limits of the points it was drawn
// between, and takes them away again.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "StageKit.h"
#include "content/BeamMechanics.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "stage/BridgeBeam2.h"

namespace sw {
namespace {

BridgeBeam2* DrawSelfJointed(test::StageHarness& h, Vec3 from, Vec3 to) {
    h.setup()->Bangke = SelfJointedBeamTemplate();
    h.Drag(from, to);
    h.Frames(1);
    auto all = FindObjectsOfType<BridgeBeam2>();
    return all.empty() ? nullptr : all.back();
}

// Runs once, in the first physics step of the run, before the physics: the run's first frame
// hands the bridge over (the beam makes its joints) and then steps.
struct BeforeFirstStep : Component {
    std::function<void()> fn;
    void FixedUpdate() override {
        if (auto f = std::exchange(fn, nullptr)) f();
    }
};

void BeforeTheFirstStep(std::function<void()> fn) {
    GameObject::Create("BeforeFirstStep")->AddComponent<BeforeFirstStep>()->fn = std::move(fn);
}

TEST(SelfJointedBeam, HingesOnTheTerrainAt25AndOnOtherPointsAt22_55) {
    test::StageHarness h(test::SmallStage());
    // From the left anchor (a terrain base point) to the grid node (-3, 1).
    BridgeBeam2* b = DrawSelfJointed(h, {-4, 0, 0}, {-3, 1, 0});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->BeamState, 1);
    EXPECT_NEAR(b->Length, std::sqrt(2.0f), 1e-4f);
    EXPECT_EQ(b->PointEnd()->transform.Position(), Vec3(-3, 1, 0));
    // Before the first run it has no start hinge and keeps its colour.
    EXPECT_FALSE(b->startJoint);
    h.Frames(2);
    EXPECT_EQ(ComponentOf<Renderer>(b->beam)->material->color.r, b->originalColor.r);

    // Its own weight is past these limits: they are read before the run's first step.
    float startLimit = 0, endLimit = 0;
    BeforeTheFirstStep([&] {
        ASSERT_TRUE(b->startJoint && b->endJoint);
        startLimit = b->startJoint->breakForce;
        endLimit = b->endJoint->breakForce;
    });
    h.TestBridge();
    h.Frames(1);
    EXPECT_EQ(startLimit, BridgeBeam2::kTerrainLimit);
    EXPECT_EQ(endLimit, BridgeBeam2::kPointLimit);
    EXPECT_TRUE(b->beamStartJoint && b->beamEndJoint);
    EXPECT_TRUE(b->beam->GetComponent<CapsuleCollider>());
    EXPECT_FALSE(b->beam->GetComponent<Rigidbody>()->IsKinematic());

    h.BackToDraw();
    h.Frames(2);
    EXPECT_FALSE(b->startJoint);
    EXPECT_TRUE(b->PointStart()->GetComponents<HingeJoint>().empty());
    EXPECT_TRUE(b->beam->GetComponents<FixedJoint>().empty());
    EXPECT_FALSE(b->beam->GetComponent<CapsuleCollider>());
    EXPECT_TRUE(b->beam->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_EQ(b->PointEnd()->transform.Position(), Vec3(-3, 1, 0));
    EXPECT_FALSE(b->cekbool);
}

TEST(SelfJointedBeam, ColoursItsBarByTheLoadOnItsStartHingeAndBreaksApart) {
    {
        SCOPED_TRACE("held: its start hinge carries the beam, the bar shows the load");
        test::StageHarness h(test::SmallStage());
        BridgeBeam2* b = DrawSelfJointed(h, {-4, 0, 0}, {-3, 0, 0});  // a cantilever off the anchor
        ASSERT_TRUE(b);
        BeforeTheFirstStep([&] {
            ASSERT_TRUE(b->startJoint);
            b->startJoint->SetBreakLimits(kInfinity);  // to watch it carry the load
        });
        h.TestBridge();
        h.Frames(1);
        ASSERT_TRUE(b->startJoint);
        h.Frames(10);
        EXPECT_GT(b->Force, 10);
        Color c = ComponentOf<Renderer>(b->beam)->material->color;
        float x = std::min(0.01f * b->Force, 1.0f);
        EXPECT_NEAR(c.r, x, 1e-5f);
        EXPECT_NEAR(c.b, 1 - x, 1e-5f);
        EXPECT_EQ(c.g, 0);
    }
    {
        SCOPED_TRACE("as drawn: its own weight is past the hinge's limit of 25");
        test::StageHarness h(test::SmallStage());
        BridgeBeam2* b = DrawSelfJointed(h, {-4, 0, 0}, {-3, 0, 0});
        h.TestBridge();
        for (int i = 0; i < 20 && !b->cekbool; ++i) h.Frames(1);
        EXPECT_TRUE(b->cekbool);
        EXPECT_FALSE(b->startJoint);
        EXPECT_TRUE(b->beam->GetComponent<Rigidbody>()->IsKinematic());
        EXPECT_FALSE(ComponentOf<Renderer>(b->PointStart()->transform.GetChild(0)->gameObject)->Enabled());
    }
}

}  // namespace
}  // namespace sw
