// The result of a passed stage: its steps in their fixed order, what each saves, the whole map
// number everywhere, each achievement advanced once per gain, and the whole sequence as one
// group of saved changes that a kill at any step leaves before or after, never half-written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "ProgressFixture.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/ui/Text.h"
#include "progression/SavedProgress.h"
#include "progression/ServiceIds.h"
#include "progression/ServiceOutbox.h"

namespace sw::test {
namespace {

using namespace sw::progress;

TEST(ResultSequence, RunsItsStepsInOrderAndSavesTheGroupAtTheEnd) {
    ProgressStage s(RealStage("1A"));
    std::vector<int> steps;
    std::vector<bool> scoreInFile;
    const auto file = PlayerPrefs::File();
    // The hook is called inside Finish, so both lists are full when that returns. It reads the
    // file itself, because PlayerPrefs already shows values that are not saved yet.
    s.Result()->stepDone = [&](int step) {
        steps.push_back(step);
        bool there = false;
        for (auto& [k, v] : PrefsDatabase::ReadFile(file).values) there = there || k == "score1A";
        scoreInFile.push_back(there);
    };
    s.Finish(900, 2);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Seen by the game from step 4, in the file only once the group is saved.
    EXPECT_EQ(scoreInFile, (std::vector<bool>{false, false, false, false, false, false, false, false, false,
                                              false, false, true}));
    EXPECT_EQ(PlayerPrefs::GetInt("score1A"), 900);
    EXPECT_EQ(PlayerPrefs::GetInt("scoremap1"), 900);
    EXPECT_EQ(PlayerPrefs::GetInt("totalscoremap"), 900);
    EXPECT_EQ(PlayerPrefs::GetInt("1A"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("completemap1A"), 1);
    EXPECT_TRUE(ServiceOutbox::Pending().empty()) << "every report was taken";
}

// Stars and score of one run over what is stored, as the edge cases of a finished run.
struct StarCase {
    // One row holds what is stored before the run, what the run brings and what must be there
    // afterwards. The flag and the key differ: the flag is up only when the run raises the stage
    // to three stars, while the key is written by any run worth three.
    const char* name;
    int storedStars, storedScore;
    int runStars, runScore;
    int stars, score;  // stored afterwards
    int gain;
    bool threeStarFlag;
    int threeStarKey;  // "3star1C" afterwards
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const StarCase& c, std::ostream* os) {
    *os << c.name;
}

class StarCases : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarCases, SaveTheBestAndHandTheGainOn) {
    const StarCase& c = GetParam();
    ProgressStage s(RealStage("1C"), [&] {
        // A zero leaves the key out altogether, as for a stage that was never finished.
        if (c.storedStars) PlayerPrefs::SetInt("1C", c.storedStars);
        if (c.storedScore) PlayerPrefs::SetInt("score1C", c.storedScore);
        PlayerPrefs::SetInt("score1A", 100);  // another stage of the map
    });
    if (GameObject* label = GameObject::Find("PreviousScoreText")) label->GetComponent<Text>()->text.clear();
    s.Finish(c.runScore, c.runStars);
    EXPECT_EQ(PlayerPrefs::GetInt("1C"), c.stars);
    EXPECT_EQ(PlayerPrefs::GetInt("score1C"), c.score);
    // No map total is stored beforehand, so it has to come from the stage scores. The worse run
    // gives 100 + 950 = 1050, from the best score and not from the run's 600.
    EXPECT_EQ(PlayerPrefs::GetInt("scoremap1"), 100 + c.score) << "the map total is rewritten every run";
    EXPECT_EQ(s.Result()->PenambahanStar, c.gain);
    EXPECT_EQ(s.Result()->Incr3StarCount, c.threeStarFlag);
    EXPECT_EQ(PlayerPrefs::GetInt("3star1C"), c.threeStarKey);
    // The score from before this run, even when the run has just beaten it.
    EXPECT_EQ(s.Result()->LastScore, c.storedScore);
    for (const auto& id : kAchievementTotalStars) EXPECT_EQ(s.Steps(id), c.gain) << id << ": once per gain";
    EXPECT_EQ(s.Steps(kAchievementThreeStars[0]), c.threeStarFlag ? 1 : 0);
    EXPECT_EQ(s.Steps(kAchievementFirstStage), 1) << "the tutorial flag is up after any finished run";
}

// The gain is the run's stars less the stored ones, never below zero: 3 over 2 gives 1, 2 over 3
// gives 0. Stars and score are kept apart, so the last case ends with the new 2 stars beside the
// old 900. In the worse run the three-star key stays 0 because the setup does not store it and a
// run of two stars does not write it.
INSTANTIATE_TEST_SUITE_P(
    Result, StarCases,
    ::testing::Values(StarCase{"first_pass_two_stars", 0, 0, 2, 800, 2, 800, 2, false, 0},
                      StarCase{"two_then_three", 2, 800, 3, 950, 3, 950, 1, true, 1},
                      StarCase{"three_again", 3, 950, 3, 950, 3, 950, 0, false, 1},
                      StarCase{"worse_run_keeps_the_best", 3, 950, 2, 600, 3, 950, 0, false, 0},
                      StarCase{"more_stars_lower_score", 1, 900, 2, 700, 2, 900, 1, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultSequence, UsesTheWholeMapNumberForTotalsBoardsAndAchievements) {
    ProgressStage s(StageAs("1A", "12C"), [] {
        PlayerPrefs::SetInt("score12A", 300);
        PlayerPrefs::SetInt("score1C", 5000);  // what reading "12C" as map 1 would pick up
        PlayerPrefs::SetInt("scoremap1", 5000);
        PlayerPrefs::SetInt("scoremap14", 40);  // the overall total covers maps past 5
    });
    s.Finish(700, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("12C"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("score12C"), 700);
    EXPECT_EQ(PlayerPrefs::GetInt("scoremap12"), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("scoremap1"), 5000) << "map 1 is untouched";
    // Summed from the stored map totals, with map 12 already brought up to 300 + 700 = 1000 by
    // this run.
    EXPECT_EQ(PlayerPrefs::GetInt("totalscoremap"), 5000 + 1000 + 40);
    EXPECT_EQ(s.Best(LeaderboardForMap(12)), 1000);
    // Best gives -1 for a board without entries, so nothing was posted to map 1.
    EXPECT_EQ(s.Best(LeaderboardForMap(1)), -1);
    EXPECT_EQ(s.Best(kLeaderboardTotal), 6040);
    EXPECT_EQ(s.Steps(AchievementMapComplete(12)), 1);
    // Zero rather than -1: the achievement is listed but has not advanced.
    EXPECT_EQ(s.Steps(AchievementMapComplete(1)), 0);
    EXPECT_EQ(s.Steps(kAchievementAllMaps), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("completemap12C"), 1);
    EXPECT_EQ(s.Result()->NumberMap, "12");
}

TEST(ResultSequence, AStageCountsTowardItsMapOnlyOnItsFirstFinish) {
    ProgressStage s(RealStage("1B"));
    // The same result panel serves all three finishes, so a gain left in its fields by one run
    // would be counted again by the next.
    s.Finish(500, 1);
    s.Finish(600, 2);
    s.Finish(600, 2);
    EXPECT_EQ(s.Steps(AchievementMapComplete(1)), 1);
    EXPECT_EQ(s.Steps(kAchievementAllMaps), 1);
    // Gains 1 then 1 then nothing: the second finish without a gain hands on no earlier gain.
    EXPECT_EQ(s.Steps(kAchievementTotalStars[0]), 2);
}

TEST(ResultSequence, SignedOutTheTotalsAreStoredButNotPosted) {
    ProgressStage s(RealStage("1A"), {}, false);
    s.Finish(640, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("scoremap1"), 640);
    EXPECT_EQ(s.LogCount("Update Score"), 0) << "no post was made";
    s.Games().Authenticate({});
    // Signing in later does not post the total missed while signed out; the board stays empty
    // until the next finish.
    EXPECT_EQ(s.Best(LeaderboardForMap(1)), -1);
    s.Finish(650, 3);
    EXPECT_EQ(s.Best(LeaderboardForMap(1)), 650);
    // One post for the map's board and one for the overall board, both from the second finish.
    EXPECT_EQ(s.LogCount("Update Score Success"), 2);
}

TEST(ResultSequence, TheStagesOwnHintBridgeSavesNothing) {
    ProgressStage s(RealStage("1A"));
    // Set before the bridge is built and still set when the stage finishes.
    s.setup()->drawingHint = true;
    BridgePlan plan = RealStage("1A").hintBridge;
    BuildBridge(plan, [&] { s.Frames(1); });
    s.Finish(900, 3);
    // HasKey and not GetInt, since a stored zero would also be a write.
    EXPECT_FALSE(PlayerPrefs::HasKey("1A"));
    EXPECT_FALSE(PlayerPrefs::HasKey("score1A"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Tutorial"));
    EXPECT_EQ(s.Steps(kAchievementFirstStage), 0);
}

// What a finished 1A run (score 900, 3 stars) leaves, all of it or none of it.
bool NothingSaved() {
    // The outbox and run keys are in the list because the reports are saved in the same group as
    // the progress: a report without its run would be half a result.
    for (const char* k : {"1A", "score1A", "scoremap1", "totalscoremap", "3star1A", "Tutorial",
                          "completemap1A", kServicesOutboxKey, kServicesRunKey})
        if (PlayerPrefs::HasKey(k)) return false;
    return true;
}
// Values are compared, not just keys. The run key reads 1 because this is the first run saved in
// an empty folder.
bool AllSaved() {
    return PlayerPrefs::GetInt("1A") == 3 && PlayerPrefs::GetInt("score1A") == 900 &&
           PlayerPrefs::GetInt("scoremap1") == 900 && PlayerPrefs::GetInt("totalscoremap") == 900 &&
           PlayerPrefs::GetInt("3star1A") == 1 && PlayerPrefs::GetInt("Tutorial") == 1 &&
           PlayerPrefs::GetInt("completemap1A") == 1 && PlayerPrefs::GetInt(kServicesRunKey) == 1;
}

// Each round has a folder of its own. A child process plays the run and kills itself after the
// chosen step, then the parent opens the same folder as the next launch would. Only step 12 comes
// after the group is saved, so kills 1 to 11 must leave nothing and kill 12 must leave everything.
TEST(ResultSequence, AKillAtAnyStepLeavesProgressBeforeOrAfterTheRunAndItsReportsCountOnce) {
    for (int kill = 1; kill <= 12; ++kill) {
        SCOPED_TRACE("killed after step " + std::to_string(kill));
        std::string pattern = (std::filesystem::temp_directory_path() / "spanwright-kill-XXXXXX").string();
        // mkdtemp writes the unique name into the string itself, so the path is taken from it only
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        const std::filesystem::path dir = pattern;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Built by hand instead of with ProgressStage, which puts its settings in the
            // harness's own folder; the parent has to find these in `dir`.
            Harness h;
            PlayerPrefs::Open(PlayerPrefs::FileIn(dir));
            InstallServices(dir);
            Services::Games().Authenticate({});
            RegisterStageScene(RealStage("1A"));
            SceneManager::LoadScene("1A");
            h.Frames(5);
            auto* result = ChildOf(GameObject::Find("D_CanvasDisp"), 3)
                               ->transform.Find("Leader&Score")
                               ->gameObject->GetComponent<TotalScoreMap>();
            result->stepDone = [kill](int step) {
                // SIGKILL cannot be caught, so no destructor runs and nothing is closed or flushed
                // on the way out.
                if (step == kill) raise(SIGKILL);
            };
            CurrentStage()->ScoreDisp = 900;
            ComponentOf<ScoreManager>(GameObject::Find("MapSceneManager"))->CurrentStar = 3;
            result->Initilize();
            _exit(7);  // not reached: every step up to 12 is a kill point
        }
        int status = 0;
        // The child is gone before the parent opens its file. Had it reached the exit above, the
        // signal check below would fail.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        // The next launch: progress whole or absent, and the run's reports delivered once.
        Harness next;
        ASSERT_TRUE(PlayerPrefs::Open(PlayerPrefs::FileIn(dir)));
        InstallServices(dir);
        Services::Games().Authenticate({});
        if (kill < 12) {
            EXPECT_TRUE(NothingSaved());
        } else {
            EXPECT_TRUE(AllSaved());
            // The hook for step 12 runs before delivery, so the kill leaves the whole group
            // waiting. Opening the settings and signing in again do not deliver it; that takes the
            // calls below.
            EXPECT_EQ(ServiceOutbox::Pending().size(), 12u) << "saved with the run, not yet delivered";
        }
        // The second call must find nothing left to send: the star achievement ends at 3 steps,
        // not 6.
        for (int i = 0; i < 2; ++i) ServiceOutbox::Deliver();
        EXPECT_TRUE(ServiceOutbox::Pending().empty());
        auto& games = static_cast<LocalGameServices&>(Services::Games());
        // Stays -1 if the achievement is not listed, which neither expected value would match.
        int stars15 = -1;
        games.LoadAchievements([&](bool, std::vector<AchievementState> list) {
            for (auto& a : list)
                if (a.id == kAchievementTotalStars[0]) stars15 = a.currentSteps;
        });
        EXPECT_EQ(stars15, kill < 12 ? 0 : 3);
        // The next fork copies this process, so settings or services left open here would be
        // carried into the next child.
        PlayerPrefs::Close();
        Services::Reset();
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace sw::test
