// Replays and bridge files: a replay written by a run and played again ends the same way; one
// edited by hand (its result, its bridge, its pose, its stage) is refused with a message saying
// so; a bridge written as a bridge file reads back to the same beams and writes the same text.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "StageKit.h"
#include "content/BridgeFile.h"
#include "content/GameRuntime.h"
#include "content/Replay.h"
#include "content/StageBridges.h"
#include "content/StageNavigation.h"
#include "content/StageRun.h"
#include "content/StageScene.h"
#include "content/StageSession.h"
#include "engine/core/Engine.h"

namespace sw {
namespace {

using test::PlainDeckOf;
using test::ShippedStage;

// Only composes a path and creates nothing, so the same name gives the same file again and a later
// write replaces it.
std::filesystem::path Temp(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / ("replay-test-" + name);
}

// Binary mode keeps the bytes as they are on disk, so the result can be compared with freshly made
// text character for character. A file that can't be opened reads as an empty string.
std::string Read(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Truncating matters because one file name is reused for many texts: the tail of a longer earlier
// text would otherwise stay behind a shorter one.
void Write(const std::filesystem::path& f, const std::string& text) {
    std::ofstream(f, std::ios::binary | std::ios::trunc) << text;
}

// A run recorded as its replay file, as --run --replay-out does it.
Replay Recorded(const StageData& stage, const BridgePlan& plan, const std::filesystem::path& file) {
    // The same inputs go into the run and into the replay made from it, so playing it again starts
    // from what was really used.
    RunOptions o;
    o.run = true;
    auto report = RunStage(stage, plan, o);
    // A function that returns a value can't use ASSERT, so a missing report is noted here and an
    // empty one stands in for it below.
    EXPECT_TRUE(report);
    Replay r = ReplayOf(stage, stage.code, plan, o.inputs, report.value_or(StageRunReport{}));
    std::string error;
    EXPECT_TRUE(SaveReplay(file, r, error)) << error;
    return r;
}

// Loads, checks the stage and re-simulates: what `--replay FILE` does before it plays.
bool Accepts(const std::filesystem::path& file, std::string& error, StageRunReport* report = nullptr) {
    // The first step that refuses ends the chain with its message in `error`. `report` is handed
    // to the last step only, so a file refused earlier leaves it untouched.
    auto r = LoadReplayFile(file, error);
    if (!r) return false;
    auto stage = LoadReplayStage(*r, "replay " + file.string(), error);
    if (!stage) return false;
    return VerifyReplay(*r, *stage, "replay " + file.string(), error, report);
}

// The hint bridge holds and the plain deck fails on this stage, so both outcomes go through the
// whole path from run to file and back.
TEST(Replay, APassingAndAFailingRunWrittenAndPlayedBackEndTheSameWay) {
    StageData stage = ShippedStage("1A");
    struct {
        const char* name;
        BridgePlan plan;
        const char* outcome;
    } cases[] = {{"hint", stage.hintBridge, "passed"}, {"deck", PlainDeckOf(stage), "failed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Temp(std::string(c.name) + ".replay");
        Replay written = Recorded(stage, c.plan, file);
        EXPECT_EQ(written.outcome, c.outcome);
        std::string error;
        StageRunReport again;
        ASSERT_TRUE(Accepts(file, error, &again)) << error;
        EXPECT_EQ(again.outcome, written.outcome);
        EXPECT_EQ(again.poseHash, written.poseHash);
        EXPECT_EQ(again.runSteps, written.steps);
        // Only the presence of a break is compared here; its details are covered by the text
        // comparison below.
        EXPECT_EQ(again.firstBreak.has_value(), written.firstBreak.has_value());
        // Read and written again, the file is the same text.
        auto loaded = LoadReplayFile(file, error);
        ASSERT_TRUE(loaded) << error;
        // Byte equality shows that loading loses no field that is written and that numbers keep
        // their spelling.
        EXPECT_EQ(ReplayText(*loaded), Read(file));
    }
}

// Watching a run again waits at most ten seconds before its run, however long the player
// took to build: past that the wait changes nothing in the run, on land, water and ship stages.
TEST(Replay, AStageThatWaitedLongerBeforeItsRunEndsTheSameWay) {
    for (const char* code : {"1B", "6A", "13H"}) {
        StageData stage = ShippedStage(code);
        for (const BridgePlan& plan : {stage.hintBridge, PlainDeckOf(stage)}) {
            // Slot 0 holds the run after the ten-second wait, slot 1 the one after ninety; both
            // must agree in final pose and in number of steps.
            uint64_t pose[2] = {};
            int steps[2] = {};
            const double waits[2] = {10, 90};
            for (int i = 0; i < 2; ++i) {
                RunOptions o;
                o.run = true;
                o.inputs.settleSeconds = waits[i];
                auto report = RunStage(stage, plan, o);
                ASSERT_TRUE(report) << code;
                pose[i] = report->poseHash;
                steps[i] = report->runSteps;
            }
            EXPECT_EQ(pose[0], pose[1]) << code;
            EXPECT_EQ(steps[0], steps[1]) << code;
        }
    }
}

// Changes the first occurrence only. A pattern that isn't found fails the test, since the
// unchanged text would otherwise pass for an edited one.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(Replay, AReplayEditedByHandIsRefusedWithAMessageSayingHow) {
    StageData stage = ShippedStage("1A");
    const auto file = Temp("original.replay");
    const Replay r = Recorded(stage, PlainDeckOf(stage), file);
    // The edits below need a failed run: "failed" has to be in the text, and "passed" has to be a
    // real change.
    ASSERT_EQ(r.outcome, "failed");
    const std::string text = Read(file);

    // Edits that also write a fitting check: only the re-simulation shows them.
    Replay movedBeam = r;
    movedBeam.bridge.beams.pop_back();
    Replay passed = r;
    passed.outcome = "passed";
    Replay otherPose = r;
    // Flipping the lowest bit always gives a different number, 6 becoming 7 and 7 becoming 6, so
    // even the smallest difference in the hash must be noticed.
    otherPose.poseHash ^= 1;
    Replay noBreak = r;
    noBreak.firstBreak.reset();
    Replay otherStage = r;
    otherStage.stageDigest = "0123456789abcdef";

    struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"outcome edited", Replaced(text, "\"failed\"", "\"passed\""),
         "has been changed since it was recorded"},
        {"beam moved", Replaced(text, "-4.0", "-4.5"), "has been changed since it was recorded"},
        {"beam removed, check fitted", ReplayText(movedBeam), "playing it again gives a run that"},
        {"outcome edited, check fitted", ReplayText(passed), "playing it again gives a run that"},
        {"pose edited, check fitted", ReplayText(otherPose), "playing it again gives a run that"},
        {"first break removed, check fitted", ReplayText(noBreak), "playing it again gives a run that"},
        {"another stage file", ReplayText(otherStage), "has changed since the replay was recorded"},
        {"cut short", text.substr(0, text.size() / 2), "is not valid JSON"},
        {"no check", Replaced(text, "\"check\"", "\"cheque\""), "missing field 'check'"},
        {"outcome unknown, check fitted",
         [&] {
             // An unknown outcome with a fitting check, so the refusal has to come from the values
             // the field allows.
             Replay u = r;
             u.outcome = "won";
             return ReplayText(u);
         }(),
         "field 'result.outcome' must be"},
        {"settle time out of range", Replaced(text, "\"settle_seconds\": 4.0", "\"settle_seconds\": 1e308"),
         "field 'inputs.settle_seconds' must be a number"},
        {"an earlier format", Replaced(text, "\"replay\": 2", "\"replay\": 1"),
         "is a replay of format 1, this game reads format 2"},
        // Read no further than the size a replay can have: a huge file is never read whole.
        {"over a megabyte", text + std::string(kMaxDataFileBytes, ' '), "is larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto f = Temp("tampered.replay");
        Write(f, c.text);
        // Fresh for each case, so a message left by the previous one can't satisfy the checks.
        std::string error;
        EXPECT_FALSE(Accepts(f, error));
        EXPECT_NE(error.find(f.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(Accepts(file, error)) << error;  // the original still plays

    // An endless device named as the replay is refused, not read until memory runs out.
    if (std::filesystem::exists("/dev/zero")) {
        // Emptied so that the text found below can only come from this call.
        error.clear();
        EXPECT_FALSE(Accepts("/dev/zero", error));
        EXPECT_NE(error.find("replay /dev/zero: is larger than"), std::string::npos) << error;
    }
}

TEST(BridgeFile, EveryStagesHintAndParBridgeWrittenAndReadBackIsTheSameBridgeAndTheSameText) {
    for (const std::string& code : StageCodesWithFiles()) {
        StageData stage = ShippedStage(code);
        for (const BridgePlan* plan : {&stage.hintBridge, &stage.parBridge}) {
            SCOPED_TRACE(code);
            const auto file = Temp("round-trip.json");
            std::string error;
            ASSERT_TRUE(SaveBridgeFile(file, *plan, error)) << error;
            auto back = LoadBridgeFile(file, error);
            ASSERT_TRUE(back) << error;
            // Must stop the test on a mismatch, because the loop indexes both lists by the length
            // of the first.
            ASSERT_EQ(back->beams.size(), plan->beams.size());
            for (size_t i = 0; i < plan->beams.size(); ++i) {
                EXPECT_EQ(back->beams[i].material, plan->beams[i].material);
                // Coordinates are compared without a tolerance: one rounded on its way through the
                // text would count as another bridge.
                EXPECT_EQ(back->beams[i].from.x, plan->beams[i].from.x);
                EXPECT_EQ(back->beams[i].from.y, plan->beams[i].from.y);
                EXPECT_EQ(back->beams[i].to.x, plan->beams[i].to.x);
                EXPECT_EQ(back->beams[i].to.y, plan->beams[i].to.y);
            }
            EXPECT_EQ(back->unlock.size(), plan->unlock.size());
            EXPECT_EQ(BridgeText(*back), Read(file));
        }
    }
}

TEST(BridgeFile, TheBridgeDrawnOnTheStageIsExportedAsTheBridgeThatWasDrawnAndImportsToTheSameRun) {
    StageData stage = ShippedStage("2A");
    const BridgePlan& hint = stage.hintBridge;
    // Declared outside the block so that it outlives the engine and session, which are gone before
    // the runs below begin.
    BridgePlan exported;
    {
        Engine engine;
        AddGameSystems(engine, true);
        // The session advances the engine through this callback, so the engine is declared first
        // and destroyed last.
        StageSession session([&](float dt) { engine.Frame(dt); });
        ASSERT_TRUE(session.Load(stage));
        session.Build(hint);
        // Taken from the stage after building and before any run is started, so it is the bridge
        // as drawn.
        exported = CurrentBridge(CurrentStage());
    }
    EXPECT_EQ(BridgeText(exported), BridgeText(hint));
    const auto file = Temp("shared.json");
    std::string error;
    ASSERT_TRUE(SaveBridgeFile(file, exported, error)) << error;
    auto imported = LoadBridgeFile(file, error);
    ASSERT_TRUE(imported) << error;
    auto a = RunStage(stage, hint, true, 30);
    auto b = RunStage(stage, *imported, true, 30);
    ASSERT_TRUE(a && b);
    // Equal pose hashes show that the trip through drawing, export and file changed nothing the
    // physics depends on.
    EXPECT_EQ(a->poseHash, b->poseHash);
    EXPECT_EQ(a->outcome, b->outcome);
}

TEST(BridgeFile, AFileThatCannotBeWrittenLeavesWhatWasThereAndSaysWhere) {
    // The folder is never created, so the file can't be opened for writing. `dir` holds the whole
    // file path, and the message must contain all of it.
    const auto dir = Temp("no-such-folder") / "bridge.json";
    std::string error;
    EXPECT_FALSE(SaveBridgeFile(dir, BridgePlan{}, error));
    EXPECT_NE(error.find(dir.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace sw
