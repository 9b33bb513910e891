// The pace of frames and drawing: the limiter on a manual clock (its sleeps cost no real time),
// the render interval on the real stages, the pause key.

#include <gtest/gtest.h>

#include <memory>

#include "Harness.h"
#include "StageKit.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/FramePacing.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "outcome/RunOutcome.h"
#include "presentation/FPS_InGame.h"
#include "presentation/FPS_MainMenu.h"
#include "presentation/FrameRateManager.h"
#include "presentation/MoveSlowly.h"
#include "presentation/PauseSystem.h"
#include "shell/SingleBar.h"
#include "shell/ToolPanel.h"
#include "vehicles/CarControl_Connect.h"

namespace sw {
namespace {

// A memory size and the frame rate and quality level expected for it.
struct MemoryCase {
    int megabytes;
    float rate;
    int quality;
};

// The rows sit on both sides of the two limits. Below 3000 gives 29 and 1, from 3001 to 5000 gives
// 35 and 2, and above 5000 gives 50 and 3.
TEST(FrameRateManager, DeviceClassFollowsMemoryAndExactly3000KeepsTheDefaults) {
    const MemoryCase cases[] = {{512, 29, 1},  {2999, 29, 1}, {3000, 60, 0}, {3001, 35, 2},
                                {5000, 35, 2}, {5001, 50, 3}, {64000, 50, 3}};
    for (const MemoryCase& c : cases) {
        // These seeds are what the 3000 row expects back, since for that size the function leaves
        // its reference arguments as they are. They are set afresh for each row so that no result
        // carries over from the row before.
        float rate = 60;
        int quality = 0;
        FrameRateManager::ClassForMemory(c.megabytes, rate, quality);
        EXPECT_EQ(rate, c.rate) << c.megabytes << " MB";
        EXPECT_EQ(quality, c.quality) << c.megabytes << " MB";
    }
}

// An engine with only the limiter, paced on a manual clock that frames cost `work` seconds of.
struct Limited {
    // The harness must come before the loop, whose initializer uses its engine; members are
    // initialized in the order of declaration.
    test::Harness h;
    std::shared_ptr<ManualFrameClock> clock = std::make_shared<ManualFrameClock>();
    FrameRateManager* manager = nullptr;
    FrameLoop loop{h.engine()};

    explicit Limited(float rate) {
        FramePacing::SetClock(clock);
        // Set before the manager exists, because this is the limit it has to hand back when it is
        // destroyed.
        FramePacing::targetFrameRate = 60;
        manager = GameObject::Create("Advanced FPS Counter")->AddComponent<FrameRateManager>();
        manager->TargetFrameRate = rate;
    }
    // Frames until `seconds` of the clock have gone by.
    int RunFor(double seconds, double work = 0.004) {
        // The work passes first and the step then waits for the rest of the budget. At 50 frames a
        // second that is 4 ms of work plus 16 ms of waiting. The small tolerance keeps rounding in
        // the summed times from adding a frame.
        const double end = clock->Now() + seconds;
        int frames = 0;
        while (clock->Now() < end - 1e-9) {
            clock->Advance(work);
            loop.Step();
            ++frames;
        }
        return frames;
    }
};

TEST(FrameRateManager, HoldsItsRateWithVsyncOffAndNoEngineLimit) {
    Limited l(50);
    // Vertical sync is off and the engine's own limit is far out of reach, so the manager's
    // schedule is what holds the rate.
    EXPECT_EQ(FramePacing::vSyncCount, 0);
    EXPECT_EQ(FramePacing::targetFrameRate, 9999);
    EXPECT_GT(l.manager->systemMemorySize, 0);
    const int frames = l.RunFor(5.0);
    // 5 s at 50 frames a second is 250; the tolerance of 1 covers the ends of the interval.
    EXPECT_NEAR(frames, 250, 1);
    // The frame time the game sees is the budget, not the work.
    EXPECT_NEAR(Time::unscaledDeltaTime, 0.02, 1e-6);
}

// Half a second at 50 frames a second is 25 frames of delay. The step right after the stall uses
// up one, which leaves about 24 that should run without waiting.
TEST(FrameRateManager, AfterAStallTheFramesBehindFollowWithoutWaiting) {
    Limited l(50);
    l.RunFor(1.0);
    l.clock->Advance(0.5);  // a half-second stall inside one frame
    l.loop.Step();
    int unpaced = 0;
    for (int i = 0; i < 40; ++i) {
        const int sleeps = l.clock->Sleeps();
        l.loop.Step();  // frames that cost nothing: the schedule alone decides
        // An unchanged sleep count means that this step did not wait.
        if (l.clock->Sleeps() == sleeps) ++unpaced;
    }
    EXPECT_NEAR(unpaced, 24, 2);
    // ...and then the pace is back.
    EXPECT_NEAR(l.RunFor(1.0), 50, 1);
}

// Ten minutes at 50 frames a second would be 30000 frames to catch up. The limiter must drop most
// of that debt: at most 51 of the next 200 frames may run without a wait.
TEST(FrameRateManager, AMachineThatSleptDoesNotRunUnpacedForMinutes) {
    Limited l(50);
    l.RunFor(1.0);
    l.clock->Advance(600);  // a suspended laptop
    l.loop.Step();
    int unpaced = 0;
    for (int i = 0; i < 200; ++i) {
        const int sleeps = l.clock->Sleeps();
        l.clock->Advance(0.004);
        l.loop.Step();
        if (l.clock->Sleeps() == sleeps) ++unpaced;
    }
    EXPECT_LE(unpaced, 51);
    EXPECT_NEAR(l.RunFor(1.0), 50, 1);
}

TEST(FrameRateManager, RestartsCleanlyAndHandsTheEngineItsLimitBack) {
    Limited l(50);
    l.RunFor(1.0);
    // Restarts the limiter while it is running. The old routine has to go, or two of them would be
    // pacing the same frames.
    l.manager->ChangeFrame_OfftCar();
    l.manager->TargetFrameRate = 25;
    EXPECT_EQ(l.h.engine().RoutineCount(), 1) << "one limiter routine, not two";
    // The new rate must take hold after the restart: 2 s at 25 frames a second is 50.
    EXPECT_NEAR(l.RunFor(2.0), 50, 1);
    Destroy(l.manager->gameObject);
    // One step lets the destruction take effect before the restored limit is read.
    l.loop.Step();
    EXPECT_EQ(FramePacing::targetFrameRate, 60);
    EXPECT_NEAR(l.RunFor(1.0), 60, 1) << "the engine's own limit paces once the manager is gone";
}

// The real first stage, stepped by the window's frame loop on a manual clock.
struct PacedStage {
    // The loop is declared last so that it is destroyed first, before the harness that owns the
    // engine it refers to. The harness is held by pointer because the stage data has to be loaded
    // before it can be built.
    std::shared_ptr<ManualFrameClock> clock;
    StageData data;
    std::unique_ptr<test::StageHarness> h;
    FPS_InGame* fps = nullptr;
    RenderSystem* render = nullptr;
    std::unique_ptr<FrameLoop> loop;

    explicit PacedStage(const char* code) {
        std::string error;
        auto stage = LoadStage(code, error);
        // ASSERT cannot be used in a constructor, so a failed load is recorded here and
        // construction goes on with empty stage data.
        EXPECT_TRUE(stage) << error;
        if (stage) data = *stage;
        h = std::make_unique<test::StageHarness>(data);
        clock = std::make_shared<ManualFrameClock>();
        // The clock is swapped once the stage is up, and the limiter is then restarted to run on
        // it. Setting the rate last fixes it at 50, so the frame counts below do not depend on
        // this machine's memory.
        FramePacing::SetClock(clock);
        ComponentOf<FrameRateManager>(GameObject::Find("Advanced FPS Counter"))->ChangeFrame_OfftCar();
        ComponentOf<FrameRateManager>(GameObject::Find("Advanced FPS Counter"))->TargetFrameRate = 50;
        fps = FindObjectOfType<FPS_InGame>();
        render = h->engine().GetSystem<RenderSystem>();
        loop = std::make_unique<FrameLoop>(h->engine());
    }
    // Frames drawn over `seconds` of the clock.
    int DrawnOver(double seconds) {
        // The render statistics keep counting up, so the frames drawn in this span are the
        // difference from the start.
        const int before = render->Stats().frames;
        const double end = clock->Now() + seconds;
        while (clock->Now() < end - 1e-9) {
            clock->Advance(0.003);
            loop->Step();
        }
        return render->Stats().frames - before;
    }
};

TEST(FramePacing, TheIdleBuildingViewIsDrawnAQuarterOfItsFramesAndTouchedHalf) {
    PacedStage s("1A");
    ASSERT_NE(s.fps, nullptr);
    // 5 s at 50 frames a second is 250 frames; a quarter of them is 62.5.
    EXPECT_NEAR(s.DrawnOver(5), 63, 1);
    EXPECT_EQ(s.fps->renderInterval, 4);

    s.h->PressAt({0, 12, 0});
    s.loop->Step();
    EXPECT_EQ(s.fps->renderInterval, 2) << "a touch switches at once";
    // The touch is held for the whole span, so half of the 250 frames are drawn. Releasing it
    // brings back the quarter.
    EXPECT_NEAR(s.DrawnOver(5), 125, 1);
    s.h->ReleaseAt({0, 12, 0});
    EXPECT_NEAR(s.DrawnOver(5), 63, 1);
}

TEST(FramePacing, TheSlidingToolPanelIsDrawnHalfItsFrames) {
    PacedStage s("1A");
    // Passing true also finds inactive objects, so the lookup does not depend on the panel being
    // open.
    auto* panel = FindObjectOfType<MoveSlowly>(true);
    auto* tools = FindObjectOfType<ToolPanel>();
    ASSERT_TRUE(panel && tools);
    tools->OpenMaterials();
    int sliding = 0;
    // Leaves the loop in mid-slide, so the checks below see the panel while it is moving. The
    // frame limit makes a stuck panel fail the test instead of hanging it.
    for (int i = 0; i < 100 && panel->Enabled(); ++i) {
        s.loop->Step();
        if (panel->Transit()) ++sliding;
        if (panel->Transit() && panel->Distance > 20) break;
    }
    ASSERT_GT(sliding, 0) << "the panel never slid";
    EXPECT_TRUE(s.fps->_MoveSlowlyTransisi);
    EXPECT_EQ(s.fps->renderInterval, 2);
    // The panel disables itself once it is at rest, which serves as the end signal here.
    for (int i = 0; i < 500 && panel->Enabled(); ++i) s.loop->Step();
    ASSERT_FALSE(panel->Enabled()) << "the panel came to rest";
    // One more step lets the interval logic notice that the panel has stopped.
    s.loop->Step();
    EXPECT_FALSE(s.fps->_MoveSlowlyTransisi);
    EXPECT_EQ(s.fps->renderInterval, 4);
}

// At 50 frames a second, 2 s hold 100 frames. Standing draws 50 of them and driving draws all 100,
// and the label shows the interval in use.
TEST(FramePacing, ADrivingVehicleIsDrawnEveryFrameAStandingOneEverySecond) {
    PacedStage s("1A");
    auto* label = GameObject::Create("FrameLabel")->AddComponent<Text>();
    s.fps->_indicator = label;
    s.h->Build(s.data.hintBridge);
    s.h->TestBridge();
    // The switch to the run takes a while, so frames are stepped until OnOff2 is set, with a limit
    // in case it is not.
    for (int i = 0; i < 400 && !s.h->setup()->OnOff2; ++i) s.loop->Step();
    ASSERT_TRUE(s.h->setup()->OnOff2);
    ASSERT_NE(s.fps->carControl, nullptr);
    EXPECT_NEAR(s.DrawnOver(2), 50, 1) << "standing";
    EXPECT_EQ(label->text, "Frame :2");
    // Several bars may exist; the one marked StartVehicle sets the car going. Ignition can come
    // some frames later, hence the wait that follows.
    for (SingleBar* b : FindObjectsOfType<SingleBar>())
        if (b->StartVehicle) b->Switch(true);
    for (int i = 0; i < 100 && !s.fps->carControl->IgnitionEngine; ++i) s.loop->Step();
    ASSERT_TRUE(s.fps->carControl->IgnitionEngine);
    EXPECT_NEAR(s.DrawnOver(2), 100, 1) << "driving";
    EXPECT_EQ(label->text, "Frame :1");
}

// There is no FrameRateManager here, so the frame loop itself has to hold the pace: 5 s at 60 is
// 300 frames, of which 150 are drawn.
TEST(FramePacing, TheMenuRunsAtSixtyDrawingEverySecondFrame) {
    test::Harness h;
    auto clock = std::make_shared<ManualFrameClock>();
    FramePacing::SetClock(clock);
    GameObject::Create("FPS")->AddComponent<FPS_MainMenu>();
    FrameLoop loop(h.engine());
    auto* render = h.engine().GetSystem<RenderSystem>();
    const int before = render->Stats().frames;
    int frames = 0;
    while (clock->Now() < 5 - 1e-9) {
        clock->Advance(0.002);
        loop.Step();
        ++frames;
    }
    EXPECT_EQ(FramePacing::vSyncCount, 0);
    EXPECT_NEAR(frames, 300, 1);
    EXPECT_NEAR(render->Stats().frames - before, 150, 1);
}

TEST(FramePacing, AScreenshotIsTakenOnAFrameTheIntervalWouldSkip) {
    test::Harness h;
    // With so long an interval the frames of this test are not due for drawing, so the one extra
    // frame counted must come from the capture request.
    FramePacing::renderFrameInterval = 1000;
    auto* render = h.engine().GetSystem<RenderSystem>();
    h.Frames(3);
    const int drawn = render->Stats().frames;
    ScreenCapture::CaptureScreenshot(h.TempDir() / "shot.png");
    h.Frames(1);
    EXPECT_EQ(render->Stats().frames, drawn + 1);
}

TEST(PauseSystem, EscapeInARunFreezesTimeAndTwiceRunsOnAtFullSpeed) {
    std::string error;
    auto stage = LoadStage("1A", error);
    ASSERT_TRUE(stage) << error;
    test::StageHarness h(*stage);
    auto* pause = FindObjectOfType<PauseSystem>();
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->pauseMenu, nullptr);
    EXPECT_FALSE(pause->pauseMenu->ActiveSelf());

    // Building: Escape opens and closes the pause panel, and there is no simulation to freeze.
    GameObject* panel = nullptr;
    // The panel starts closed, so inactive objects are included in the search.
    for (RectTransform* rt : FindObjectsOfType<RectTransform>(true))
        if (rt->gameObject->name == "PausePanel") panel = rt->gameObject;
    ASSERT_NE(panel, nullptr);
    // A press is a frame with the key down and a frame with it up; without the release the second
    // round would not count as a new press.
    for (bool open : {true, false}) {
        Input::FeedKey(KeyCode::Escape, true);
        h.Frames(1);
        Input::FeedKey(KeyCode::Escape, false);
        h.Frames(1);
        EXPECT_EQ(panel->ActiveSelf(), open);
        EXPECT_FALSE(pause->GetIsPaused());
        EXPECT_FALSE(pause->pauseMenu->ActiveSelf());
        EXPECT_EQ(Time::timeScale, 1);
    }

    h.Build(stage->hintBridge);
    h.TestBridge();
    h.Seconds(3);
    ASSERT_TRUE(h.setup()->OnOff2);
    Time::timeScale = 0.25f;  // slow motion
    auto press = [&] {
        Input::FeedKey(KeyCode::Escape, true);
        h.Frames(1);
        Input::FeedKey(KeyCode::Escape, false);
        h.Frames(1);
    };
    press();
    EXPECT_TRUE(pause->GetIsPaused());
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(pause->pauseMenu->ActiveSelf());
    GameObject* notice = ChildOf(pause->pauseMenu, 0);
    ASSERT_NE(notice, nullptr);
    const Rect shown = notice->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(shown.Center().x, Screen::width / 2.0f, 2) << "the notice sits mid-screen";
    EXPECT_NEAR(shown.Center().y, Screen::height / 2.0f, 2);
    EXPECT_GT(shown.width, 100);
    // Fixed time standing still over 20 frames shows that no physics step ran during the pause.
    const double frozen = Time::fixedTime;
    h.Frames(20);
    EXPECT_EQ(Time::fixedTime, frozen);
    press();
    EXPECT_FALSE(pause->GetIsPaused());
    // Resuming sets full speed and does not return to the 0.25 from before the pause.
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(pause->pauseMenu->ActiveSelf());

    // Back to building while paused: the way back is not left frozen.
    press();
    // Makes sure that time really is frozen, as the checks on leaving the run would otherwise
    // prove nothing.
    ASSERT_EQ(Time::timeScale, 0);
    h.BackToDraw();
    h.Frames(2);
    EXPECT_FALSE(pause->GetIsPaused());
    EXPECT_EQ(Time::timeScale, 1);
    h.Seconds(1);
    // Snapping comes back after a second of running time, so building is usable again and not just
    // unpaused.
    EXPECT_TRUE(h.setup()->AllowSnap);
}

}  // namespace
}  // namespace sw
