// The outside services as the game installs them (the built-in remote values and the switches
// they keep in the saved settings, the leaderboard reader), the order of a finished run's reports,
// and the loading screen: its bar and percentage, its picture by stage letter and its apology.

#include <gtest/gtest.h>

#include "GameSession.h"
#include "ProgressFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/LeaderboardManager.h"
#include "progression/LevelLoad.h"
#include "progression/LoadBackgroundSet.h"
#include "progression/ServiceIds.h"
#include "progression/ServiceOutbox.h"

namespace sw::test {
namespace {

using namespace sw::progress;

TEST(RemoteDefaults, TheGameShipsItsSwitchesAndKeepsThemInTheSettings) {
    Harness h;
    PlayerPrefs::Open(PlayerPrefs::FileIn(h.TempDir()));
    InstallServices(h.TempDir());
    RemoteConfig& r = Services::Remote();
    EXPECT_TRUE(r.GetBool("WarmUp", false));
    EXPECT_TRUE(r.GetBool("Share_OnOff", false));
    EXPECT_EQ(r.GetInt("InAppRate", 0), 1);
    EXPECT_EQ(r.GetInt("NewSorryInt", 1), 0);
    // The fetch at start-up has copied them where the game reads them.
    EXPECT_EQ(PlayerPrefs::GetInt("sorry", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("share_Button", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("IAP_Rate", -1), 1);

    // Other values (a later provider's) reach the same keys on their fetch.
    auto other = std::make_unique<BuiltInRemoteConfig>(
        std::map<std::string, RemoteValue>{{"NewSorryInt", 1LL}, {"Share_OnOff", false}, {"InAppRate", 0LL}});
    RemoteConfig* c = other.get();
    other->AddFetchCompletedListener([c](bool) { ApplyRemoteSettings(*c); });
    Services::SetRemote(std::move(other));
    Services::Remote().Fetch();
    EXPECT_EQ(PlayerPrefs::GetInt("sorry"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("share_Button"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("IAP_Rate"), 0);
    PlayerPrefs::Close();
    Services::Reset();
}

// The map's total goes to the map's board before the overall total goes to the overall board,
// then the achievements: the reports are kept with the run in that order.
TEST(ResultReports, GoOutInTheOrderOfTheResult) {
    ProgressStage s(StageAs("1A", "3B"), [] { PlayerPrefs::SetInt("score3A", 200); });
    std::vector<ServiceReport> kept;
    s.Result()->stepDone = [&](int step) {
        if (step == 12) kept = ServiceOutbox::Pending();
    };
    s.Finish(500, 3);
    ASSERT_GE(kept.size(), 2u);
    EXPECT_EQ(kept[0].kind, ServiceReport::Kind::Score);
    EXPECT_EQ(kept[0].id, LeaderboardForMap(3));
    EXPECT_EQ(kept[0].value, 700) << "the sum of the map's stored best scores";
    EXPECT_EQ(kept[1].kind, ServiceReport::Kind::Score);
    EXPECT_EQ(kept[1].id, kLeaderboardTotal);
    EXPECT_EQ(kept.back().kind, ServiceReport::Kind::Unlock);
    EXPECT_EQ(kept.back().id, kAchievementFirstStage);
    EXPECT_EQ(s.Best(LeaderboardForMap(3)), 700);
    EXPECT_EQ(s.LogCount("Update Score Success"), 2);
}

TEST(LeaderboardReader, SignsInFirstAndFoldsThePictureIntoTheScore) {
    ProgressStage s(RealStage("1A"), {}, false);
    auto* reader = GameObject::Create("Reader")->AddComponent<LeaderboardManager>();
    reader->leaderboardID = LeaderboardForMap(1);
    reader->AttemptToDisplayLeaderboard();
    EXPECT_TRUE(s.Games().IsAuthenticated()) << "signed in to show the board";
    reader->ReportScoreToLeaderboard(12, 7);
    EXPECT_EQ(s.Best(LeaderboardForMap(1)), 12007);
    EXPECT_TRUE(s.LogContains("Success!"));
    reader->DisplayLeaderboard();
    ASSERT_EQ(reader->scores.size(), 1u);
    EXPECT_EQ(reader->userNames.size(), 1u);
    reader->ReportScoreToLeaderboard(1e30f, 0);
    EXPECT_EQ(s.Best(LeaderboardForMap(1)), 12007) << "a score past the 64-bit range is not reported";
}

// The stage's loading screen: the reported progress over 0.9 on the bar and as a percentage.
TEST(LoadingScreen, ShowsTheLoadsProgress) {
    ProgressStage s(RealStage("1A"));
    auto* loader = ComponentOf<LevelLoad>(GameObject::Find("MapSceneManager"));
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->progressSlider.get(), nullptr);
    ASSERT_NE(loader->progressText.get(), nullptr);
    struct Case {
        float reported, bar;
        const char* text;
    };
    for (const Case& c : {Case{0, 0, "0 %"}, Case{0.45f, 0.5f, "50 %"}, Case{0.9f, 1, "100 %"},
                          Case{1, 1, "100 %"}, Case{std::nanf(""), 0, "0 %"}}) {
        loader->ShowProgress(c.reported);
        EXPECT_FLOAT_EQ(loader->progressSlider->Value(), c.bar) << c.reported;
        EXPECT_EQ(loader->progressText->text, c.text) << c.reported;
    }
}

// The picture behind a loading screen is the stage letter's, a two-digit map included; the cover
// shown right after the menu takes the first picture; the apology shows only when switched on.
TEST(LoadingScreen, PicksItsPictureByStageLetterAndShowsTheApologyWhenSwitchedOn) {
    for (int sorry : {0, 1}) {
        SCOPED_TRACE("sorry " + std::to_string(sorry));
        ProgressStage s(StageAs("1A", "12C"), [sorry] { PlayerPrefs::SetInt("sorry", sorry); });
        GameObject* screen = ChildOf(GameObject::Find("D_CanvasDisp"), 8);
        ASSERT_NE(screen, nullptr);
        auto* bg = screen->GetComponent<LoadBackgroundSet>();
        ASSERT_NE(bg, nullptr);
        auto* loader = ComponentOf<LevelLoad>(GameObject::Find("MapSceneManager"));
        EXPECT_EQ(loader->MapLoad, "12D") << "the next stage of map 12";
        LoadBackgroundSet::PreviousLevel = "11H";
        screen->SetActive(true);
        s.Frames(1);
        EXPECT_EQ(bg->NumberMap, 4) << "12D's letter";
        EXPECT_EQ(bg->BaseImage->sprite, bg->img[3]);
        EXPECT_EQ(bg->Apologize->ActiveSelf(), sorry == 1);
        screen->SetActive(false);

        // The early cover right after the menu.
        auto* cover = GameObject::Find("LoadingCover")->GetComponentInChildren<LoadBackgroundSet>(true);
        ASSERT_NE(cover, nullptr);
        LoadBackgroundSet::PreviousLevel = "Menu";
        cover->EarlyLoad();
        EXPECT_EQ(cover->NumberMap, 1);
        EXPECT_EQ(cover->BaseImage->sprite, cover->img[0]);
    }
}

}  // namespace
}  // namespace sw::test
