#include <gtest/gtest.h>

#include <cmath>

#include "CameraStage.h"
#include "camera/CameraMovement.h"
#include "camera/SurroundCamera_Hub.h"
#include "engine/ui/Slider.h"

namespace sw {
namespace {

using test::CameraStage;

float Yaw(const GameObject* cam) {
    float y = cam->transform.LocalEulerAngles().y;
    return y > 180 ? y - 360 : y;
}

// The swing slider is offered in a run once the flight has landed, and taken away outside it.
TEST(CameraSwing, TheSliderComesWithTheRunOnceTheFlightHasLanded) {
    CameraStage s;
    GameObject* canvas = s.Rig()->GetComponent<SurroundCamera_Hub>()->Canvas_Camera;
    ASSERT_TRUE(canvas);
    auto* move = s.Cam()->GetComponent<CameraMovement>();
    EXPECT_FALSE(canvas->ActiveSelf());
    StartTestRun();
    ASSERT_TRUE(s.FramesUntil([&] { return s.setup()->OnOff2; }));
    s.Frames(1);
    EXPECT_FALSE(canvas->ActiveSelf()) << "not while the camera flies";
    ASSERT_TRUE(s.FramesUntil([&] { return canvas->ActiveSelf(); }, 100));
    EXPECT_FALSE(s.Flight()->Enabled());
    EXPECT_TRUE(move->Enabled());
    EXPECT_FLOAT_EQ(move->SlideMove->Value(), 0.5f);
    BackToBuilding();
    s.Frames(1);
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_FALSE(move->Enabled());
}

// The slider at 0.25 with Multiplier 40 and a window 10 wide: the camera turns -10 degrees and
// the window moves 2.5 to the right; the middle and the end of the run put both back.
TEST(CameraSwing, TheSliderSwingsTheCameraAndShiftsTheWindow) {
    CameraStage s;
    s.FlyToTestView();
    s.Frames(2);
    auto* move = s.Cam()->GetComponent<CameraMovement>();
    PerspectivePan* pan = s.Pan();
    ASSERT_TRUE(move->Enabled());
    move->SetEnabled(false);
    pan->PosXOutMin = -5;
    pan->PosXOutMax = 5;
    move->Multiplier = 40;
    move->SetEnabled(true);  // takes the window as it is now

    move->SlideMove->SetValue(0.25f);
    EXPECT_NEAR(Yaw(s.Cam()), -10, 1e-3f);
    EXPECT_FLOAT_EQ(pan->PosXOutMin, -2.5f);
    EXPECT_FLOAT_EQ(pan->PosXOutMax, 7.5f);
    move->SlideMove->SetValue(0.5f);
    EXPECT_NEAR(Yaw(s.Cam()), 0, 1e-3f);
    EXPECT_FLOAT_EQ(pan->PosXOutMin, -5);

    move->SlideMove->SetValue(0.9f);
    BackToBuilding();
    s.Frames(1);
    EXPECT_FLOAT_EQ(pan->PosXOutMin, -5) << "building keeps its own window";
    EXPECT_FLOAT_EQ(pan->PosXOutMax, 5);
    ASSERT_TRUE(s.FramesUntil([&] { return pan->Enabled(); }, 100));
    EXPECT_NEAR(Yaw(s.Cam()), 0, 0.5f) << "the flight back turns the camera straight";
}

// While the slider is held the pan camera keeps still.
TEST(CameraSwing, HoldingTheSliderHoldsThePanCamera) {
    CameraStage s;
    s.FlyToTestView();
    auto* hub = s.Rig()->GetComponent<SurroundCamera_Hub>();
    hub->Disable_PersPanCamera();
    EXPECT_TRUE(s.Pan()->onMovingCamera);
    s.Frames(1);
    EXPECT_TRUE(s.Pan()->StopPan) << "not released by the run's own rule";
    hub->Enable_PersPanCamera();
    s.Frames(1);
    EXPECT_FALSE(s.Pan()->StopPan);
}

}  // namespace
}  // namespace sw
