// The editor's small aids on the real stage 1A: the whole-unit cursor, held buttons, the wait
// button, and the placement helpers.

#include <gtest/gtest.h>

#include "StageKit.h"
#include "camera/PerspectivePan.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"
#include "stage/BridgeBeam.h"
#include "stage/DrawingAids.h"

namespace sw {
namespace {

TEST(DrawingAids, TheCursorSitsOnTheWholeUnitUnderThePointer) {
    struct Case {
        // Halves go up, towards positive infinity, on both sides of zero: 2.5 gives 3, but -2.5
        // gives -2 and -1.5 gives -1. Rounding halves away from zero would fail on the negative
        // rows, while -0.51 is just past the half and gives -1.
        Vec3 at, whole;
    } cases[] = {
        {{2.5f, -0.5f, 0}, {3, 0, 0}}, {{-2.5f, 0.49f, 0}, {-2, 0, 0}}, {{-0.51f, 7.5f, -1.5f}, {-1, 8, -1}}};
    for (const Case& c : cases) {
        const Vec3 w = MousePointer::WholeUnits(c.at);
        EXPECT_EQ(w.x, c.whole.x);
        EXPECT_EQ(w.y, c.whole.y);
        EXPECT_EQ(w.z, c.whole.z);
    }
    test::StageHarness h(test::ShippedStage("1A"));
    GameObject* marker = GameObject::Create("Cursor");
    auto* cursor = Camera::Main()->gameObject->AddComponent<MousePointer>();
    cursor->mousePointer = marker;
    // Over a grid point of the build area: the ray meets the point's trigger.
    const Vec3 node = h.setup()->transform->Position() + Vec3{1, 1, 0};
    // The pointer is 0.2 off the node on both axes, less than half a unit, so the marker is still
    // expected on the node's own whole unit.
    h.MoveTo(node + Vec3{0.2f, -0.2f, 0});
    h.Frames(1);
    const Vec3 at = marker->transform.Position();
    EXPECT_NEAR(at.x, std::floor(node.x + 0.5f), 1e-5f);
    EXPECT_NEAR(at.y, std::floor(node.y + 0.5f), 1e-5f);
    EXPECT_NEAR(at.z, 0, 1e-5f) << "on the point, not at the camera";
}

TEST(DrawingAids, HeldButtonsReportTheirPressAndMouseHoldShowsItsPoint) {
    test::StageHarness h(test::ShippedStage("1A"));
    GameObject* go = GameObject::Create("Held");
    auto* hold = go->AddComponent<MouseHold>();
    hold->Point2d = GameObject::Create("Point2d");
    h.Frames(1);
    EXPECT_FALSE(hold->Point2d->ActiveSelf());
    PointerEvent e;
    // The handlers are called directly with a blank event, and a frame runs after each one before
    // the point's visibility is checked.
    hold->OnPointerDown(e);
    h.Frames(1);
    EXPECT_TRUE(hold->Pressed);
    EXPECT_TRUE(hold->Point2d->ActiveSelf());
    hold->OnPointerUp(e);
    h.Frames(1);
    EXPECT_FALSE(hold->Point2d->ActiveSelf());
}

TEST(DrawingAids, TheWaitButtonIsUnusableAndSaysWhatItAwaits) {
    test::StageHarness h(test::ShippedStage("1A"));
    GameObject* target = GameObject::Create("Target");
    auto* button = target->AddComponent<Button>();
    GameObject* label = GameObject::Create("Label");
    label->transform.SetParent(&target->transform);
    auto* text = label->AddComponent<Text>();
    auto* wait = GameObject::Create("Wait")->AddComponent<ButtonWait>();
    wait->ButtonTarget = target;
    wait->TextWait = "Wait...";
    wait->SizeFont = 18;
    // No frame runs between this call and the checks, so the button and its label must change
    // within the call. The component is given only the target, and the text it changes sits on the
    // target's child.
    wait->Wait();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(text->text, "Wait...");
    EXPECT_EQ(text->fontSize, 18);
}

TEST(DrawingAids, PlacementHelpersFollowTheirBeamAndPoints) {
    EXPECT_NEAR(KoordinatY::YFor(2), -0.19f, 1e-6f);
    test::StageHarness h(test::ShippedStage("1A"));
    const Vec3 o = h.setup()->transform->Position();
    h.DrawBeam("road", {o.x, o.y}, {o.x + 2, o.y});
    BridgeBeam* beam = h.LastBeam();
    ASSERT_NE(beam, nullptr);
    auto* label = GameObject::Create("Label")->AddComponent<KoordinatY>();
    label->Beam = beam;
    h.Frames(1);
    // The label's height is compared with the formula applied to the beam's actual length, so it
    // must have read that length from the beam it was given.
    EXPECT_NEAR(label->CurrentY, KoordinatY::YFor(beam->Length), 1e-6f);
    EXPECT_NEAR(label->transform->LocalPosition().z, 0.75f, 1e-6f);

    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // A stays at the origin, so the line from A to B rises at 45 degrees. The expected angle is 90
    // more than that, 135, and the expected x is halfway between the points, 0.5.
    b->transform.SetLocalPosition({1, 1, 0});
    auto* along = GameObject::Create("Along")->AddComponent<AngleCheck>();
    along->x = &a->transform;
    along->y = &b->transform;
    h.Frames(1);
    EXPECT_NEAR(along->angle, 135, 1e-4f);
    EXPECT_NEAR(along->transform->LocalPosition().x, 0.5f, 1e-6f);

    // A zoom step out shrinks a point by IncreaseX from where it started, not again each frame.
    auto* point = GameObject::Create("Point")->AddComponent<ScalePoint>();
    point->IncreaseX = 0.1f;
    // This frame lets the point find its ScaleSource, which the test does not assign; the step can
    // only be set on it afterwards.
    h.Frames(1);
    ASSERT_NE(point->ScaleSource.get(), nullptr);
    point->ScaleSource->Increase = 2;
    // Two steps of 0.1 take the scale from 1 to 0.8. Three frames are run because a shrink applied
    // anew in each would pass 0.6 and end at 0.4.
    h.Frames(3);
    EXPECT_NEAR(point->transform->LocalScale().x, 0.8f, 1e-5f);
}

}  // namespace
}  // namespace sw
