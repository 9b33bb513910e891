// A replay played on its timeline: it ends as recorded, also after scrubbing back and on; paused
// it stands still and steps one physics step at a time; its speeds are slow motion below 1x and
// fast-forward above.

#include <gtest/gtest.h>

#include "content/GameRuntime.h"
#include "content/ReplayPlayer.h"
#include "content/RunWatch.h"
#include "content/StageBridges.h"
#include "content/StageRun.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace sw {
namespace {

Replay RecordedDeck(StageData& stage) {
    std::string error;
    auto s = LoadStage("1A", error);
    EXPECT_TRUE(s) << error;
    stage = s.value_or(StageData{});
    const BridgePlan deck = PlainDeck(stage, error).value_or(BridgePlan{});
    RunOptions o;
    o.run = true;
    auto report = RunStage(stage, deck, o);
    EXPECT_TRUE(report);
    return ReplayOf(stage, "1A", deck, o.inputs, report.value_or(StageRunReport{}));
}

struct Window {
    Engine engine;
    Window() {
        AddGameSystems(engine, true);
        engine.AddSystem<RenderSystem>(Backend::Null);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
    }
    // Frames until `done`, at most `seconds` of them.
    template <class Pred>
    bool Until(Pred done, float seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            engine.Frame(1.0f / 60);
        }
        return done();
    }
};

TEST(ReplayPlayer, PlaysToTheRecordedEndAndAgainAfterScrubbingBackAndOn) {
    StageData stage;
    const Replay replay = RecordedDeck(stage);
    ASSERT_EQ(replay.outcome, "failed");
    Window w;
    ReplayPlayer* p = PlayReplay(replay, stage, "replay test");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(w.Until([&] { return p->Checked(); }, 30));
    EXPECT_EQ(p->Status().rfind("Checked", 0), 0u) << p->Status();
    EXPECT_EQ(RunWatch::Current()->Record().poseHash, replay.poseHash);

    // Back to a moment before the break, then on past the end: the same run again.
    p->Seek(100);
    w.Frames(1);
    EXPECT_EQ(p->Step(), 100);
    EXPECT_FALSE(p->Checked());
    p->Seek(replay.steps + 10);
    w.Frames(1);
    EXPECT_EQ(p->Step(), replay.steps + 10);
    EXPECT_TRUE(p->Checked());
    EXPECT_EQ(p->Status().rfind("Checked", 0), 0u) << p->Status();
    EXPECT_EQ(RunWatch::Current()->Record().poseHash, replay.poseHash);
    EXPECT_TRUE(RenderSystem::Current()->drawing);
}

TEST(ReplayPlayer, PausedItStandsStillStepsOneStepAtATimeAndItsSpeedsAreSlowMotionOrFastForward) {
    StageData stage;
    const Replay replay = RecordedDeck(stage);
    Window w;
    ReplayPlayer* p = PlayReplay(replay, stage, "replay test");
    w.Frames(30);
    p->TogglePause();
    w.Frames(1);
    const int at = p->Step();
    EXPECT_GT(at, 0);
    w.Frames(20);
    EXPECT_EQ(p->Step(), at);
    p->StepOnce();
    w.Frames(1);
    EXPECT_EQ(p->Step(), at + 1);
    EXPECT_TRUE(p->paused);

    p->TogglePause();
    for (int i = 0; i < 5; ++i) p->Slower();
    w.Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.25f);
    EXPECT_EQ(Time::fastForward, 1);
    for (int i = 0; i < 5; ++i) p->Faster();
    w.Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_EQ(Time::fastForward, 4);
    // At 4x the run reaches its end sooner, and it is still the recorded one.
    ASSERT_TRUE(w.Until([&] { return p->Checked(); }, 10));
    EXPECT_EQ(p->Status().rfind("Checked", 0), 0u) << p->Status();
    ASSERT_TRUE(w.Until([&] { return p->paused; }, 10)) << "it stops at the end of its timeline";
    EXPECT_EQ(p->Step(), p->EndStep());
}

}  // namespace
}  // namespace sw
