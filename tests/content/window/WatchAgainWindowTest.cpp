// A player's test run in a real window on a virtual display, watched again: the replay made from
// the run's inputs re-simulates the very run the player saw (outcome, steps, every body's pose),
// the result panel's "Watch again" opens the replay player on it, closing it brings the stage back
// with the bridge as it was, and watching a replay saves no progress. Screenshots land in the build
// folder's watch-screens, for people to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "../../shell/HudChecks.h"
#include "../../support/GameWindow.h"
#include "../../support/StageKit.h"
#include "camera/CameraFlight.h"
#include "content/BridgeBuilder.h"
#include "content/BridgeFile.h"
#include "content/BridgeScript.h"
#include "content/PlayerBridge.h"
#include "content/Replay.h"
#include "content/ReplayPlayer.h"
#include "content/RunWatch.h"
#include "content/StageBridges.h"
#include "content/StageData.h"
#include "content/StageNavigation.h"
#include "content/StageRun.h"
#include "content/StageScene.h"
#include "content/WatchAgain.h"
#include "engine/core/Engine.h"
#include "engine/core/Hierarchy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "outcome/RunOutcome.h"
#include "progression/SavedProgress.h"
#include "progression/ScoreManager.h"
#include "progression/TotalScoreMap.h"
#include "shell/SingleBar.h"
#include "shell/StageGuide.h"
#include "stage/BridgeSetup.h"

namespace sw::test {
namespace {

class WatchAgainWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        data_ = std::filesystem::temp_directory_path() / ("spanwright-watch-" + std::to_string(rd()));
        std::filesystem::create_directories(data_);
        PlayerPrefs::Open(PlayerPrefs::FileIn(data_));
        StageGuide::playForNewPlayers = false;
        screens_ = std::filesystem::path(WATCH_SCREENS_DIR);
        std::filesystem::create_directories(screens_);
    }
    void TearDown() override {
        window_.Close();
        PlayerBridge::keepForPlayer = false;
        progress::watchingReplay = false;
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    void Open() {
        std::string error;
        ASSERT_TRUE(window_.Open(1280, 720, error)) << error;
    }
    void Frame() { window_.Frame(); }
    void Press(const std::string& name) {
        GameObject* b = FindAny(name);
        ASSERT_TRUE(b && OnScreen(b)) << name << " is not on screen";
        PressButton(b, [this] { Frame(); });
    }
    void Shot(const std::string& name) {
        ScreenCapture::CaptureScreenshot(screens_ / (name + ".png"));
        Frame();
    }
    // The stage opened, the bridge drawn and tested as a player does it, up to the run's decision.
    RunRecord LiveRun(const std::string& code, const BridgePlan& plan) {
        EXPECT_TRUE(OpenStage(code));
        window_.Frames(30);
        BuildBridge(plan, [this] { Frame(); });
        window_.Frames(10);
        BridgeSetup* setup = CurrentStage();
        StartTestRun();
        EXPECT_TRUE(window_.FramesUntil([&] { return setup->OnOff2; }, 400));
        GameObject* run = FindAny("Run");
        EXPECT_TRUE(window_.FramesUntil(
            [&] { return OnScreen(run) && run->GetComponent<Button>()->IsInteractable(); }, 200));
        window_.Frames(20);
        Press("Run");
        RunWatch* watch = RunWatch::Current();
        EXPECT_TRUE(window_.FramesUntil([&] { return watch->Decided(); }, 60 * 40)) << code << " undecided";
        return watch->Record();
    }

    std::filesystem::path data_, screens_;
    GameWindow window_;
};

// Each live run in the window and its replay re-simulated headless, after the window is closed,
// end on the same step with the same poses; and the replay played in the window itself (what
// "Watch again" shows) checks out against the live run too.
TEST_F(WatchAgainWindow, ALiveRunIsReSimulatedExactlyFromItsInputs) {
    struct Case {
        std::string code;
        bool deck;
        Replay replay;
    };
    std::vector<Case> cases{
        {"1A", false, {}}, {"1A", true, {}}, {"1C", false, {}}, {"1E", true, {}}, {"1H", false, {}}};
    Open();
    for (Case& c : cases) {
        const StageData stage = ShippedStage(c.code);
        const RunRecord live = LiveRun(c.code, c.deck ? PlainDeckOf(stage) : stage.hintBridge);
        EXPECT_EQ(live.outcome, c.deck ? "failed" : "passed") << c.code;
        ASSERT_TRUE(WatchAgain::Last()) << c.code;
        c.replay = *WatchAgain::Last();
        EXPECT_EQ(c.replay.poseHash, live.poseHash);
        EXPECT_EQ(c.replay.steps, live.steps);
        // The player's own presses land where a scripted replay puts them.
        EXPECT_EQ(c.replay.inputs.startPresses.size(), 1u);

        if (&c == &cases.back()) {
            // The finish panel offers it too.
            GameObject* finish = FindAny("FinishPanel");
            ASSERT_TRUE(window_.FramesUntil([&] { return finish->ActiveInHierarchy(); }, 60 * 10));
            window_.Frames(60);
            Shot("finish-panel-watch-again");
            Press("FinishWatch");
        } else {
            WatchAgain::Open();
            Frame();
        }
        ReplayPlayer* player = ReplayPlayer::Current();
        ASSERT_NE(player, nullptr);
        player->Faster();
        player->Faster();
        ASSERT_TRUE(window_.FramesUntil([&] { return player->Checked(); }, 60 * 40)) << c.code;
        EXPECT_EQ(player->Status(), Tr("Checked: the run ends as recorded ({0})", live.outcome)) << c.code;
        player->Close();
        Frame();
        ASSERT_TRUE(window_.FramesUntil([] { return CurrentStage() && !ReplayPlayer::Current(); }, 120));
        // The bridge drawn again before the next stage opens.
        ASSERT_TRUE(window_.FramesUntil(
            [] {
                auto* script = FindObjectOfType<BridgeScript>();
                return !script || script->Done();
            },
            60 * 20));
        if (auto* script = FindObjectOfType<BridgeScript>()) Destroy(script->gameObject);
        Frame();
    }
    window_.Close();
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(VerifyReplay(c.replay, ShippedStage(c.code), c.code, error)) << error;
    }
}

// A failed plain deck: the failure panel offers "Watch again", which opens the player on the run;
// closing it brings the stage back with the bridge drawn as it was.
TEST_F(WatchAgainWindow, TheFailurePanelsButtonOpensThePlayerAndClosingItBringsTheBridgeBack) {
    Open();
    const StageData stage = ShippedStage("1A");
    const BridgePlan deck = PlainDeckOf(stage);
    LiveRun("1A", deck);
    GameObject* failed = FindAny("FailedPanel");
    ASSERT_TRUE(window_.FramesUntil([&] { return failed->ActiveInHierarchy(); }, 60 * 10));
    window_.Frames(40);
    Shot("failure-panel-watch-again");
    Press("FailWatch");
    ReplayPlayer* player = nullptr;
    ASSERT_TRUE(window_.FramesUntil([&] { return (player = ReplayPlayer::Current()) != nullptr; }, 10));
    EXPECT_TRUE(progress::watchingReplay);
    // The run's stress view in the replay too: the switch, the beams painted, the legend.
    Press("ReplayStress");
    ASSERT_TRUE(window_.FramesUntil([&] { return player->Step() > 255; }, 60 * 10));
    EXPECT_TRUE(CurrentStage()->Color);
    GameObject* legend = FindDescendant(GameObject::Find("ReplayTimeline"), "StressLegend");
    ASSERT_NE(legend, nullptr) << "no stress legend over the replay";
    EXPECT_TRUE(legend->ActiveInHierarchy() && OnScreen(legend));
    Shot("watch-again-player");
    ASSERT_TRUE(window_.FramesUntil([&] { return player->Checked(); }, 60 * 20));
    EXPECT_EQ(player->Status(), Tr("Checked: the run ends as recorded ({0})", std::string("failed")));
    window_.Frames(60);
    // No result panel over a replay (the replay's stage is a new scene with panels of its own).
    GameObject* replayFailed = FindAny("FailedPanel");
    ASSERT_NE(replayFailed, nullptr);
    EXPECT_FALSE(replayFailed->ActiveInHierarchy());
    Press("ReplaySave");
    const auto saved = data_ / "replays" / "1A-1.json";
    EXPECT_TRUE(std::filesystem::exists(saved));
    Shot("watch-again-saved");
    Press("ReplayClose");
    ASSERT_TRUE(window_.FramesUntil([] { return CurrentStage() && !ReplayPlayer::Current(); }, 60));
    EXPECT_FALSE(progress::watchingReplay);
    window_.Frames(deck.beams.size() * 8 + 60);
    BridgeSetup* setup = CurrentStage();
    EXPECT_FALSE(setup->OnOff2);
    EXPECT_EQ(BridgeText(CurrentBridge(setup)), BridgeText(deck));
    Shot("back-to-building");
    // The saved replay is a replay like any other.
    std::string error;
    window_.Close();
    auto loaded = LoadReplayFile(saved, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_TRUE(VerifyReplay(*loaded, stage, "saved", error)) << error;
}

// Watching the replay of a passing run, from a file or straight after the run, saves nothing:
// no stars, score, totals, map completion or kept bridge. (The replay's beams are drawn as the
// player's, so without care a pass would count.)
TEST_F(WatchAgainWindow, WatchingAPassingRunSavesNoProgress) {
    const StageData stage = ShippedStage("1A");
    BridgePlan plan = stage.hintBridge;
    plan.fromHint = false;
    RunOptions o;
    o.run = true;
    auto report = RunStage(stage, plan, o);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->outcome, "passed");
    const auto file = data_ / "pass.json";
    std::string error;
    ASSERT_TRUE(SaveReplay(file, ReplayOf(stage, stage.code, plan, o.inputs, *report), error)) << error;
    auto replay = LoadReplayFile(file, error);
    ASSERT_TRUE(replay) << error;

    PlayerBridge::keepForPlayer = true;
    Open();
    // As the window's --replay does it.
    PlayerBridge::keepForPlayer = false;
    PlayReplay(*replay, stage, "pass.json");
    ReplayPlayer* player = ReplayPlayer::Current();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(window_.FramesUntil([&] { return player->Checked(); }, 60 * 30));
    EXPECT_EQ(player->Status(), Tr("Checked: the run ends as recorded ({0})", std::string("passed")));
    window_.Frames(60 * 4);  // the finish would have opened and saved by now
    // Whatever way the finish is reached (the camera's finish, the panel's Next), its savers
    // keep nothing of a replay.
    EXPECT_EQ(CurrentRunResult(), RunResult::Passed);
    if (auto* score = FindObjectOfType<TotalScoreMap>(true)) score->Initilize();
    if (auto* stars = FindObjectOfType<ScoreManager>(true)) {
        stars->SaveStar();
        stars->Save3Star();
    }
    window_.Frames(5);
    for (const std::string& key :
         {progress::StarKey("1A"), progress::ScoreKey("1A"), progress::ThreeStarKey("1A"),
          progress::MapTotalKey(1), std::string(progress::kOverallTotalKey), progress::CompleteMapKey("1A")})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(std::filesystem::exists(PlayerBridge::FileFor(data_, "1A")));
}

}  // namespace
}  // namespace sw::test
