// The tool panel: the material buttons with their prices, the slide, delete mode and clear all.

#include <gtest/gtest.h>

#include "HudPlayer.h"
#include "Session.h"
#include "StageKit.h"
#include "camera/CameraFlight.h"
#include "engine/ui/Text.h"
#include "stage/Operations.h"

namespace sw {
namespace {

using test::FindAny;
using test::OnScreen;

std::string LabelIn(const std::string& object, const char* child) {
    GameObject* go = FindAny(object);
    Transform* t = go ? go->transform.Find(child) : nullptr;
    auto* text = t ? t->gameObject->GetComponent<Text>() : nullptr;
    return text ? text->text : "";
}

// One button per material the stage offers, and the lock tool, each with its price per unit
// as the beams are priced on that map; the selection shows on the Materials button.
TEST(ToolPanel, OneButtonPerOfferedMaterialWithItsPrice) {
    struct Case {
        int map;
        bool steel2, cable, rams;
        std::vector<std::string> buttons;
        std::string steel2Price;
    };
    const Case cases[] = {
        {1, false, false, false, {"road", "steel1", "lock"}, ""},
        {2, true, true, false, {"road", "steel1", "steel2", "cable", "lock"}, "150 per unit"},
        {4,
         true,
         false,
         true,
         {"road", "steel1", "steel2", "hydraulic", "reversed-hydraulic", "lock"},
         "250 per unit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        StageData d = test::SmallStage();
        d.code = std::to_string(c.map) + "A";
        d.map = c.map;
        d.Beam2Map = c.steel2;
        d.CableMap = c.cable;
        d.HydraulicMap = c.rams;
        test::Session s;
        s.Open(d);
        std::vector<std::string> shown;
        for (const char* id :
             {"road", "steel1", "steel2", "cable", "hydraulic", "reversed-hydraulic", "lock"})
            if (FindAny(std::string("Material_") + id)) shown.push_back(id);
        EXPECT_EQ(shown, c.buttons);
        EXPECT_EQ(LabelIn("Material_road", "Price"), "100 per unit");
        if (c.steel2) {
            EXPECT_EQ(LabelIn("Material_steel2", "Price"), c.steel2Price);
        }
        if (c.cable) {
            EXPECT_EQ(LabelIn("Material_cable", "Price"), "400 per unit");
        }
        if (c.rams) {
            EXPECT_EQ(LabelIn("Material_hydraulic", "Price"), "550 per unit");
        }
        EXPECT_EQ(LabelIn("Material_road", "Key/Text"), "1");
        EXPECT_EQ(LabelIn("Materials", "Name"), "Road");
        // A key picks a material as its button does, and the Materials button shows it.
        Input::FeedKey(KeyCode::Alpha2, true);
        s.Frames(1);
        Input::FeedKey(KeyCode::Alpha2, false);
        s.Frames(1);
        EXPECT_EQ(LabelIn("Materials", "Name"), "Steel");
        EXPECT_EQ(LabelIn("Materials", "Price"), "100 per unit");
    }
}

// The drawer opens with the Materials button and closes after a choice; closing it without
// one lets the next beam snap like any other.
TEST(ToolPanel, TheDrawerOpensForAChoiceAndDrawingGoesOnAfterIt) {
    test::Session s;
    s.Open(test::SmallStage());
    test::HudPlayer p(s);
    EXPECT_FALSE(OnScreen(FindAny("Material_steel1"))) << "closed at first";
    ASSERT_TRUE(p.Press("Materials"));
    ASSERT_TRUE(p.ToolsAtRest());
    EXPECT_TRUE(OnScreen(FindAny("Material_steel1")));
    EXPECT_TRUE(OnScreen(FindAny("CloseMaterials")));
    ASSERT_TRUE(p.Press("CloseMaterials"));
    ASSERT_TRUE(p.ToolsAtRest());
    EXPECT_FALSE(OnScreen(FindAny("Material_steel1")));
    s.Drag({0, 1, 0}, {1, 1, 0}, 3);
    s.Frames(2);
    ASSERT_EQ(p.Beams(), 1);
    BridgeBeam* beam = p.Setup()->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true).back();
    EXPECT_NEAR(beam->pointEnd->transform.Position().x, 1, 1e-3) << "the beam snapped to its end node";
    EXPECT_EQ(beam->BeamState, 1) << "and was placed";
    // A choice closes it.
    p.Choose("steel1");
    EXPECT_FALSE(OnScreen(FindAny("Material_steel1")));
    p.Draw({"steel1", {1, 1}, {2, 1}});
    EXPECT_EQ(p.Beams(), 2);
}

// Delete mode: a press on a beam removes it and gives its price back; clear all asks first,
// and only the confirmation removes every beam. Done leaves delete mode.
TEST(ToolPanel, DeleteModeAndClearAllWithItsQuestion) {
    test::Session s;
    s.Open(test::SmallStage());
    test::HudPlayer p(s);
    p.Draw({"road", {-2, 0}, {-1, 0}});
    p.Draw({"road", {-1, 0}, {0, 0}});
    p.Draw({"steel1", {-2, 0}, {-1, 1}});
    ASSERT_EQ(p.Beams(), 3);
    const float cost = p.Setup()->FinalCost;

    ASSERT_TRUE(p.Press("DeleteMode"));
    ASSERT_TRUE(p.ToolsAtRest());
    EXPECT_TRUE(p.Setup()->deleteMode);
    EXPECT_TRUE(OnScreen(FindAny("DeletePanel")));
    EXPECT_TRUE(OnScreen(FindAny("DoneDelete")));
    EXPECT_FALSE(OnScreen(FindAny("Material_road")));
    s.Tap({-0.5f, 0, 0});  // the middle of the second deck
    s.Frames(2);
    EXPECT_EQ(p.Beams(), 2);
    EXPECT_NEAR(p.Setup()->FinalCost, cost - 100, 1e-2);

    ASSERT_TRUE(p.Press("ClearAll"));
    EXPECT_TRUE(p.Shown("ConfirmClear"));
    EXPECT_EQ(p.Beams(), 2) << "nothing is removed before the answer";
    ASSERT_TRUE(p.Press("ClearNo"));
    EXPECT_FALSE(p.Shown("ConfirmClear"));
    EXPECT_EQ(p.Beams(), 2);
    ASSERT_TRUE(p.Press("ClearAll"));
    ASSERT_TRUE(p.Press("ClearYes"));
    s.Frames(2);
    EXPECT_EQ(p.Beams(), 0);
    EXPECT_NEAR(p.Setup()->FinalCost, 0, 1e-2);
    // Undo passes over what clear all removed.
    if (Operations::commandsNum() > 0) Operations::Undo();
    s.Frames(2);
    EXPECT_EQ(p.Beams(), 0);

    ASSERT_TRUE(p.Press("DoneDelete"));
    ASSERT_TRUE(p.ToolsAtRest());
    EXPECT_FALSE(p.Setup()->deleteMode);
    EXPECT_FALSE(OnScreen(FindAny("DeletePanel")));
    EXPECT_TRUE(OnScreen(FindAny("DeleteMode")));
    p.Draw({"road", {-2, 0}, {-1, 0}});
    EXPECT_EQ(p.Beams(), 1) << "drawing again after delete mode";
}

// Play from delete mode or with the drawer open first puts the tools away.
TEST(ToolPanel, PlayPutsTheToolsAway) {
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    ASSERT_TRUE(p.Press("DeleteMode"));
    ASSERT_TRUE(p.ToolsAtRest());
    ASSERT_TRUE(p.Press("Play"));
    EXPECT_FALSE(p.Setup()->deleteMode);
    ASSERT_TRUE(p.WaitFor([&] { return p.Setup()->OnOff2; }, 3));
    BackToBuilding();
    s.Seconds(1.5f);
    ASSERT_TRUE(p.ToolsAtRest());
    EXPECT_TRUE(OnScreen(FindAny("DeleteMode")));
    EXPECT_FALSE(OnScreen(FindAny("DoneDelete")));
    p.Draw({"road", {-4, 0}, {-3, 0}});
    EXPECT_EQ(p.Beams(), 1);
}

}  // namespace
}  // namespace sw
