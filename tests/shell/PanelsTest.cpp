// The panels' own rules: one result panel at a time and none while building, no warning over a
// panel, the stage title, the run's controls saying what they do, the stage list and Next, the
// finish picture kept, and every text through the one look-up.

#include <gtest/gtest.h>

#include <filesystem>

#include "HudPlayer.h"
#include "Session.h"
#include "StageKit.h"
#include "camera/CameraFlight.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "sharing/ShareButton.h"
#include "shell/Localization.h"
#include "shell/SingleBar.h"
#include "shell/StageListPanel.h"
#include "shell/Toast.h"

namespace sw {
namespace {

using test::FindAny;
using test::OnScreen;

std::string TextOf(const std::string& name) {
    GameObject* go = FindAny(name);
    auto* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->text : "";
}

// Both outcomes' panels asked for in one run (a vehicle falls after another has finished):
// the run's first outcome keeps its panel, the other stays hidden; back to building, neither.
TEST(Panels, ExactlyOneResultPanelAndNoneWhileBuilding) {
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    p.Build(test::HintOf("1A"));
    ASSERT_NO_FATAL_FAILURE(p.TestBridge());
    ASSERT_TRUE(p.WaitFor([&] { return p.Shown("FinishPanel"); }, 60));
    FindAny("FailedPanel")->SetActive(true);  // the late fall's panel
    s.Frames(1);
    EXPECT_EQ(s.Panels()->ResultPanelsShown(), 1);
    EXPECT_TRUE(p.Shown("FinishPanel"));
    EXPECT_FALSE(p.Shown("FailedPanel"));

    ASSERT_TRUE(p.Press("FinishBack"));
    FindAny("FailedPanel")->SetActive(true);  // a routine still waiting from the run
    FindAny("FinishPanel")->SetActive(true);
    s.Frames(1);
    EXPECT_EQ(s.Panels()->ResultPanelsShown(), 0);
}

// The cost warning never stacks on a panel.
TEST(Panels, TheCostWarningGivesWayToPanels) {
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    p.Setup()->WarnCost();
    s.Frames(1);
    EXPECT_TRUE(OnScreen(FindAny("WarningCost")));
    ASSERT_TRUE(p.Press("Pause"));
    p.Setup()->WarnCost();
    s.Frames(1);
    EXPECT_FALSE(FindAny("WarningCost")->ActiveSelf());
}

// The title uses the whole map number; the controller's NumberMap follows it.
TEST(Panels, TitleOfATwoDigitMap) {
    struct Case {
        const char* code;
        int map;
        const char* title;
    };
    for (Case c : {Case{"12C", 12, "S T A G E  12 - C"}, Case{"1A", 1, "S T A G E  1 - A"}}) {
        SCOPED_TRACE(c.code);
        StageData d = test::SmallStage();
        d.code = c.code;
        d.map = 1;  // the title decides
        test::Session s;
        s.Open(d);
        EXPECT_EQ(TextOf("StageTitle"), c.title);
        EXPECT_EQ(FindObjectOfType<BridgeSetup>()->NumberMap, c.map);
    }
}

// The start control says what a press does; the stress toggle switches the colours on and off.
TEST(Panels, TheRunsControlsSayWhatTheyDo) {
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    ASSERT_NO_FATAL_FAILURE(p.TestBridge());
    auto label = [] {
        return FindAny("Run")->transform.Find("Label")->gameObject->GetComponent<Text>()->text;
    };
    EXPECT_EQ(label(), "Stop traffic");
    ASSERT_TRUE(p.Press("Run"));
    EXPECT_EQ(label(), "Start traffic");
    EXPECT_FALSE(ComponentOf<SingleBar>(FindAny("SC_StartChild"))->Active);
    ASSERT_TRUE(p.Press("StressColours"));
    EXPECT_TRUE(p.Setup()->Color);
    ASSERT_TRUE(p.Press("StressColours"));
    EXPECT_FALSE(p.Setup()->Color);
    // Usable only in the run: back to building, the run's buttons take no press.
    ASSERT_TRUE(p.Press("BackToBuilding"));
    EXPECT_FALSE(p.Setup()->OnOff2);
    EXPECT_FALSE(FindAny("Run")->GetComponent<Button>()->IsInteractable());
}

// The pause panel's Menu goes back to the menu; the stage codes with a file and the next one
// after a stage, as the tools read them.
TEST(Panels, PauseMenuGoesBackToTheMenu) {
    std::vector<std::string> codes = StageCodesWithFiles();
    ASSERT_GE(codes.size(), 8u);
    EXPECT_EQ(codes[0], "1A");
    EXPECT_EQ(codes[7], "1H");
    EXPECT_EQ(NextStageCode("1C"), "1D");
    EXPECT_EQ(NextStageCode("16H"), "");
    EXPECT_EQ(NextStageCode("not a code"), "");

    test::Session s;
    ASSERT_TRUE(s.Open("1C"));
    test::HudPlayer p(s);
    ASSERT_TRUE(p.Press("Pause"));
    ASSERT_TRUE(p.Press("PauseMenu"));
    EXPECT_TRUE(p.WaitFor([] { return SceneManager::GetActiveScene()->name == "Menu"; }, 2));
}

// Every text a player reads goes through the look-up: under a table that marks each text, every
// label of the stage shows the mark.
TEST(Panels, EveryPlayerTextGoesThroughTheLookUp) {
    Localization::Reset();
    {
        test::Session s;
        ASSERT_TRUE(s.Open("1A"));
    }
    std::map<std::string, std::string, std::less<>> marked;
    for (const std::string& key : Localization::KeysSeen()) marked[key] = "<" + key + ">";
    Localization::SetTable(marked);
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    // Every label of the interface, shown or not, once the panels have filled them.
    for (Text* t : FindObjectsOfType<Text>(true)) {
        const std::string& text = t->text;
        bool number = !text.empty();
        for (char c : text)
            number = number && (std::isdigit(static_cast<unsigned char>(c)) || c == ' ' || c == '/');
        if (text.empty() || number) continue;
        const bool glyph = text.size() <= 6 && static_cast<unsigned char>(text[0]) >= 0x80;  // an icon
        if (glyph || text.size() == 1) continue;                                             // keys and icons
        // The language buttons name each language in itself, whatever the language shown.
        bool languageName = false;
        for (const Language& l : Localization::Languages()) languageName = languageName || text == l.name;
        if (languageName) continue;
        EXPECT_NE(text.find('<'), std::string::npos) << t->gameObject->name << ": " << text;
    }
    Localization::Reset();
}

}  // namespace
}  // namespace sw
