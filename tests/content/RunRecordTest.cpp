// What a run records on the step it is decided: the first joint that broke, the peak load over
// limit and the state of every body. The same bridge gives the same record at any frame rate,
// slow motion or fast-forward, in a second test within the same program, and whatever the
// pointer does meanwhile.

#include <gtest/gtest.h>

#include "content/GameRuntime.h"
#include "content/RunWatch.h"
#include "content/StageRun.h"
#include "content/StageSession.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "stage/SnapControl.h"

namespace sw {
namespace {

const std::string kData = std::string(SPANWRIGHT_SOURCE_DIR) + "/tests/data/";

struct Loaded {
    StageData stage;
    BridgePlan hint, weak;
};

Loaded Load(const std::string& stage, const std::string& weakBridge) {
    std::string error;
    auto s = LoadStage(kData + "stages/" + stage + ".json", error);
    EXPECT_TRUE(s) << error;
    auto w = LoadBridgeFile(kData + "bridges/" + weakBridge + ".json", error);
    EXPECT_TRUE(w) << error;
    return {*s, s->hintBridge, w.value_or(BridgePlan{})};
}

void ExpectSameRun(const StageRunReport& a, const StageRunReport& b) {
    EXPECT_EQ(a.poseHash, b.poseHash);
    EXPECT_EQ(a.runSteps, b.runSteps);
    EXPECT_EQ(a.outcome, b.outcome);
    EXPECT_EQ(a.simSeconds, b.simSeconds);
    EXPECT_EQ(a.broken, b.broken);
    EXPECT_EQ(a.peakShare, b.peakShare);
    EXPECT_EQ(a.firstBreak.has_value(), b.firstBreak.has_value());
    if (a.firstBreak && b.firstBreak) {
        EXPECT_EQ(a.firstBreak->time, b.firstBreak->time);
        EXPECT_EQ(a.firstBreak->force, b.firstBreak->force);
    }
}

TEST(RunRecord, TheFirstBreakNamesTheBeamThatGaveWayFirstWithItsTimeForceAndLimit) {
    // Too few cables on the left: the deck hangs on the right-hand tower, whose post gives way
    // first. Other beams break after it and further over their limits: a record of the run's
    // worst overload or of its last break would not name the post.
    Loaded l = Load("cable-stayed", "cable-stayed-too-few-cables");
    auto r = RunStage(l.stage, l.weak, true, 30);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->outcome, "failed");
    ASSERT_TRUE(r->firstBreak);
    const FirstBreakReport& b = *r->firstBreak;
    EXPECT_EQ(b.material, "steel1");
    EXPECT_NEAR(b.from.x, 3, 1e-3);
    EXPECT_NEAR(b.from.y, 0, 1e-3);
    EXPECT_NEAR(b.to.x, 3, 1e-3);
    EXPECT_NEAR(b.to.y, 2, 1e-3);
    // The beam is one of the file's, named by its drawn ends in the file's own order.
    bool inPlan = false;
    for (const StageBeam& beam : l.weak.beams)
        inPlan |= beam.material == b.material && beam.from.x == 3 && beam.from.y == 0 && beam.to.y == 2;
    EXPECT_TRUE(inPlan);
    EXPECT_EQ(b.limit, l.stage.MaxPowerBeam1);
    EXPECT_GT(b.force, b.limit);
    EXPECT_GT(b.time, 0.1);
    EXPECT_LT(b.time, r->simSeconds);
    EXPECT_GT(r->broken, 1);
    EXPECT_GT(r->peakShare, b.force / b.limit);
}

struct ShareCase {
    const char* stage;
    const char* weakBridge;
    bool weakBreaks;  // the weak bridge fails by a break (not by blocking the ship)
};

class PeakShare : public ::testing::TestWithParam<ShareCase> {};

TEST_P(PeakShare, StaysUnderOneWhereTheBridgeHoldsAndReachesOneWhereAJointBreaks) {
    const ShareCase& c = GetParam();
    Loaded l = Load(c.stage, c.weakBridge);
    auto hint = RunStage(l.stage, l.hint, true, 30);
    auto weak = RunStage(l.stage, l.weak, true, 30);
    ASSERT_TRUE(hint && weak);
    EXPECT_EQ(hint->outcome, "passed");
    EXPECT_EQ(hint->broken, 0);
    EXPECT_FALSE(hint->firstBreak);
    EXPECT_GT(hint->peakShare, 0.05f);  // the bridge was loaded at all
    EXPECT_LT(hint->peakShare, 1.0f);
    EXPECT_EQ(weak->outcome, "failed");
    if (c.weakBreaks) {
        EXPECT_GT(weak->broken, 0);
        EXPECT_TRUE(weak->firstBreak);
        EXPECT_GE(weak->peakShare, 1.0f);
    } else {
        EXPECT_EQ(weak->broken, 0);
        EXPECT_FALSE(weak->firstBreak);
        EXPECT_LT(weak->peakShare, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(TestStages, PeakShare,
                         ::testing::Values(ShareCase{"cable-stayed", "cable-stayed-too-few-cables", true},
                                           ShareCase{"train", "train-mild-steel", true},
                                           ShareCase{"split-point", "split-point-not-split", true},
                                           ShareCase{"drawbridge", "drawbridge-rams-too-short", false}),
                         [](const auto& info) {
                             std::string n = info.param.stage;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

class SameRun : public ::testing::TestWithParam<const char*> {};

TEST_P(SameRun, AtTwoOrFourTimesInSlowMotionOrAtAnotherFrameRateTheRunEndsIdentical) {
    const std::string stage = GetParam();
    Loaded l = stage == "drawbridge" ? Load(stage, "drawbridge-rams-too-short")
               : stage == "train"    ? Load(stage, "train-mild-steel")
                                     : Load(stage, "cable-stayed-too-few-cables");
    for (const BridgePlan* plan : {&l.hint, &l.weak}) {
        RunOptions base;
        base.run = true;
        auto normal = RunStage(l.stage, *plan, base);
        ASSERT_TRUE(normal);
        for (int ff : {2, 4}) {
            RunOptions fast = base;
            fast.fastForward = ff;
            fast.frameSeconds = 1.0f / 60;
            auto f = RunStage(l.stage, *plan, fast);
            ASSERT_TRUE(f);
            SCOPED_TRACE(stage + " at " + std::to_string(ff) + "x");
            ExpectSameRun(*normal, *f);
            EXPECT_EQ(normal->maxForce, f->maxForce);
        }
        RunOptions slow = base;
        slow.timeScale = 0.25f;
        slow.frameSeconds = 1.0f / 30;
        auto s = RunStage(l.stage, *plan, slow);
        ASSERT_TRUE(s);
        SCOPED_TRACE(stage + " in slow motion at 30 frames a second");
        ExpectSameRun(*normal, *s);
    }
}

INSTANTIATE_TEST_SUITE_P(TestStages, SameRun, ::testing::Values("cable-stayed", "drawbridge", "train"),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

// One test in an engine that is already running, the way RunStage makes it.
RunRecord SessionIn(Engine& engine, const Loaded& l, const BridgePlan& plan) {
    StageSession session([&](float dt) { engine.Frame(dt); });
    EXPECT_TRUE(session.Load(l.stage));
    session.Build(plan);
    session.StartRun(RunInputs{});
    while (!session.Decided()) engine.Frame(0.02f);
    return RunWatch::Current()->Record();
}

// A test with half a second of frames before the bridge is drawn and as many after it (still
// within the time the stage settles: the run begins on the same step), and the run; `pointer`
// may move the pointer in each of those frames.
RunRecord WithPointer(const Loaded& l, const BridgePlan& plan, const std::function<void(int)>& pointer) {
    Engine engine;
    AddGameSystems(engine, true);
    StageSession session([&](float dt) { engine.Frame(dt); });
    EXPECT_TRUE(session.Load(l.stage));
    int frame = 0;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i, ++frame) {
            if (pointer) pointer(frame);
            engine.Frame(0.02f);
        }
    };
    frames(25);
    session.Build(plan);
    frames(25);
    session.StartRun(RunInputs{});
    while (!session.Decided()) frames(1);
    return RunWatch::Current()->Record();
}

TEST(RunRecord, ASecondTestInTheSameProgramIsTheSameRunAsTheFirst) {
    Loaded l = Load("train", "train-mild-steel");
    auto fresh = RunStage(l.stage, l.weak, true, 30);
    ASSERT_TRUE(fresh);
    Engine engine;
    AddGameSystems(engine, true);
    SessionIn(engine, l, l.hint);  // another bridge first, with breaks of its own
    RunRecord again = SessionIn(engine, l, l.weak);
    EXPECT_EQ(again.poseHash, fresh->poseHash);
    EXPECT_EQ(again.steps, fresh->runSteps);
    EXPECT_EQ(again.outcome, fresh->outcome);
}

TEST(RunRecord, ThePointerWanderingOverTheBridgeBeforeAndDuringTheRunLeavesTheRunAsItWas) {
    Loaded l = Load("cable-stayed", "cable-stayed-too-few-cables");
    RunRecord still = WithPointer(l, l.weak, {});
    std::vector<Vec3> nodes;
    RunRecord wandering = WithPointer(l, l.weak, [&](int frame) {
        if (nodes.empty())
            for (SnapControl* n : Engine::Current()->FindObjectsOfType<SnapControl>(true))
                nodes.push_back(n->transform->Position());
        Camera* cam = Camera::Main();
        if (!cam || nodes.empty()) return;
        // Over one grid node after another, a frame on each and a frame off them.
        Vec3 at = cam->WorldToScreenPoint(nodes[(frame / 2) % nodes.size()]);
        Input::FeedMouseMove(frame % 2 ? Vec2{at.x + 40, at.y + 40} : Vec2{at.x, at.y});
    });
    EXPECT_EQ(wandering.poseHash, still.poseHash);
    EXPECT_EQ(wandering.steps, still.steps);
}

}  // namespace
}  // namespace sw
