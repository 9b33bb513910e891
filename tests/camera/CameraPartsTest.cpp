/*
 * Checks three small helpers around the camera: a list of view points, the toggle between drawing
 * and panning, and an object that holds the pan camera off. The first runs in a bare harness, the
 * other two on a loaded stage with its real pan camera. Each test builds its objects inside a
 * ConstructionScope, fills in their fields there, and steps frames before it looks at the outcome.
 */
#include <gtest/gtest.h>

#include "CameraStage.h"
#include "camera/DragCameraControl.h"
#include "camera/ViewPoints.h"
#include "engine/core/Log.h"

namespace sw {
namespace {

using test::CameraStage;

TEST(ViewPoints, VisitsItsPointsInTurnInWorldSpace) {
    test::Harness h;
    ViewPoints* vp = nullptr;
    GameObject* marker = nullptr;
    {
        ConstructionScope scope;
        GameObject* car = GameObject::Create("Car");
        car->transform.SetPosition({10, 2, 0});
        marker = GameObject::Create("Marker");
        marker->transform.SetPosition({13, 2, 0});
        vp = car->AddComponent<ViewPoints>();
        vp->ViewVectors = {{0, 1, -5}};
        vp->ViewTransforms = {marker};
    }
    h.Frames(1);
    EXPECT_EQ(marker->transform.Parent(), &vp->gameObject->transform);
    ASSERT_EQ(vp->AllPoints.size(), 2u);
    // The vector is an offset from the car: (10, 2, 0) plus (0, 1, -5) gives (10, 3, -5). The
    // marker, now a child of the car, still counts with its world position (13, 2, 0).
    EXPECT_EQ(vp->GetCurrentPoint(), (Vec3{10, 3, -5}));
    vp->SettNextPoint();
    EXPECT_EQ(vp->GetCurrentPoint(), (Vec3{13, 2, 0}));
    vp->SettNextPoint();
    EXPECT_EQ(vp->CurrentPointIndex, 0) << "wraps";
    EXPECT_FALSE(h.LogContains("Points is empty"));

    {
        // With neither vectors nor transforms the component logs its complaint; the check just
        // before shows that the filled one did not.
        ConstructionScope scope;
        GameObject::Create("Empty")->AddComponent<ViewPoints>();
    }
    h.Frames(1);
    EXPECT_TRUE(h.LogContains("Points is empty"));
}

// The drag toggle starts on drawing; each press flips it, shown by its mark; while a beam is
// drawn a press changes nothing until the beam is released.
TEST(DragCameraControl, PressesFlipBetweenDrawingAndPanning) {
    CameraStage s;
    DragCameraControl* toggle = nullptr;
    GameObject* mark = nullptr;
    {
        ConstructionScope scope;
        GameObject* go = GameObject::Create("DragToggle");
        mark = GameObject::Create("Inside", &go->transform);
        toggle = go->AddComponent<DragCameraControl>();
        toggle->inside = mark;
    }
    s.Seconds(0.3f);
    ASSERT_EQ(toggle->pan.get(), s.Pan());
    EXPECT_TRUE(s.Pan()->StopPan);
    EXPECT_FALSE(mark->ActiveSelf());
    toggle->ChangeDrag();
    s.Frames(1);
    EXPECT_FALSE(s.Pan()->StopPan);
    EXPECT_TRUE(mark->ActiveSelf());

    s.Pan()->ZoomStop();  // a beam is being drawn
    toggle->ChangeDrag();
    s.Frames(1);
    EXPECT_TRUE(s.Pan()->StopPan);
    // ZoomStart by itself clears StopPan, so finding it set a frame later shows that the toggle
    // has applied the press it kept.
    s.Pan()->ZoomStart();
    s.Frames(1);
    EXPECT_TRUE(s.Pan()->StopPan) << "the press counts once the beam is released";
    EXPECT_FALSE(mark->ActiveSelf());
}

// An interface object three levels below the camera keeps the pan camera off while it is shown.
TEST(PersPanCamera_OnOff, ThePanCameraIsOffWhileTheObjectIsShown) {
    CameraStage s;
    GameObject* leaf = nullptr;
    {
        ConstructionScope scope;
        GameObject* a = GameObject::Create("A", &s.Cam()->transform);
        GameObject* b = GameObject::Create("B", &a->transform);
        leaf = GameObject::Create("Panel", &b->transform);
        leaf->AddComponent<PersPanCamera_OnOff>();
    }
    s.Frames(1);
    EXPECT_FALSE(s.Pan()->Enabled());
    // No frame is stepped from here on: showing or hiding the object must switch the pan camera at
    // once.
    leaf->SetActive(false);
    EXPECT_TRUE(s.Pan()->Enabled());
    leaf->SetActive(true);
    EXPECT_FALSE(s.Pan()->Enabled());
}

}  // namespace
}  // namespace sw
