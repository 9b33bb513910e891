#include <gtest/gtest.h>

#include <cmath>

#include "CameraStage.h"
#include "engine/core/Log.h"
#include "vehicles/NewPower.h"

namespace sw {
namespace {

using test::CameraStage;

bool Same(Vec3 a, Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The Play control: nothing moves until the run-start animation has played; the first frame of
// the flight starts the run, long before the camera is there; then the flight lands at the test
// view and hands the camera back to the pan camera.
TEST(CameraFlight, TheFlightStartsTheRunInItsFirstFrame) {
    CameraStage s;
    const Vec3 building = s.CamAt();
    StartTestRun();
    EXPECT_FALSE(s.Pan()->Enabled());
    EXPECT_TRUE(s.Flight()->Enabled());
    int frames = 0;
    while (!s.setup()->OnOff2 && frames < 100) {
        EXPECT_TRUE(Same(s.CamAt(), building))
            << "frame " << frames << ": the camera waits for the animation";
        s.Frames(1);
        ++frames;
    }
    EXPECT_TRUE(s.Anim()->Finished2);
    EXPECT_NEAR(frames * 0.02f, s.Anim()->AnimObj2.seconds, 0.05f) << "the run waits for the run-start clip";
    EXPECT_EQ(s.setup()->LevelStage(), eLevelStage::PlayStage);
    EXPECT_FALSE(Same(s.CamAt(), building)) << "the run starts in the flight's first frame";
    EXPECT_FALSE(s.Flight()->AtView(s.TestView())) << "... before the camera arrives";

    ASSERT_TRUE(s.FramesUntil([&] { return !s.Flight()->Enabled(); }, 100)) << "lands within 2 s";
    EXPECT_TRUE(s.Flight()->AtView(s.TestView()));
    EXPECT_TRUE(s.Pan()->Enabled());
    EXPECT_NEAR(s.Pan()->CurrentZoom, s.CamAt().z, 1e-4f) << "the pan camera zooms on from where it landed";
    EXPECT_EQ(s.LogCount("Shoot"), 0);
}

// Back to building from wherever the player panned: the stage is building at once, the camera
// flies back to the building view and the pan camera takes over there.
TEST(CameraFlight, BackToBuildingFliesToTheBuildingView) {
    CameraStage s;
    s.FlyToTestView();
    s.Wheel({400, 300}, 1, 5);
    s.ButtonDrag(1, {400, 300}, {600, 380});
    ASSERT_FALSE(s.Flight()->AtView(s.TestView()));
    BackToBuilding();
    EXPECT_EQ(s.setup()->LevelStage(), eLevelStage::SetupStage);
    EXPECT_FALSE(s.Pan()->Enabled());
    ASSERT_TRUE(s.FramesUntil([&] { return s.Pan()->Enabled(); }, 100));
    EXPECT_FALSE(s.Flight()->Enabled());
    EXPECT_TRUE(s.Flight()->AtView(s.BuildView()));
    EXPECT_TRUE(s.setup()->AllowSnap);
    // And the next run flies again.
    s.FlyToTestView();
    EXPECT_TRUE(s.Flight()->AtView(s.TestView()));
}

// Once the stage has opened (its return clip ended), the Play control's flight must not take the
// stale "return done" for its own and land at once.
TEST(CameraFlight, TheFlightAfterTheStageHasOpenedDoesNotLandAtOnce) {
    CameraStage s;
    ASSERT_TRUE(s.FramesUntil([&] { return s.Anim()->OnPlay; }, 100));
    StartTestRun();
    s.Frames(1);
    EXPECT_TRUE(s.Flight()->Enabled());
    EXPECT_FALSE(s.Pan()->Enabled());
    ASSERT_TRUE(s.FramesUntil([&] { return s.setup()->OnOff2; }, 100)) << "the run starts";
}

// "Within 1 % of the view": every coordinate within 1 % of the view's distance to the bridge,
// whatever the signs of the view's coordinates.
TEST(CameraFlight, ArrivalIsWithinOnePercentOfTheView) {
    CameraStage s;
    Lerper2* flight = s.Flight();
    GameObject* view = s.TestView();
    const Vec3 views[] = {{3, 2, -20}, {-3, -2, -20}, {2, -1.5f, -12}, {0, 0, -8}};
    for (Vec3 v : views) {
        view->transform.SetPosition(v);
        const float d = std::fabs(v.z);
        struct Offset {
            Vec3 by;
            bool at;
        };
        const Offset offsets[] = {{{0, 0, 0}, true},           {{0.009f * d, -0.009f * d, 0.009f * d}, true},
                                  {{0.011f * d, 0, 0}, false}, {{0, -0.011f * d, 0}, false},
                                  {{0, 0, 0.011f * d}, false}, {{0, 0, -0.011f * d}, false}};
        for (const Offset& o : offsets) {
            s.Cam()->transform.SetPosition(v + o.by);
            EXPECT_EQ(flight->AtView(view), o.at) << "view " << v.x << ", " << v.y << ", " << v.z
                                                  << " off by " << o.by.x << ", " << o.by.y << ", " << o.by.z;
        }
    }
}

// A finish while the player has panned and zoomed away: the camera returns to the test view and
// the finish panel opens only once it is there, once per finish. Runs started through the flight
// and straight through BridgeBuilderGUI.Play (tools, the headless command) alike.
TEST(CameraFlight, FinishOpensThePanelOnlyAtTheTestViewOncePerFinish) {
    for (bool throughFlight : {true, false}) {
        CameraStage s;
        s.Seconds(1.4f);  // the vehicle has found its interface
        NewPower* car = FindObjectOfType<NewPower>();
        ASSERT_TRUE(car);
        for (int finish = 1; finish <= 2; ++finish) {
            if (throughFlight) {
                s.FlyToTestView();
            } else {
                s.gui()->Play();
                s.Frames(1);
            }
            s.Wheel({400, 300}, 1, 6);
            s.ButtonDrag(1, {400, 300}, {700, 200});
            ASSERT_FALSE(s.Flight()->AtView(s.TestView()));
            car->Finished_Vehicle();
            car->Finished_Vehicle();  // a second vehicle over the line: still one display
            bool seenAway = false;
            bool wasAtView = false;
            const bool opened = s.FramesUntil(
                [&] {
                    if (s.FinishPanel()->ActiveSelf()) return true;
                    wasAtView = s.Flight()->AtView(s.TestView());
                    if (!wasAtView) seenAway = true;
                    return false;
                },
                200);
            ASSERT_TRUE(opened) << "finish " << finish;
            EXPECT_TRUE(seenAway) << "the camera had to come back";
            EXPECT_TRUE(wasAtView) << "the panel opened with the camera at the test view";
            EXPECT_FALSE(s.Pan()->Enabled()) << "no panning under the finish panel";
            s.Frames(20);
            EXPECT_EQ(s.LogCount("Shoot"), finish) << (throughFlight ? "flight" : "direct");
            BackToBuilding();
            s.FinishPanel()->SetActive(false);  // the panels close their own
            ASSERT_TRUE(s.FramesUntil([&] { return s.Pan()->Enabled(); }, 100));
        }
    }
}

// A stage whose test view is its building view: there is no flight to make, and Play still
// starts the run once the run-start clip has played; back to building works as ever.
TEST(CameraFlight, PlayStartsTheRunWhenTheTestViewIsTheBuildingView) {
    StageData d = test::StageFile("1A");
    d.buildView = StageRect{{-12, -6}, {12, 8}};
    d.testView = d.buildView;
    CameraStage s(d);
    ASSERT_TRUE(s.Flight()->AtView(s.TestView()));
    for (int round = 0; round < 2; ++round) {
        StartTestRun();
        ASSERT_TRUE(s.FramesUntil([&] { return s.setup()->OnOff2; }, 100)) << "round " << round;
        EXPECT_EQ(s.setup()->LevelStage(), eLevelStage::PlayStage);
        ASSERT_TRUE(s.FramesUntil([&] { return s.Pan()->Enabled(); }, 100));
        BackToBuilding();
        ASSERT_TRUE(s.FramesUntil([&] { return s.Pan()->Enabled(); }, 100));
        EXPECT_EQ(s.setup()->LevelStage(), eLevelStage::SetupStage);
    }
}

}  // namespace
}  // namespace sw
