#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CameraStage.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "stage/BridgeSetup.h"

namespace sw {
namespace {

using test::CameraStage;

constexpr float kNear = 1e-3f;

void ExpectNear(Vec3 a, Vec3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// A pixel over the gap, below the grid: nothing to draw from there.
Vec2 OverTheGap(const CameraStage& s) {
    return s.Pixel({0.5f, -2.5f, 0});
}

struct CameraRig {
    test::Harness h;
    BridgeSetup* setup = nullptr;
    PerspectivePan* pan = nullptr;

    CameraRig() {
        {
            ConstructionScope scope;
            setup = GameObject::Create("BridgeSetup")->AddComponent<BridgeSetup>();
            setup->AllowSnap = true;
            pan = GameObject::Create("Main Camera")->AddComponent<PerspectivePan>();
        }
        h.Frames(1);
    }
};

TEST(PerspectivePan, BeamBeingDrawnLocksPanningAndTheDragToggle) {
    CameraRig c;
    ASSERT_EQ(c.pan->Setup.get(), c.setup);
    c.pan->ZoomStop();
    EXPECT_TRUE(c.pan->StopPan);
    EXPECT_TRUE(c.pan->zoomlocked);
    c.pan->dragOn();
    EXPECT_TRUE(c.pan->StopPan) << "the toggle waits until the beam is released";

    c.pan->ZoomStart();
    EXPECT_FALSE(c.pan->StopPan);
    EXPECT_FALSE(c.pan->zoomlocked);
    c.pan->dragOff();
    EXPECT_TRUE(c.pan->StopPan);
    c.pan->dragOn();
    EXPECT_FALSE(c.pan->StopPan);
}

TEST(PerspectivePan, DragToggleNeedsSnappingAllowed) {
    CameraRig c;
    c.setup->AllowSnap = false;
    c.pan->dragOff();
    EXPECT_FALSE(c.pan->StopPan);
}

TEST(PerspectivePan, OriginZoomResetsOnlyTheZoom) {
    CameraStage s;
    PerspectivePan* pan = s.Pan();
    s.Wheel(OverTheGap(s), 1, 3);
    const float increase = pan->Increase;
    ASSERT_GT(pan->CurrentZoom, pan->zoomOutMin);
    pan->OriginZoom();
    EXPECT_FLOAT_EQ(pan->CurrentZoom, pan->zoomOutMin);
    EXPECT_FLOAT_EQ(pan->Increase, increase) << "the window keeps its width until the next zoom input";
}

// Dragging empty space keeps the world point first touched under the pointer.
TEST(PerspectivePan, DragOnEmptySpacePansWithTheTouchedPointUnderThePointer) {
    CameraStage s;
    s.Wheel(OverTheGap(s), 1, 4);  // closer in: the window is wide enough for the drag
    const Vec2 from = OverTheGap(s), to = from + Vec2{-70, 25};
    const Vec3 touched = s.Under(from);
    const Vec3 before = s.CamAt();
    s.ButtonDrag(0, from, to);
    EXPECT_GT(std::fabs(s.CamAt().x - before.x), 0.5f) << "the view moved";
    ExpectNear(s.Under(to), touched, kNear, "the touched point stays under the pointer");
    EXPECT_EQ(s.BeamCount(), 0);
}

// A press on a snap point draws a beam, with the mouse and with a finger alike; the view holds.
TEST(PerspectivePan, PressOnASnapPointDrawsInsteadOfPanning) {
    for (bool finger : {false, true}) {
        CameraStage s;
        const Vec3 before = s.CamAt();
        const Vec2 from = s.Pixel({-4, 0, 0}), to = s.Pixel({-3, 0, 0});
        if (finger) {
            ScriptedInput::TouchBegin(0, from);
            s.Frames(1);
            for (int i = 1; i <= 4; ++i) {
                ScriptedInput::TouchMove(0, from + (to - from) * (i / 4.0f));
                s.Frames(1);
            }
            ScriptedInput::TouchEnd(0, to);
            s.Frames(2);
        } else {
            s.ButtonDrag(0, from, to);
        }
        EXPECT_EQ(s.BeamCount(), 1) << (finger ? "finger" : "mouse");
        ExpectNear(s.CamAt(), before, 0, finger ? "finger: the view held" : "mouse: the view held");
    }
}

// The right and the middle button only ever pan, even from a snap point.
TEST(PerspectivePan, RightAndMiddleButtonsPanFromAnywhere) {
    for (int button : {1, 2}) {
        CameraStage s;
        s.Wheel(OverTheGap(s), 1, 4);
        const Vec2 from = s.Pixel({-4, 0, 0}), to = from + Vec2{60, -30};
        const Vec3 touched = s.Under(from);
        s.ButtonDrag(button, from, to);
        ExpectNear(s.Under(to), touched, kNear, button == 1 ? "right button" : "middle button");
        EXPECT_EQ(s.BeamCount(), 0);
    }
}

TEST(PerspectivePan, WheelZoomsAboutThePointerAndNotOverTheInterface) {
    CameraStage s;
    PerspectivePan* pan = s.Pan();
    const Vec2 at{300, 480};
    const Vec3 under = s.Under(at);
    const float z = s.CamAt().z;
    s.Wheel(at, 1);
    EXPECT_NEAR(s.CamAt().z, z + 1, kNear) << "one step closer";
    ExpectNear(s.Under(at), under, kNear, "the point under the pointer stays");
    s.Wheel(at, -1);
    EXPECT_NEAR(s.CamAt().z, z, kNear);
    ExpectNear(s.Under(at), under, kNear, "and back");

    // The cost panel, top right: the wheel there is the interface's.
    const Rect cost = GameObject::Find("CostPanel")->GetComponent<RectTransform>()->ScreenRect();
    const Vec2 overPanel = cost.Center();
    s.Wheel(overPanel, 1);
    EXPECT_NEAR(pan->CurrentZoom, z, kNear);
}

// Spreading two fingers zooms in about their midpoint; afterwards the finger left down does not
// pan until every finger has been lifted.
TEST(PerspectivePan, PinchZoomsAboutTheFingersAndOneFingerLeftDoesNotPan) {
    CameraStage s;
    PerspectivePan* pan = s.Pan();
    s.Wheel(OverTheGap(s), 1, 4);  // room in the window for the one-finger pan at the end
    const Vec2 a{500, 300}, b{700, 300};
    const Vec3 middle = s.Under((a + b) * 0.5f);
    const float z = pan->CurrentZoom;
    ScriptedInput::TouchBegin(0, a);
    ScriptedInput::TouchBegin(1, b);
    s.Frames(1);
    ScriptedInput::TouchMove(0, a - Vec2{50, 0});
    ScriptedInput::TouchMove(1, b + Vec2{50, 0});
    s.Frames(1);
    EXPECT_NEAR(pan->CurrentZoom, z + 0.01f * 100, kNear) << "100 pixels wider: one step in";
    EXPECT_EQ(pan->CekTouch, 2);
    ExpectNear(s.Under((a + b) * 0.5f), middle, kNear, "the midpoint stays");

    ScriptedInput::TouchEnd(1, b + Vec2{50, 0});
    s.Frames(1);
    const Vec3 held = s.CamAt();
    for (int i = 1; i <= 4; ++i) {
        ScriptedInput::TouchMove(0, a + Vec2{-50.0f + 30 * i, 10.0f * i});
        s.Frames(1);
    }
    ExpectNear(s.CamAt(), held, 0, "no pan after a pinch");
    ScriptedInput::TouchEnd(0, a);
    s.Frames(2);  // the lifted finger is reported for one frame more
    EXPECT_EQ(pan->CekTouch, 0);

    // A fresh finger pans again.
    const Vec2 from = OverTheGap(s);
    const Vec3 touched = s.Under(from);
    ScriptedInput::TouchBegin(0, from);
    s.Frames(1);
    for (int i = 1; i <= 4; ++i) {
        ScriptedInput::TouchMove(0, from + Vec2{-12.0f * i, 0});
        s.Frames(1);
    }
    ExpectNear(s.Under(from + Vec2{-48, 0}), touched, kNear, "one finger pans");
    ScriptedInput::TouchEnd(0, from + Vec2{-48, 0});
    s.Frames(1);
}

TEST(PerspectivePan, ZoomStaysWithinTheStageRange) {
    CameraStage s;
    PerspectivePan* pan = s.Pan();
    ASSERT_LT(pan->zoomOutMin, pan->zoomOutMax);
    s.Wheel(OverTheGap(s), 1, 80);
    EXPECT_FLOAT_EQ(s.CamAt().z, pan->zoomOutMax);
    EXPECT_NEAR(pan->zoomOutMax, -5, kNear) << "the default nearest zoom: 5 from the bridge";
    s.Wheel(OverTheGap(s), -1, 80);
    EXPECT_FLOAT_EQ(s.CamAt().z, pan->zoomOutMin);
    EXPECT_FLOAT_EQ(pan->Increase, 0);
}

// At every zoom, in building and in the run, the player can pan the far ends of the crossing
// into view (the start platform's rear, the stop marker, the gap's floor, the grid's top), and
// no further than the window lets the camera go.
TEST(PerspectivePan, TheCrossingIsInReachAtEveryZoom) {
    for (bool run : {false, true}) {
        CameraStage s("1H");
        if (run) s.FlyToTestView();
        PerspectivePan* pan = s.Pan();
        Camera* cam = s.Cam()->GetComponent<Camera>();
        float rear = 0;
        for (Transform* slab : GameObject::Find("LandasanMobil")->transform.Children())
            rear = std::min(rear, slab->Position().x - slab->LossyScale().x / 2);
        const Vec3 ends[] = {{rear, 0, 0}, {13 + 1, 0, 0}, {0, -5, 0}, {0, 4.5f, 0}};
        for (int zoomSteps : {0, 12, 80}) {
            s.Wheel(OverTheGap(s), -1, 80);
            s.Wheel(OverTheGap(s), 1, zoomSteps);
            for (Vec3 end : ends) {
                // Drag the end towards the middle with the right button, as far as the view goes.
                const Vec2 mid{Screen::width / 2.0f, Screen::height / 2.0f};
                for (int tries = 0; tries < 12; ++tries) {
                    const Vec3 at = cam->WorldToScreenPoint(end);
                    const Vec2 goal{std::clamp(at.x, 0.1f * Screen::width, 0.9f * Screen::width),
                                    std::clamp(at.y, 0.1f * Screen::height, 0.9f * Screen::height)};
                    if (goal.x == at.x && goal.y == at.y) break;
                    s.ButtonDrag(1, mid, mid + (goal - Vec2{at.x, at.y}), 2);
                }
                Vec3 seen = cam->WorldToViewportPoint(end);
                EXPECT_TRUE(seen.x >= -0.01f && seen.x <= 1.01f && seen.y >= -0.01f && seen.y <= 1.01f)
                    << (run ? "run" : "building") << ", " << zoomSteps << " steps in: (" << end.x << ", "
                    << end.y << ") seen at " << seen.x << ", " << seen.y;
                // The window holds: the camera never strays past it.
                const float k = pan->WindowScale();
                const float cx = (pan->PosXOutMin + pan->PosXOutMax) / 2,
                            hx = (pan->PosXOutMax - pan->PosXOutMin) / 2;
                EXPECT_LE(std::fabs(s.CamAt().x - cx), hx * k + kNear);
            }
        }
    }
}

// The drag toggle set to drawing keeps one finger from panning while building; in the run, with
// snapping off, one finger always pans.
TEST(PerspectivePan, OneFingerAlwaysPansInTheRun) {
    CameraStage s;
    s.Wheel(OverTheGap(s), 1, 4);
    s.Pan()->dragOff();
    const Vec3 before = s.CamAt();
    s.ButtonDrag(0, OverTheGap(s), OverTheGap(s) + Vec2{-60, 0});
    ExpectNear(s.CamAt(), before, 0, "the toggle holds the view while building");

    s.FlyToTestView();
    s.Wheel(OverTheGap(s), 1, 4);
    const Vec2 from = OverTheGap(s);
    const Vec3 touched = s.Under(from);
    s.ButtonDrag(0, from, from + Vec2{-60, 0});
    ExpectNear(s.Under(from + Vec2{-60, 0}), touched, kNear, "in the run one finger pans");
}

// A press held while the camera flies does not jerk the view when the pan camera takes over.
TEST(PerspectivePan, APressHeldThroughAFlightDoesNotPan) {
    CameraStage s;
    const Vec2 from = OverTheGap(s);
    ScriptedInput::PressAt(from);
    s.Frames(1);
    StartTestRun();
    ASSERT_TRUE(s.FramesUntil([&] { return s.Pan()->Enabled(); }));
    const Vec3 landed = s.CamAt();
    for (int i = 1; i <= 4; ++i) {
        ScriptedInput::MoveTo(from + Vec2{-20.0f * i, 0});
        s.Frames(1);
    }
    ExpectNear(s.CamAt(), landed, 0, "the held press does not pan");
    ScriptedInput::ReleaseAt(from);
    s.Frames(1);
}

}  // namespace
}  // namespace sw
