// A player's way through the stages with the interface alone: the real pointer (or a finger) on
// the real buttons and grid points, no keys, no calls into the game.

#include <gtest/gtest.h>

#include "HudPlayer.h"
#include "Session.h"
#include "content/StageNavigation.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scenes/SceneManager.h"
#include "outcome/RunOutcome.h"
#include "progression/ScoreManager.h"
#include "shell/Alternatif_CanvasDisp.h"
#include "shell/SingleBar.h"
#include "shell/StageListPanel.h"

namespace sw {
namespace {

using test::HintOf;
using test::Session;

// Every stage of the first map, built, tested and passed from the interface, then on to the
// next one with the finish panel's Next; after the last, Next goes back to the menu.
class MapOneByHand : public testing::TestWithParam<const char*> {};

TEST_P(MapOneByHand, BuildTestPassAndGoOn) {
    const std::string code = GetParam();
    Session s;
    ASSERT_TRUE(s.Open(code));
    test::HudPlayer p(s);
    p.Build(HintOf(code));
    ASSERT_NO_FATAL_FAILURE(p.TestBridge());
    ASSERT_TRUE(p.WaitFor([&] { return p.Shown("FinishPanel"); }, 60)) << "no finish panel";
    p.Frame();
    EXPECT_EQ(s.Panels()->ResultPanelsShown(), 1);
    EXPECT_FALSE(p.Shown("FailedPanel"));
    EXPECT_EQ(CurrentRunResult(), RunResult::Passed);
    // The stars earned now are saved as the stage's best, and the panel shows both.
    const int stars = static_cast<int>(p.Setup()->TotalStar);
    EXPECT_EQ(PlayerPrefs::GetInt(code, 0), stars);
    EXPECT_EQ(p.Shown("Star2"), stars >= 2);
    auto* best = test::FindAny("Best");
    ASSERT_NE(best, nullptr);
    int bestShown = 0;
    for (int i = 1; i <= 3; ++i)
        if (GameObject* star = best->transform.Find("Star" + std::to_string(i))->gameObject;
            star->ActiveSelf())
            ++bestShown;
    EXPECT_EQ(bestShown, stars);

    const bool last = code.back() == 'H';
    const std::string next = last ? "" : NextStageCode(code);
    ASSERT_TRUE(p.Press("FinishNext"));
    // Next says it prepares the stage for a second, then the stage loads behind its screen.
    if (last) {
        ASSERT_TRUE(p.WaitFor([] { return SceneManager::GetActiveScene()->name == "Menu"; }, 3))
            << "after the map's last stage Next goes back to the menu";
    } else {
        ASSERT_TRUE(p.WaitFor([&] { return s.Stage() == next; }, 3));
        s.Frames(5);
        EXPECT_FALSE(p.Shown("FinishPanel"));
        EXPECT_EQ(p.Beams(), 0) << "the next stage starts from an empty bridge";
        EXPECT_FALSE(test::FindAny("Undo")->GetComponent<Button>()->IsInteractable())
            << "and with nothing to undo";
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, MapOneByHand,
                         testing::Values("1A", "1B", "1C", "1D", "1E", "1F", "1G", "1H"));

// Build, test, fail, go back and mend, test again, pass: one result panel at a time, none while
// building, and the failure never shows again once the bridge holds.
TEST(PanelFlow, FailReturnRetryPass) {
    Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    // A bare deck does not hold the car.
    BridgePlan deck;
    for (int x = -4; x < 4; ++x)
        deck.beams.push_back({"road", {static_cast<float>(x), 0}, {static_cast<float>(x + 1), 0}});
    p.Build(deck);
    ASSERT_NO_FATAL_FAILURE(p.TestBridge());
    ASSERT_TRUE(p.WaitFor([&] { return p.Shown("FailedPanel"); }, 30)) << "no failure panel";
    EXPECT_EQ(s.Panels()->ResultPanelsShown(), 1);
    EXPECT_FALSE(p.Shown("FinishPanel"));

    ASSERT_TRUE(p.Press("FailResume"));
    ASSERT_TRUE(p.WaitFor([&] { return !p.Setup()->OnOff2; }, 2));
    s.Seconds(1.5f);
    EXPECT_EQ(s.Panels()->ResultPanelsShown(), 0) << "no result panel while building";
    EXPECT_TRUE(test::OnScreen(test::FindAny("Play")));
    EXPECT_EQ(p.Beams(), 8) << "the bridge is kept";
    // One failure is not yet a reason to point at the hint (every second one is).
    EXPECT_FALSE(test::FindAny("HintPulse")->ActiveSelf());

    p.Build(HintOf("1A"));
    ASSERT_NO_FATAL_FAILURE(p.TestBridge());
    bool failedSeen = false;
    ASSERT_TRUE(p.WaitFor(
        [&] {
            failedSeen = failedSeen || p.Shown("FailedPanel");
            return p.Shown("FinishPanel");
        },
        60))
        << "result " << (int)CurrentRunResult() << " beams " << p.Beams() << " failed seen " << failedSeen;
    EXPECT_FALSE(failedSeen) << "the first run's failure came back";
    EXPECT_EQ(s.Panels()->ResultPanelsShown(), 1);

    // Back to the bridge from the finish panel, and a second pass opens the panel again.
    ASSERT_TRUE(p.Press("FinishBack"));
    ASSERT_TRUE(p.WaitFor([&] { return !p.Setup()->OnOff2; }, 2));
    s.Seconds(1.5f);
    EXPECT_EQ(s.Panels()->ResultPanelsShown(), 0);
    ASSERT_NO_FATAL_FAILURE(p.TestBridge());
    EXPECT_TRUE(p.WaitFor([&] { return p.Shown("FinishPanel"); }, 60)) << "the second finish shows no panel";
}

// A finger works the same buttons: materials, Play, the start control.
TEST(PanelFlow, FingersPressTheButtons) {
    Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    ASSERT_TRUE(p.Touch("Materials"));
    ASSERT_TRUE(p.ToolsAtRest());
    ASSERT_TRUE(p.Touch("Material_steel1"));
    EXPECT_TRUE(p.Setup()->Steel1);
    ASSERT_TRUE(p.ToolsAtRest());
    ASSERT_TRUE(p.Touch("Play"));
    ASSERT_TRUE(p.WaitFor([&] { return p.Setup()->OnOff2; }, 5));
    GameObject* run = test::FindAny("Run");
    ASSERT_TRUE(p.WaitFor([&] { return run->GetComponent<Button>()->IsInteractable(); }, 5));
    ASSERT_TRUE(p.Touch("Run"));
    auto* start = ComponentOf<SingleBar>(test::FindAny("SC_StartChild"));
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->Active);
}

}  // namespace
}  // namespace sw
