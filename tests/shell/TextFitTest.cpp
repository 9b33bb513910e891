// Every text of the stage's interface fits its button or panel in every shipped language, at the
// window sizes players have (and a portrait phone in the two longest): no glyph outside its box, no word
// broken across lines, none touching its frame. The states are reached as a player reaches them.

#include <gtest/gtest.h>

#include "../progression/GameSession.h"
#include "HudPlayer.h"
#include "Session.h"
#include "engine/core/Screen.h"
#include "shell/Localization.h"
#include "shell/StageGuide.h"

namespace sw {
namespace {

// One language at one window size; both tests below run once for each.
struct Case {
    const char* language;
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.language << " " << c.width << "x" << c.height;
}

class TextFit : public testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        // SetUp runs before the test body makes its session, so the interface is laid out at this
        // size from the start.
        Screen::width = GetParam().width;
        Screen::height = GetParam().height;
    }
    // Language, guide flag and window size are shared by the whole process. They are put back here
    // because TearDown runs even when an ASSERT has ended the body early, for example between
    // switching the guide on and off.
    void TearDown() override {
        Localization::Choose("en");
        StageGuide::playForNewPlayers = false;
        Screen::width = 1280;
        Screen::height = 720;
    }
};

// The texts fit, and the longer texts leave the layout whole (nothing outside the window or
// overlapping); not over windows stacked on purpose over the panels (settings over pause).
void ExpectFits(const std::string& state, bool stacked = false) {
    // ADD_FAILURE does not stop the test, so one run lists the faults of every state it reaches,
    // each with the name of its state.
    for (const std::string& fault : test::TextFaults()) ADD_FAILURE() << state << ": " << fault;
    if (stacked) return;
    for (const std::string& fault : test::LayoutFaults()) ADD_FAILURE() << state << ": " << fault;
}

// One long walk through the stage, where each press starts from the state the last one left. The
// presses are asserted because after a failed one the later checks would measure the wrong screen.
TEST_P(TextFit, EveryTextFitsItsFrame) {
    test::Session s;
    ASSERT_TRUE(Localization::Choose(GetParam().language));
    // Set before the stage opens so that the guide is showing when the first texts are measured.
    StageGuide::playForNewPlayers = true;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    s.Frames(5);
    ExpectFits("guide");
    ASSERT_TRUE(p.Press("GuideSkip"));
    StageGuide::playForNewPlayers = false;
    s.Frames(5);
    ExpectFits("building");
    ASSERT_TRUE(p.Press("Materials"));
    // The tools slide in and out, so the check waits for them to rest; on the way they could be
    // counted as outside the window or overlapping.
    ASSERT_TRUE(p.ToolsAtRest());
    ExpectFits("materials");
    ASSERT_TRUE(p.Press("CloseMaterials"));
    ASSERT_TRUE(p.ToolsAtRest());
    ASSERT_TRUE(p.Press("DeleteMode"));
    ASSERT_TRUE(p.ToolsAtRest());
    ExpectFits("delete mode");
    ASSERT_TRUE(p.Press("ClearAll"));
    ExpectFits("clear all?");
    // Answers no, so the walk goes on through the same building state.
    ASSERT_TRUE(p.Press("ClearNo"));
    ASSERT_TRUE(p.Press("DoneDelete"));
    ASSERT_TRUE(p.ToolsAtRest());
    ASSERT_TRUE(p.Press("Hint"));
    s.Frames(5);
    ExpectFits("hint");
    ASSERT_TRUE(p.Press("Hint"));
    ASSERT_TRUE(p.Press("BridgeFiles"));
    s.Frames(2);
    ExpectFits("bridge files");
    ASSERT_TRUE(p.Press("BridgeFilesClose"));
    ASSERT_TRUE(p.Press("Pause"));
    ExpectFits("pause");
    ASSERT_TRUE(p.Press("PauseSettings"));
    s.Frames(5);
    ExpectFits("settings", true);
    ASSERT_TRUE(p.Press("Languages"));
    s.Frames(5);
    ExpectFits("languages", true);
    ASSERT_TRUE(p.Press("CloseLanguages"));
    ASSERT_TRUE(p.Press("CloseSettings"));
    ASSERT_TRUE(p.Press("PauseResume"));
    // Thirty frames of 1/60 s give half a second after the pause before building starts.
    s.Frames(30);

    // A bare deck fails: the failure panel.
    BridgePlan deck;
    // Eight road beams of one unit, from (-4, 0) to (4, 0), with nothing to carry them in between.
    for (int x = -4; x < 4; ++x)
        deck.beams.push_back({"road", {static_cast<float>(x), 0}, {static_cast<float>(x + 1), 0}});
    p.Build(deck);
    ASSERT_NO_FATAL_FAILURE(p.TestBridge());
    // The run and stress texts have to be measured before the deck's failure brings up the next
    // panel, hence the short waits here.
    s.Seconds(1);
    ExpectFits("run");
    ASSERT_TRUE(p.Press("StressColours"));
    s.Frames(5);
    ExpectFits("stress colours");
    ASSERT_TRUE(p.WaitFor([&] { return p.Shown("FailedPanel"); }, 30));
    s.Frames(5);
    ExpectFits("failed");
    ASSERT_TRUE(p.Press("FailResume"));
    // The run must be over before the next bridge can be built; the extra 1.5 s follows the return
    // to building.
    ASSERT_TRUE(p.WaitFor([&] { return !p.Setup()->OnOff2; }, 2));
    s.Seconds(1.5f);

    p.Build(test::HintOf("1A"));
    ASSERT_NO_FATAL_FAILURE(p.TestBridge());
    ASSERT_TRUE(p.WaitFor([&] { return p.Shown("FinishPanel"); }, 60));
    // Ninety frames are 1.5 s, so the panel is measured well after it first appears.
    s.Frames(90);
    ExpectFits("finish");
    // Each string is both the button to press and the state named in a failure. Both screens lie
    // over the finish panel, so their layout is not checked against it, and both close with the
    // same button name.
    for (const char* screen : {"FinishLeaderboard", "FinishAchievements"}) {
        ASSERT_TRUE(p.Press(screen));
        s.Frames(2);
        ExpectFits(screen, true);
        ASSERT_TRUE(p.Press("Close"));
    }
    ASSERT_TRUE(p.Press("FinishMap"));
    s.Frames(2);
    ExpectFits("map browser");
    ASSERT_TRUE(p.Press("MapClose"));
}

// The menu and the screens it opens.
TEST_P(TextFit, EveryTextOfTheMenuFitsItsFrame) {
    // The menu needs the game's session rather than a single stage's, but the same player helper
    // presses its buttons.
    test::GameSession s;
    ASSERT_TRUE(Localization::Choose(GetParam().language));
    s.Start("Menu");
    s.Frames(10);
    ExpectFits("menu");
    test::HudPlayer p(s);
    for (const char* screen : {"Achievements", "Leaderboard"}) {
        ASSERT_TRUE(p.Press(screen));
        s.Frames(2);
        ExpectFits(screen, true);
        ASSERT_TRUE(p.Press("Close"));
    }
    ASSERT_TRUE(p.Press("Settings"));
    s.Frames(5);
    ExpectFits("settings", true);
    ASSERT_TRUE(p.Press("Languages"));
    s.Frames(5);
    ExpectFits("languages", true);
}

// Four languages at two landscape sizes and two of them in portrait make ten cases, so the two
// tests above run twenty times.
INSTANTIATE_TEST_SUITE_P(Languages, TextFit,
                         testing::Values(Case{"en", 1280, 720}, Case{"de", 1280, 720}, Case{"es", 1280, 720},
                                         Case{"ru", 1280, 720}, Case{"en", 800, 600}, Case{"de", 800, 600},
                                         Case{"es", 800, 600}, Case{"ru", 800, 600}, Case{"de", 540, 1170},
                                         Case{"ru", 540, 1170}),
                         [](const auto& info) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores. The size is part of the name because a language comes
                             // up more than once: German in portrait becomes de_540x1170.
                             return std::string(info.param.language) + "_" +
                                    std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sw
