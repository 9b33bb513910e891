// The first stage's guide with the real pointer: each step leaves only its control open (every
// other button of the stage is pressed and does nothing), a drawing step takes only its own
// beams, and the tutorial's flag is saved by the pass or by the guide's skip.

#include <gtest/gtest.h>

#include <map>

#include "HudPlayer.h"
#include "Session.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "progression/SavedProgress.h"
#include "shell/StageGuide.h"
#include "stage/SnapPoint.h"

namespace sw {
namespace {

using test::FindAny;
using test::OnScreen;

struct GuideOn {
    GuideOn() { StageGuide::playForNewPlayers = true; }
    ~GuideOn() { StageGuide::playForNewPlayers = false; }
};

class Clicks {
  public:
    Clicks() {
        for (Button* b : FindObjectsOfType<Button>(true))
            b->onClick.AddListener([this, name = b->gameObject->name] { ++count_[name]; });
    }
    int operator[](const std::string& name) { return count_[name]; }

  private:
    std::map<std::string, int> count_;
};

// Presses every button on screen but `open` and the guide's own: none of them acts.
void EveryOtherButtonIsCovered(test::Session& s, Clicks& clicks, const std::string& open) {
    std::vector<test::HudRect> buttons = test::VisibleButtons();
    ASSERT_GT(buttons.size(), 5u);
    for (const test::HudRect& b : buttons) {
        if (b.name == open || b.name.rfind("Guide", 0) == 0 || b.name == "DragIcon" || b.name == "Picture")
            continue;
        const int before = clicks[b.name];
        test::PressButton(FindAny(b.name), [&] { s.Frames(1); });
        EXPECT_EQ(clicks[b.name], before) << b.name << " was reachable while only " << open << " is open";
    }
}

void DrawAll(test::Session& s, const std::vector<StageBeam>& beams) {
    for (const StageBeam& b : beams) {
        s.Drag({b.from.x, b.from.y, 0}, {b.to.x, b.to.y, 0}, 3);
        s.Frames(2);
    }
}

TEST(Guide, FirstStageStepByStepWithOnlyTheNextControlOpen) {
    GuideOn on;
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    auto* guide = FindObjectOfType<StageGuide>();
    ASSERT_NE(guide, nullptr);
    const std::vector<GuideStep> steps = guide->steps;
    Clicks clicks;
    for (size_t i = 0; i < steps.size(); ++i) {
        const GuideStep& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + step.text);
        ASSERT_EQ(guide->Current(), static_cast<int>(i));
        EXPECT_TRUE(p.Shown("GuideCard"));
        switch (step.until) {
            case GuideStep::Until::Next: {
                EveryOtherButtonIsCovered(s, clicks, "GuideNext");
                // The stage is covered too: a drag draws nothing.
                s.Drag({-4, 0, 0}, {-3, 0, 0}, 3);
                s.Frames(2);
                EXPECT_EQ(p.Beams(), 0);
                ASSERT_TRUE(p.Press("GuideNext"));
                break;
            }
            case GuideStep::Until::Control: {
                // The control may need a moment to come (the start control after the flight).
                ASSERT_TRUE(p.WaitFor(
                    [&] {
                        return guide->OpenControl() == step.control && OnScreen(FindAny(step.control)) &&
                               FindAny(step.control)->GetComponent<Button>()->IsInteractable();
                    },
                    8));
                s.Frames(5);
                if (step.control != "Run") EveryOtherButtonIsCovered(s, clicks, step.control);
                const int before = clicks[step.control];
                ASSERT_TRUE(p.Press(step.control));
                EXPECT_EQ(clicks[step.control], before + 1);
                if (step.control.rfind("Material", 0) == 0) {
                    ASSERT_TRUE(p.ToolsAtRest());
                }
                break;
            }
            case GuideStep::Until::Draw: {
                const int before = p.Beams();
                EveryOtherButtonIsCovered(s, clicks, "");
                // A beam the step does not show is taken back.
                const StageBeam& first = step.draw.front();
                s.Drag({first.from.x, first.from.y, 0}, {first.from.x, first.from.y + 1, 0}, 3);
                s.Frames(3);
                EXPECT_EQ(p.Beams(), before) << "a beam off the guide stayed";
                DrawAll(s, step.draw);
                EXPECT_EQ(p.Beams(), before + static_cast<int>(step.draw.size()));
                break;
            }
            case GuideStep::Until::Beams:
                FAIL() << "the first stage's guide has no free drawing";
        }
        s.Frames(2);
    }
    EXPECT_TRUE(guide->Over());
    EXPECT_FALSE(p.Shown("GuideCard"));
    EXPECT_FALSE(p.Shown("GuideBlock0"));
    // The guided bridge holds, and passing saves the tutorial.
    ASSERT_TRUE(p.WaitFor([&] { return p.Shown("FinishPanel"); }, 60)) << "the guided bridge did not pass";
    EXPECT_EQ(PlayerPrefs::GetInt(progress::kTutorialKey, 0), 1);
}

// While the deck is drawn only its grid points and anchors take a press; after the guide all do.
TEST(Guide, ADrawingStepOpensOnlyItsOwnPointsAndSkipSavesTheTutorial) {
    GuideOn on;
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    auto* guide = FindObjectOfType<StageGuide>();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(p.Press("GuideNext"));
    ASSERT_TRUE(p.Press("Materials"));
    ASSERT_TRUE(p.ToolsAtRest());
    ASSERT_TRUE(p.Press("Material_road"));
    ASSERT_TRUE(p.ToolsAtRest());
    ASSERT_EQ(guide->steps[static_cast<size_t>(guide->Current())].until, GuideStep::Until::Draw);
    auto open = [] {
        int on = 0, off = 0;
        for (SnapPoint* sp : FindObjectsOfType<SnapPoint>(true))
            if (sp->gameObject->CompareTag("NonSnap") || sp->gameObject->CompareTag("Anchor"))
                if (auto* c = sp->gameObject->GetComponent<SphereCollider>()) (c->Enabled() ? on : off)++;
        return std::make_pair(on, off);
    };
    auto [on1, off1] = open();
    EXPECT_EQ(on1, 9) << "the deck's nine points, anchors included";
    EXPECT_GT(off1, 20);
    // A beam started on a closed point does not start.
    s.Drag({-3, 1, 0}, {-2, 1, 0}, 3);
    s.Frames(3);
    EXPECT_EQ(p.Beams(), 0);

    ASSERT_TRUE(p.Press("GuideSkip"));
    EXPECT_TRUE(guide->Over());
    EXPECT_EQ(PlayerPrefs::GetInt(progress::kTutorialKey, 0), 1);
    EXPECT_EQ(open().second, 0);
    ASSERT_TRUE(p.Press("Materials")) << "the interface is the player's again";
    s.Drag({-3, 1, 0}, {-2, 1, 0}, 3);
    s.Frames(3);
    EXPECT_EQ(p.Beams(), 1);
}

TEST(Guide, PlaysOnlyToANewPlayer) {
    GuideOn on;
    {
        test::Session s;
        PlayerPrefs::SetInt(progress::kTutorialKey, 1);
        ASSERT_TRUE(s.Open("1A"));
        EXPECT_EQ(FindObjectOfType<StageGuide>(), nullptr) << "the tutorial was passed";
    }
    {
        test::Session s;
        ASSERT_TRUE(s.Open("1B"));
        EXPECT_EQ(FindObjectOfType<StageGuide>(), nullptr) << "a stage without a guide";
    }
    StageGuide::playForNewPlayers = false;
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    EXPECT_EQ(FindObjectOfType<StageGuide>(), nullptr) << "not in a headless run";
}

// Every control a guide step may name is a button of the stage's interface (on a stage that
// offers every material), so a guide in a stage file never waits for a press that cannot come.
TEST(Guide, EveryControlAStepMayNameIsAButtonOfTheStage) {
    test::Session s;
    std::string error;
    auto d = LoadStage("1A", error);
    ASSERT_TRUE(d) << error;
    d->code = "1H";
    d->Beam2Map = d->CableMap = d->HydraulicMap = true;
    s.Open(*d);
    for (const std::string& control : GuideControls()) {
        bool found = false;
        for (Button* b : FindObjectsOfType<Button>(true)) found = found || b->gameObject->name == control;
        EXPECT_TRUE(found) << control;
    }
}

// The stage that first brings a mechanic opens with its introduction, played through as a new
// player would: each card's Next, then the materials and the new material; afterwards the
// stage is the player's.
TEST(Guide, EachMechanicsFirstStageIntroducesItThroughItsControls) {
    GuideOn on;
    for (const char* code : {"3A", "4A", "6A", "7A", "8A"}) {
        SCOPED_TRACE(code);
        test::Session s;
        ASSERT_TRUE(s.Open(code));
        test::HudPlayer p(s);
        auto* guide = FindObjectOfType<StageGuide>();
        ASSERT_NE(guide, nullptr) << "no introduction";
        const std::vector<GuideStep> steps = guide->steps;
        ASSERT_FALSE(steps.empty());
        for (size_t i = 0; i < steps.size(); ++i) {
            const GuideStep& step = steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + step.text);
            ASSERT_EQ(guide->Current(), static_cast<int>(i));
            if (step.until == GuideStep::Until::Next) {
                ASSERT_TRUE(p.Press("GuideNext"));
            } else {
                ASSERT_EQ(step.until, GuideStep::Until::Control);
                ASSERT_TRUE(p.WaitFor(
                    [&] { return guide->OpenControl() == step.control && OnScreen(FindAny(step.control)); },
                    8));
                ASSERT_TRUE(p.Press(step.control));
            }
            s.Frames(2);
        }
        EXPECT_TRUE(guide->Over());
        EXPECT_FALSE(p.Shown("GuideCard"));
    }
}

}  // namespace
}  // namespace sw
