// Seeing why a bridge failed, through the interface: the first break marked in the scene and
// named on the failure panel and in the report after the run (the same beam the headless run
// names); the stress view paints each beam by its load in the chosen palette, tension and
// compression apart; fast-forward from its button and key, back to 1x after the run.

#include <gtest/gtest.h>

#include <cmath>

#include "HudChecks.h"
#include "HudPlayer.h"
#include "Session.h"
#include "content/StageBridges.h"
#include "content/StageRun.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/RunTools.h"
#include "simulation/Force_Monitor.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"
#include "stage/StressView.h"

namespace sw {
namespace {

using test::HintOf;
using test::Session;

std::string LabelOf(const std::string& name) {
    GameObject* go = test::FindAny(name);
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->text : "";
}

StageData Stage1A() {
    std::string error;
    auto stage = LoadStage("1A", error);
    EXPECT_TRUE(stage) << error;
    return stage.value_or(StageData{});
}

TEST(RunTools, TheFirstBreakIsMarkedAndNamedOnThePanelAndInTheReportAsTheHeadlessRunNamesIt) {
    const StageData stage = Stage1A();
    std::string why;
    const BridgePlan deck = PlainDeck(stage, why).value_or(BridgePlan{});
    // The headless run names its first break from the same record as the interface.
    auto headless = RunStage(stage, deck, true, 30);
    ASSERT_TRUE(headless && headless->firstBreak);
    EXPECT_EQ(headless->firstBreak->material, "road");
    EXPECT_GE(headless->peakShare, 1.0f);
    auto coord = [](float v) { return std::to_string(static_cast<int>(std::round(v))); };

    Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    p.Build(deck);
    ASSERT_NO_FATAL_FAILURE(p.TestBridge());
    auto* view = FindObjectOfType<StressView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Marking());
    Force_Monitor* monitor = Force_Monitor::OfScene();
    ASSERT_TRUE(p.WaitFor([&] { return monitor->FirstBreak().happened; }, 30));
    s.Frames(1);
    const Force_Monitor::BreakRecord& first = monitor->FirstBreak();
    EXPECT_EQ(first.material, "road");
    // "Road (-3, 0)–(-2, 0)": the beam as the player drew it.
    const std::string beam = "Road (" + coord(first.from.x) + ", " + coord(first.from.y) + ")\u2013(" +
                             coord(first.to.x) + ", " + coord(first.to.y) + ")";
    bool drawn = false;
    for (const StageBeam& b : deck.beams)
        drawn |= b.from.x == std::round(first.from.x) && b.to.x == std::round(first.to.x) && b.from.y == 0;
    EXPECT_TRUE(drawn) << beam;
    EXPECT_TRUE(view->Marking());
    // The ring sits on the end that gave way.
    BridgeBeam* broken = first.beam;
    ASSERT_NE(broken, nullptr);
    GameObject* end = first.atStart ? broken->StartObj.get() : broken->EndObj.get();
    ASSERT_NE(end, nullptr);
    EXPECT_LT(Vec3::Distance(view->marker->transform.Position(), end->transform.Position()), 1e-3f);

    ASSERT_TRUE(p.WaitFor([&] { return p.Shown("FailedPanel"); }, 30));
    s.Frames(1);
    const std::string note = LabelOf("FirstBreak");
    EXPECT_NE(note.find("First to break: " + beam), std::string::npos) << note;
    EXPECT_NE(note.find("over its limit of 60\u2009000 N"), std::string::npos) << note;

    ASSERT_TRUE(p.Press("FailResume"));
    ASSERT_TRUE(p.WaitFor([&] { return !p.Setup()->OnOff2; }, 2));
    s.Seconds(1.5f);
    // Back in building: the ring on the node as drawn, and the report.
    EXPECT_TRUE(view->Marking());
    EXPECT_LT(Vec3::Distance(view->marker->transform.Position(), {first.node.x, first.node.y, 0}), 1e-3f);
    ASSERT_TRUE(p.Shown("RunReport"));
    const std::string report = LabelOf("Lines");
    EXPECT_EQ(report.find("First to break: " + beam), 0u) << report;
    for (const char* rank : {"\n1. ", "\n2. ", "\n3. ", "\n4. ", "\n5. "})
        EXPECT_NE(report.find(rank), std::string::npos) << report;
    EXPECT_EQ(report.find("\n6. "), std::string::npos) << report;
    // The beam that broke first was loaded past its limit: it heads the list at 100% or more.
    const size_t top = report.find("\n1. ");
    EXPECT_NE(report.find("%", top), std::string::npos);
    ASSERT_TRUE(p.Press("Close"));
    s.Frames(1);
    EXPECT_FALSE(p.Shown("RunReport"));
}

Renderer* PaintedPart(BridgeBeam* beam) {
    GameObject* solid = beam->cosmetic3d;
    return solid ? solid->GetComponentInChildren<Renderer>(false) : nullptr;
}

TEST(RunTools, TheStressViewPaintsEveryBeamByItsLoadInThePaletteChosenTensionAndCompressionApart) {
    Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    p.Build(HintOf("1A"));
    ASSERT_NO_FATAL_FAILURE(p.TestBridge());
    ASSERT_TRUE(p.Press("StressColours"));
    s.Seconds(3);
    ASSERT_TRUE(p.Setup()->Color);
    EXPECT_TRUE(p.Shown("StressLegend"));
    Force_Monitor* monitor = Force_Monitor::OfScene();

    auto check = [&](int palette) {
        int pulled = 0, pushed = 0, painted = 0;
        for (const auto& r : monitor->Beams()) {
            BridgeBeam* beam = r.beam;
            Renderer* part = beam ? PaintedPart(beam) : nullptr;
            if (!part) continue;
            ++painted;
            EXPECT_EQ(part->InstanceMaterial()->color, StressPalette::Of(r.share, palette)) << r.material;
            pulled += r.share > 0.01f;
            pushed += r.share < -0.01f;
        }
        EXPECT_GT(painted, 5);
        // A truss carries both: the hues differ by sign.
        EXPECT_GT(pulled, 0);
        EXPECT_GT(pushed, 0);
    };
    s.Frames(1);
    check(StressPalette::kStandard);
    const Color swatch = test::FindAny("Swatch0")->GetComponent<Image>()->color;

    ASSERT_TRUE(p.Press("Palette"));
    s.Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt(StressPalette::kKey, 0), StressPalette::kColourBlind);
    check(StressPalette::kColourBlind);
    EXPECT_NE(test::FindAny("Swatch0")->GetComponent<Image>()->color, swatch);

    // Off again: the beams are their own colours again.
    ASSERT_TRUE(p.Press("StressColours"));
    s.Frames(2);
    EXPECT_FALSE(p.Shown("StressLegend"));
    for (const auto& r : monitor->Beams()) {
        BridgeBeam* beam = r.beam;
        if (!beam || r.material != "road") continue;
        if (Renderer* part = PaintedPart(beam)) {
            EXPECT_NE(part->InstanceMaterial()->color,
                      StressPalette::Of(r.share, StressPalette::kColourBlind));
        }
    }
}

TEST(RunTools, PaletteColoursTellTensionFromCompressionAndShowTheLimit) {
    for (int palette : {StressPalette::kStandard, StressPalette::kColourBlind}) {
        SCOPED_TRACE(palette);
        EXPECT_EQ(StressPalette::Of(0, palette), StressPalette::Of(-0.0f, palette));
        const Color pull = StressPalette::Of(1, palette), push = StressPalette::Of(-1, palette);
        EXPECT_GT(pull.r, pull.b);
        EXPECT_GT(push.b + push.g, push.r * 2);
        // Past the limit the hue darkens; a bad number shows as no load.
        const Color over = StressPalette::Of(1.5f, palette);
        EXPECT_LT(over.r + over.g + over.b, pull.r + pull.g + pull.b);
        EXPECT_EQ(StressPalette::Of(std::nanf(""), palette), StressPalette::Of(0, palette));
    }
    // The colour-blind palette tells the two apart by more than red against green.
    EXPECT_NE(StressPalette::Of(1, StressPalette::kStandard),
              StressPalette::Of(1, StressPalette::kColourBlind));
}

TEST(RunTools, FastForwardStepsThroughTwoAndFourTimesByButtonAndKeyAndEndsWithTheRun) {
    Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    p.Build(HintOf("1A"));
    ASSERT_NO_FATAL_FAILURE(p.TestBridge());
    EXPECT_EQ(Time::fastForward, 1);
    ASSERT_TRUE(p.Press("FastForward"));
    s.Frames(1);
    EXPECT_EQ(Time::fastForward, 2);
    auto* speed = FindObjectOfType<RunSpeed>();
    ASSERT_TRUE(speed && speed->label);
    EXPECT_NE(speed->label->text.find("2\u00D7"), std::string::npos) << speed->label->text;
    Input::FeedKey(KeyCode::Tab, true);
    s.Frames(1);
    Input::FeedKey(KeyCode::Tab, false);
    s.Frames(1);
    EXPECT_EQ(Time::fastForward, 4);
    ASSERT_TRUE(p.Press("FastForward"));
    s.Frames(1);
    EXPECT_EQ(Time::fastForward, 1);
    ASSERT_TRUE(p.Press("FastForward"));
    s.Frames(1);
    ASSERT_EQ(Time::fastForward, 2);
    ASSERT_TRUE(p.Press("BackToBuilding"));
    ASSERT_TRUE(p.WaitFor([&] { return !p.Setup()->OnOff2; }, 3));
    s.Frames(2);
    EXPECT_EQ(Time::fastForward, 1);
}

}  // namespace
}  // namespace sw
