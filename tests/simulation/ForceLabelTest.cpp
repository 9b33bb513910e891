// The force read-outs: the steel and cable labels' formulas and placement, the labels on the
// stage's own beams shown with F in a run, the cable's end forces from real hinges, and the
// run's peak-force monitor.

#include <gtest/gtest.h>

#include <cmath>

#include "StageKit.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "simulation/ForceBeam_Display.h"
#include "simulation/ForceCable.h"
#include "simulation/ForceCable_Display.h"
#include "simulation/Force_Monitor.h"
#include "simulation/HingeController.h"
#include "stage/BridgeSetup.h"
#include "stage/MaterialSteel1.h"

namespace sw {
namespace {

// Force holds a hundredth of the summed end forces, so the mean is force times 50: ends of 100 and
// 60 give 1.6, shown as 80. The turn depends on which side of x 0 the bar lies, with 0 itself
// treated like the right side. The label sits at half the bar's y scale, 1.5 for a scale of 3.
TEST(ForceLabels, SteelLabelShowsTheMeanOfTheTwoEndForcesAtTheMiddleOfTheBar) {
    test::Harness h;
    // The material keeps 0.01 x (|F start| + |F end|).
    struct Case {
        float force;  // end forces 100 + 60; 250.9 + 0; none
        float barX;
        int shown;
        float turn;
    } cases[] = {
        {1.6f, 0.5f, 80, 270},
        {2.509f, -0.5f, 125, 90},  // 125.45, truncated
        {0, 0, 0, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "force " << c.force);
        GameObject* bar = GameObject::Create("Beam");
        bar->transform.SetLocalPosition({c.barX, 0, 0});
        bar->transform.SetLocalScale({0.375f, 3, 0.3f});
        auto* steel = bar->AddComponent<MaterialSteel1>();
        GameObject* label;
        ForceBeam_Display* display;
        {
            // Fields set inside the scope are in place before the display starts up. IsCalculate
            // matters most here, since a label that starts without it removes itself.
            ConstructionScope scope;
            label = GameObject::Create("Label", &bar->transform);
            display = label->AddComponent<ForceBeam_Display>();
            display->IsCalculate = true;
            display->_Beam = steel;
            display->Value_text = label->AddComponent<Text>();
        }
        // The force is written only after a first frame, once the components have started, and the
        // next frame lets the label pick it up.
        h.Frames(1);
        steel->force = c.force;
        h.Frames(1);
        EXPECT_EQ(display->Value_Force, c.shown);
        EXPECT_EQ(label->GetComponent<Text>()->text, std::to_string(c.shown));
        EXPECT_EQ(label->transform.LocalPosition(), Vec3(0, 1.5f, 0));
        EXPECT_NEAR(label->transform.LocalEulerAngles().z, c.turn, 0.01f);
    }
}

// Unlike the steel label this is no mean: the end force counts half, the start force in full. For
// 33 and 10 over 4 that is (33 + 5) / 4 = 9.5, truncated to 9. A multiplier of zero has to give 0
// rather than a division by zero.
TEST(ForceLabels, CableLabelShowsStartPlusHalfTheEndOverTheMultiplier) {
    test::Harness h;
    struct Case {
        float start, end, multiplier;
        int shown;
    } cases[] = {{100, 60, 2, 65}, {10, 5, 0.5f, 25}, {33, 10, 4, 9}, {7, 3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ", " << c.end << " / " << c.multiplier);
        GameObject* root = GameObject::Create("CableBeam");
        auto* beam = root->AddComponent<BridgeBeam>();
        beam->BeamState = 1;
        // The label is expected halfway along this length, at 2.5.
        beam->Length = 5;
        GameObject* cableGo = GameObject::Create("Cable", &root->transform);
        auto* cable = cableGo->AddComponent<ForceCable>();
        GameObject* label;
        ForceCable_Display* display;
        {
            ConstructionScope scope;
            label = GameObject::Create("Label", &cableGo->transform);
            display = label->AddComponent<ForceCable_Display>();
            display->IsCalculate = true;
            display->_Cable = cable;
        }
        // The cable has no end joints here, so the values written by hand are still there when the
        // label reads them.
        cable->StartForce = c.start;
        cable->EndForce = c.end;
        cable->ColorMultiplier = c.multiplier;
        h.Frames(1);
        EXPECT_EQ(display->Value_Force, c.shown);
        EXPECT_EQ(label->transform.LocalPosition(), Vec3(0, 2.5f, 0));
    }
}

// IsCalculate is left at its default. The Ref turns false once the object is destroyed, whereas a
// plain pointer could not be tested after that.
TEST(ForceLabels, ALabelTheTemplateDoesNotAskForRemovesItself) {
    test::Harness h;
    Ref<GameObject> label;
    {
        ConstructionScope scope;
        label = GameObject::Create("Label");
        label->AddComponent<ForceBeam_Display>();
    }
    h.Frames(1);
    EXPECT_FALSE(label);
}

// The key is down for one frame and up for the next, so a following call counts as a new press.
// Each call therefore moves the simulation on by two frames.
void PressKey(test::Harness& h, KeyCode k) {
    Input::FeedKey(k, true);
    h.Frames(1);
    Input::FeedKey(k, false);
    h.Frames(1);
}

// Where the interface draws a widget this frame (screen pixels, origin bottom left), if it does.
bool DrawnAt(const Component* widget, Vec2& centre) {
    // The centre is written only when the widget is found, so callers must check the result before
    // using it.
    for (const UiElement& e : UiTree::Collect())
        if (e.graphic == widget) {
            centre = {e.screenRect.x + e.screenRect.width / 2, e.screenRect.y + e.screenRect.height / 2};
            return true;
        }
    return false;
}

TEST(ForceLabels, TheStagesSteelAndCableBeamsShowTheirForcesWithFInARun) {
    std::string error;
    auto stage = LoadStage("1A", error);
    ASSERT_TRUE(stage) << error;
    // This has to be set before the harness is built from the stage data.
    stage->CableMap = true;
    test::StageHarness h(*stage);
    h.Build(stage->hintBridge);
    h.DrawBeam("cable", {-5, 0}, {-4, 1});  // holds up a free node in the run
    std::vector<ForceBeam_Display*> steel;
    ForceCable_Display* cableLabel = nullptr;
    // Both checks work in two directions: a beam of the kind must have its label, and a beam of
    // another kind must not have one.
    for (auto* b : h.setup()->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true)) {
        auto* s = b->GetComponentInChildren<ForceBeam_Display>(true);
        auto* c = b->GetComponentInChildren<ForceCable_Display>(true);
        EXPECT_EQ(s != nullptr, b->Steel1) << b->gameObject->name;
        EXPECT_EQ(c != nullptr, b->CableBeam) << b->gameObject->name;
        if (s) steel.push_back(s);
        if (c) cableLabel = c;
    }
    // The number comes from the hint bridge of this stage and changes with it. Asserting it here
    // also makes the later uses of steel[0] valid.
    ASSERT_EQ(steel.size(), 21u);
    ASSERT_TRUE(cableLabel);
    // A label without a text counts as not shown. The generic parameter lets one check serve both
    // label types.
    auto shown = [](auto* label) { return label->Value_text && label->Value_text->IsActiveAndEnabled(); };

    // This press must not be remembered either: the labels are still hidden a second into the run
    // that follows.
    PressKey(h, KeyCode::F);  // building: nothing to show
    EXPECT_FALSE(shown(steel[0]));
    h.TestBridge();
    h.Seconds(1);
    EXPECT_FALSE(shown(steel[0])) << "until asked";
    PressKey(h, KeyCode::F);
    h.Frames(2);
    int loaded = 0;
    Camera* cam = Camera::Main();
    for (ForceBeam_Display* label : steel) {
        ASSERT_TRUE(shown(label));
        EXPECT_EQ(label->Value_text->text, std::to_string(label->Value_Force));
        // The comparison adds 0 or 1. Value_Force is a whole number, so a bar whose force
        // truncates to 0 would not be counted as loaded.
        loaded += label->Value_Force > 0;
        Vec2 at;
        ASSERT_TRUE(DrawnAt(label->Value_text, at)) << "the label is on the screen";
        // Both positions are in screen pixels from the bottom left, so they can be compared
        // directly, with one pixel allowed for rounding.
        Vec3 middle = cam->WorldToScreenPoint(label->_Beam->transform->Position());
        EXPECT_NEAR(at.x, middle.x, 1.0f);
        EXPECT_NEAR(at.y, middle.y, 1.0f);
    }
    EXPECT_EQ(loaded, 21) << "every bar of the truss carries its own weight at least";
    ASSERT_TRUE(shown(cableLabel));
    EXPECT_GT(cableLabel->_Cable->StartForce, 0);
    EXPECT_GT(cableLabel->Value_Force, 0);
    EXPECT_EQ(cableLabel->Value_text->text, std::to_string(cableLabel->Value_Force));

    // Off and on again leaves the labels showing when the run ends. Without the second press the
    // check after the return to building would pass even if nothing hid them.
    PressKey(h, KeyCode::F);
    EXPECT_FALSE(shown(steel[0]));
    PressKey(h, KeyCode::F);
    EXPECT_TRUE(shown(steel[0]));
    h.BackToDraw();
    h.Frames(2);
    EXPECT_FALSE(shown(steel[0])) << "the return to building hides them";
    EXPECT_FALSE(shown(cableLabel));
    h.TestBridge();
    h.Frames(2);
    EXPECT_FALSE(shown(steel[0])) << "each run starts without them";
}

// A body hanging from the world on one hinge: the hinge carries its weight.
GameObject* Hanging(const char* name, Vec3 at, float kg) {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(at);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(kg);
    // No connected body is set, so the hinge holds to the world and at rest carries kg x 9.81.
    go->AddComponent<HingeJoint>();
    go->AddComponent<HingeController>();
    return go;
}

TEST(ForceLabels, CableForcesFollowTheEndHingesInARunAndFreezeOnceAnEndBroke) {
    test::Harness h;
    GameObject* setupGo = GameObject::Create("BridgeSetup");
    auto* setup = setupGo->AddComponent<BridgeSetup>();
    // The cable copies this multiplier from the setup, so the setup has to exist before the first
    // frame runs.
    setup->ColorMultiCable = 3;
    GameObject* start = Hanging("Start", {0, 0, 0}, 2);
    GameObject* end = Hanging("End", {3, 0, 0}, 1);
    auto* cable = GameObject::Create("Cable")->AddComponent<ForceCable>();
    cable->JointStart = start;
    cable->JointEnd = end;
    cable->Snap3d1 = start->GetComponent<HingeController>();
    cable->Snap3d2 = end->GetComponent<HingeController>();
    h.Frames(1);
    EXPECT_EQ(cable->ColorMultiplier, 3);

    h.Seconds(0.5f);
    EXPECT_EQ(cable->StartForce, 0);  // building: nothing measured
    // This flag stands for the run: the forces stay at 0 until it is set, although the hinges
    // carry their loads from the beginning.
    setup->OnOff2 = true;
    h.Seconds(0.5f);
    // The stored forces already include the multiplier: 2 x 9.81 x 3 is about 58.9 at the start
    // and half of that at the end. The label divides by the same multiplier, which cancels it out
    // again.
    EXPECT_NEAR(cable->StartForce, 2 * 9.81f * 3, 1.0f);
    EXPECT_NEAR(cable->EndForce, 1 * 9.81f * 3, 0.5f);

    float frozen = cable->StartForce;
    // Only the flag is set and both hinges keep holding. A cable still measuring would follow the
    // tenfold mass to about 589, so an unchanged start force shows that a break at either one end
    // stops the reading at the other too.
    end->GetComponent<HingeController>()->Broken = true;
    start->GetComponent<Rigidbody>()->SetMass(20);
    h.Seconds(0.5f);
    EXPECT_EQ(cable->StartForce, frozen);
}

// One road and one steel1 beam are drawn, so two objects are gathered, and the peak for Beam2, of
// which there is none, has to stay at 0.
TEST(ForceMonitor, RecordsEachRigidMaterialsPeakOverARun) {
    test::StageHarness h(test::SmallStage());
    h.DrawBeam("road", {-4, 0}, {-3, 0});
    h.DrawBeam("steel1", {-4, 0}, {-4, 1});
    auto* monitor = FindObjectOfType<Force_Monitor>();
    ASSERT_TRUE(monitor);
    h.TestBridge();
    h.Seconds(1);
    // A second of frames has passed and the message stands once, so it marks the start of a run
    // and not each update. Cek2 marks the return in the same way.
    EXPECT_EQ(Log::Count("Cek1"), 1);
    EXPECT_TRUE(monitor->Checker);
    EXPECT_EQ(monitor->gos.size(), 2u);
    EXPECT_EQ(monitor->Cost, h.setup()->FinalCostInt);
    EXPECT_GT(monitor->MaxForce_Road, 0);
    EXPECT_GT(monitor->MaxForce_Beam1, 0);
    EXPECT_EQ(monitor->MaxForce_Beam2, 0);
    float road = monitor->MaxForce_Road;
    h.BackToDraw();
    h.Frames(2);
    EXPECT_EQ(Log::Count("Cek2"), 1);
    EXPECT_FALSE(monitor->Checker);
    EXPECT_EQ(monitor->MaxForce_Road, road);  // kept for inspection until the next run
    // The log count adds up over the whole test, so 2 means that the monitor started again for the
    // second run.
    h.TestBridge();
    h.Frames(1);
    EXPECT_EQ(Log::Count("Cek1"), 2);
}

}  // namespace
}  // namespace sw
