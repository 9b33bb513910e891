// The local game services: achievements advance to their configured totals and no further,
// scores keep each player's best, a report sent twice with its key counts once, everything
// survives a restart, and a file that is not ours or cannot be used never stops the game.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "Harness.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/ServiceScreens.h"
#include "engine/ui/Text.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

GameServicesConfig Config() {
    GameServicesConfig c;
    // The last number is the total of steps. Zero marks an achievement that can only be unlocked,
    // which is why steps on "first" are refused below.
    c.achievements = {{"first", "First Stage", "Pass the first stage", 0},
                      {"stars15", "15 Stars", "Collect 15 stars", 15},
                      {"map1", "Map 1", "Pass every stage of map 1", 8}};
    c.leaderboards = {{"lb_map1", "Map 1"}, {"lb_total", "All maps"}};
    return c;
}

// Relies on the callback running before LoadAchievements returns, as it writes to a local. The
// success flag is ignored, and an unknown id gives a default state.
AchievementState Get(LocalGameServices& s, const std::string& id) {
    AchievementState out;
    s.LoadAchievements([&](bool, std::vector<AchievementState> list) {
        for (auto& a : list)
            if (a.id == id) out = a;
    });
    return out;
}

std::vector<ScoreEntry> Scores(LocalGameServices& s, const std::string& board,
                               LeaderboardTimeSpan span = LeaderboardTimeSpan::AllTime) {
    std::vector<ScoreEntry> out;
    // Asks for at most ten rows from the top. A failed load and an empty board can look the same
    // here, because the success flag is dropped.
    s.LoadScores(board, LeaderboardStart::TopScores, 10, LeaderboardCollection::Public, span,
                 [&](bool, std::vector<ScoreEntry> rows) { out = std::move(rows); });
    return out;
}

// Runs one call that reports through a completion callback and returns what it reported. The got
// flag tells a callback that said false from one that never ran. Both flags are locals captured by
// reference, so the callback must run before the call returns.
bool Result(const std::function<void(GameServices::Done)>& call) {
    bool got = false, value = false;
    call([&](bool ok) {
        got = true;
        value = ok;
    });
    EXPECT_TRUE(got) << "the completion callback did not run";
    return value;
}

class LocalServices : public ::testing::Test {
  protected:
    // The same path throughout a test, so a second service made in that test opens the file the
    // first one left.
    fs::path File() { return h.TempDir() / "services.db"; }
    Harness h;
};

TEST_F(LocalServices, IncrementsStopAtTheTotalAndUnlockThere) {
    LocalGameServices s(File(), Config(), "Ada");
    EXPECT_TRUE(Result([&](auto d) { s.IncrementAchievement("stars15", 6, d); }));
    EXPECT_EQ(Get(s, "stars15").currentSteps, 6);
    EXPECT_FALSE(Get(s, "stars15").unlocked);
    // 6 + 9 reaches the total of 15 exactly, and that alone unlocks it.
    EXPECT_TRUE(Result([&](auto d) { s.IncrementAchievement("stars15", 9, d); }));
    EXPECT_TRUE(Get(s, "stars15").unlocked);
    // Steps past the total are accepted, not refused, but the count stays at 15 instead of going
    // to 19.
    EXPECT_TRUE(Result([&](auto d) { s.IncrementAchievement("stars15", 4, d); }));
    EXPECT_EQ(Get(s, "stars15").currentSteps, 15);

    // A step count that is not positive, an unknown achievement, or steps on an unlock-only one.
    EXPECT_FALSE(Result([&](auto d) { s.IncrementAchievement("map1", 0, d); }));
    EXPECT_FALSE(Result([&](auto d) { s.IncrementAchievement("map1", -2, d); }));
    EXPECT_FALSE(Result([&](auto d) { s.IncrementAchievement("nope", 1, d); }));
    EXPECT_FALSE(Result([&](auto d) { s.IncrementAchievement("first", 1, d); }));
    EXPECT_EQ(Get(s, "map1").currentSteps, 0);

    EXPECT_TRUE(Result([&](auto d) { s.UnlockAchievement("first", d); }));
    EXPECT_TRUE(Result([&](auto d) { s.UnlockAchievement("first", d); }));  // again: still fine
    EXPECT_TRUE(Get(s, "first").unlocked);
    EXPECT_FALSE(Result([&](auto d) { s.UnlockAchievement("nope", d); }));
}

TEST_F(LocalServices, AReportSentAgainWithItsKeyCountsOnce) {
    LocalGameServices s(File(), Config(), "Ada");
    // Signing in is needed for ReportScore below. Increments work without it, as the test above
    // shows.
    s.Authenticate({});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Result([&](auto d) { s.IncrementAchievement("map1", 1, d, "run-7/map1"); }));
        EXPECT_TRUE(Result([&](auto d) { s.ReportScore(500, "lb_map1", d, "run-7/lb_map1"); }));
    }
    // Three sends under one key add one step. The new key run-8/map1 then adds the second.
    EXPECT_EQ(Get(s, "map1").currentSteps, 1);
    EXPECT_TRUE(Result([&](auto d) { s.IncrementAchievement("map1", 1, d, "run-8/map1"); }));
    EXPECT_EQ(Get(s, "map1").currentSteps, 2);
    // A refused report does not use its key up.
    EXPECT_FALSE(Result([&](auto d) { s.IncrementAchievement("map1", 0, d, "run-9/map1"); }));
    EXPECT_TRUE(Result([&](auto d) { s.IncrementAchievement("map1", 1, d, "run-9/map1"); }));
    EXPECT_EQ(Get(s, "map1").currentSteps, 3);
}

TEST_F(LocalServices, LeaderboardsKeepEachPlayersBestAndRefuseReportsWhileSignedOut) {
    LocalGameServices s(File(), Config(), "Ada");
    EXPECT_FALSE(Result([&](auto d) { s.ReportScore(300, "lb_map1", d); }));  // not signed in
    EXPECT_TRUE(Scores(s, "lb_map1").empty());
    EXPECT_TRUE(Result([&](auto d) { s.Authenticate(d); }));
    EXPECT_EQ(s.LocalUser().name, "Ada");
    int64_t now = 1'000'000;
    // The service reads the time through this lambda, which refers to now, so changing the
    // variable moves the service's clock.
    s.SetClock([&] { return now; });
    EXPECT_TRUE(Result([&](auto d) { s.ReportScore(300, "lb_map1", d); }));
    // Three days on, which puts the 300 outside the daily span while the 200 reported next falls
    // inside it.
    now += 3 * 24 * 3600;
    EXPECT_TRUE(Result([&](auto d) { s.ReportScore(200, "lb_map1", d); }));
    EXPECT_FALSE(Result([&](auto d) { s.ReportScore(200, "lb_unknown", d); }));

    auto all = Scores(s, "lb_map1");
    ASSERT_EQ(all.size(), 1u);
    // The later 200 succeeds as a report but does not replace the better 300.
    EXPECT_EQ(all[0].value, 300);
    EXPECT_EQ(all[0].rank, 1);
    EXPECT_EQ(all[0].userName, "Ada");
    // Today only the later, lower score counts.
    auto today = Scores(s, "lb_map1", LeaderboardTimeSpan::Daily);
    ASSERT_EQ(today.size(), 1u);
    EXPECT_EQ(today[0].value, 200);
    EXPECT_TRUE(Scores(s, "lb_total").empty());

    std::vector<UserProfile> users;
    s.LoadUsers({all[0].userId, "someone-else"}, [&](std::vector<UserProfile> u) { users = u; });
    // An id nobody has is left out of the answer, not returned as a blank profile.
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].name, "Ada");
}

TEST_F(LocalServices, EverythingIsThereAfterARestart) {
    {
        // The inner scope destroys this service before the next one opens the same file, which
        // stands in for a restart.
        LocalGameServices s(File(), Config(), "Ada");
        s.Authenticate({});
        s.IncrementAchievement("stars15", 5);
        s.UnlockAchievement("first");
        s.ReportScore(777, "lb_total");
    }
    LocalGameServices s(File(), Config(), "Ada");
    EXPECT_EQ(Get(s, "stars15").currentSteps, 5);
    EXPECT_TRUE(Get(s, "first").unlocked);
    auto rows = Scores(s, "lb_total");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value, 777);
}

TEST_F(LocalServices, AFileThatIsNotOursIsMovedAsideAndANewOneStarted) {
    {
        // The scope closes the stream, so the bytes are in the file before the service opens it.
        std::ofstream junk(File());
        junk << "this is not a database, just some bytes that happen to be here";
    }
    LocalGameServices s(File(), Config(), "Ada");
    EXPECT_TRUE(Result([&](auto d) { s.Authenticate(d); }));
    EXPECT_TRUE(Result([&](auto d) { s.UnlockAchievement("first", d); }));
    int aside = 0;
    for (auto& e : fs::directory_iterator(h.TempDir()))
        if (e.path().filename().string().rfind("services.db.corrupt-", 0) == 0) ++aside;
    // rfind with position 0 matches only at the start of the name, so the check fixes the prefix
    // and leaves the rest of the name open.
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(Log::Contains("moved it to"));
}

TEST_F(LocalServices, AFileThatCannotBeUsedFailsSignInAndReportsWithoutStoppingTheGame) {
    fs::create_directories(File());  // a folder where the file should be
    LocalGameServices s(File(), Config(), "Ada");
    EXPECT_FALSE(Result([&](auto d) { s.Authenticate(d); }));
    EXPECT_FALSE(s.IsAuthenticated());
    EXPECT_FALSE(Result([&](auto d) { s.IncrementAchievement("stars15", 1, d); }));
    EXPECT_FALSE(s.Problem().empty());
    EXPECT_TRUE(fs::is_directory(File()));  // left as it is
    // Starts out true, so the false checked at the end can only have come from the callback.
    bool loaded = true;
    s.LoadAchievements([&](bool ok, std::vector<AchievementState> list) {
        loaded = ok;
        EXPECT_EQ(list.size(), 3u);  // still listed, with no progress
    });
    EXPECT_FALSE(loaded);
}

TEST_F(LocalServices, TheScreensListWhatIsKeptAndClose) {
    LocalGameServices s(File(), Config(), "Ada");
    s.Authenticate({});
    s.IncrementAchievement("stars15", 6);
    s.ShowAchievementsUI();
    // Lets a frame pass before the texts are read.
    h.Frames(1);
    GameObject* screen = ServiceScreens::Open();
    ASSERT_NE(screen, nullptr);
    std::string all;
    // Joining the texts with bars lets a single search check both their wording and their order.
    for (auto* t : screen->GetComponentsInChildren<Text>()) all += t->text + "|";
    EXPECT_NE(all.find("15 Stars|Collect 15 stars|"), std::string::npos) << all;
    EXPECT_NE(all.find("6 / 15"), std::string::npos) << all;
    Input::FeedKey(KeyCode::Escape, true);
    h.Frames(1);
    // The key is let go again and given a frame, so Escape is not still held when the leaderboard
    // opens.
    Input::FeedKey(KeyCode::Escape, false);
    h.Frames(1);
    EXPECT_EQ(ServiceScreens::Open(), nullptr);

    s.ReportScore(4321, "lb_map1");
    s.ShowLeaderboardUI("lb_map1");
    h.Frames(1);
    ASSERT_NE(ServiceScreens::Open(), nullptr);
    all.clear();
    for (auto* t : ServiceScreens::Open()->GetComponentsInChildren<Text>()) all += t->text + "|";
    EXPECT_NE(all.find("Map 1|"), std::string::npos) << all;
    // Rank, name, an empty text and then the score, in the order the components are found. The
    // score could be reported because the test signed in at the start.
    EXPECT_NE(all.find("#1|Ada||4321|"), std::string::npos) << all;
}

}  // namespace
}  // namespace sw::test
