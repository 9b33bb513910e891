#include <gtest/gtest.h>

#include <cmath>

#include "StageKit.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "stage/OnLineDisabled.h"
#include "stage/SnapOff2.h"

using namespace sw;
using test::SmallStage;
using test::StageHarness;

namespace {

TEST(EditorScore, AutoScoreBandsAndDisplayedScore) {
    StageData d = SmallStage();
    d.AutoScore = true;
    d.InputScore = 10000;
    d.MaxScore = d.Star1 = d.Star2 = 0;
    StageHarness h(d);
    BridgeSetup* s = h.setup();
    EXPECT_FLOAT_EQ(s->MaxScore, 14500);
    EXPECT_FLOAT_EQ(s->Star1, 10500);
    EXPECT_FLOAT_EQ(s->Star2, 9463);
    struct Band {
        float cost;
        float stars;
    };
    for (Band b : {Band{9463, 3}, Band{9464, 2}, Band{10500, 2}, Band{10501, 1}, Band{20000, 1}}) {
        s->FinalCost = b.cost;
        h.Frames(2);  // the bands read last frame's cost
        EXPECT_EQ(s->TotalStar, b.stars) << b.cost;
    }
    s->FinalCost = 10000;
    h.TestBridge();
    h.Frames(2);
    EXPECT_FLOAT_EQ(s->ScoreDisp, 2250);
}

TEST(EditorScore, MultiplierOnlyStrengthensRigidMaterials) {
    StageData d = SmallStage();
    d.EDIT_MultiplierBeam = 2;
    d.MaxPowerRoad = 100;
    d.MaxPowerBeam1 = 200;
    d.MaxPowerBeam2 = 300;
    d.MaxPowerCable = 400;
    d.MaxPowerHydro = 500;
    d.RevMaxPowerHydro = 600;
    StageHarness h(d);
    BridgeSetup* s = h.setup();
    EXPECT_FLOAT_EQ(s->MaxPowerRoad, 200);
    EXPECT_FLOAT_EQ(s->MaxPowerBeam1, 400);
    EXPECT_FLOAT_EQ(s->MaxPowerBeam2, 600);
    EXPECT_FLOAT_EQ(s->MaxPowerCable, 400);
    EXPECT_FLOAT_EQ(s->MaxPowerHydro, 500);
    EXPECT_FLOAT_EQ(s->RevMaxPowerHydro, 600);
}

TEST(EditorScore, SavedStyleZeroOrOneMeansClassic) {
    for (int style : {0, 1, 2}) {
        PlayerPrefs::SetInt("Style", style);
        StageData d = SmallStage();
        d.Modern = true;
        StageHarness h(d);
        EXPECT_EQ(h.setup()->Modern, style == 2) << style;
    }
}

TEST(EditorGrid, SnapArithmetic) {
    StageHarness h(SmallStage());
    BridgeSetup* s = h.setup();
    struct Case {
        Vec3 in, snapped;
    };
    for (Case c : {Case{{2.5f, -2.5f, 0}, {2, -2, 0}}, Case{{3.5f, 0.49f, 0}, {4, 0, 0}},
                   Case{{-0.5f, 0.5f, 0}, {0, 0, 0}}}) {
        Vec3 g = s->FromSnapToSpace(s->FromSpaceToSnap(c.in));
        EXPECT_EQ(g, c.snapped) << c.in.x << "," << c.in.y;
    }
    s->snapPointSeparations = {2, 1, 0};
    s->gridOrigin = {1, 0, 0};
    EXPECT_EQ(s->FromSpaceToSnap({4, 3, 0}), Vec3(2, 3, 0));
    EXPECT_EQ(s->FromSnapToSpace({2, 3, 0}), Vec3(5, 3, 0));
    s->snapPointSeparations = {1, 1, 0};
    s->gridOrigin = {0, 0, 0};
    Vec3 end = s->GetSnapPointFromPosition({10, 10, 0}, {0, 0, 0}, 4);
    EXPECT_EQ(end, Vec3(3, 3, 0));
}

TEST(EditorDrawing, DragSnapsClampsAndPrices) {
    struct Case {
        const char* material;
        Vec2 to;
        Vec3 expectedEnd;
        float expectedPrice;
    };
    const Case cases[] = {
        {"steel1", {10, 0}, {4, 0, 0}, 400},             // pulled back to 4 units
        {"steel1", {3.4f, 3.2f}, {3, 3, 0}, 424.264f},  // rounds to (3, 3): longer than 4
        {"steel2", {3.4f, 2.6f}, {3, 2, 0}, 540.833f},  // 150 per unit on map 1
        {"road", {3, 0}, {3, 0, 0}, 300},
    };
    for (const Case& c : cases) {
        StageHarness h(SmallStage());
        h.DrawBeam(c.material, {0, 0}, c.to);
        ASSERT_EQ(h.BeamCount(), 1) << c.material;
        BridgeBeam* b = h.LastBeam();
        Vec3 e = b->pointEnd->transform.Position();
        EXPECT_NEAR(e.x, c.expectedEnd.x, 1e-4) << c.material;
        EXPECT_NEAR(e.y, c.expectedEnd.y, 1e-4) << c.material;
        EXPECT_NEAR(h.setup()->FinalCost, c.expectedPrice, 0.05) << c.material;
        EXPECT_EQ(b->BeamState, 1);
    }
}

TEST(EditorDrawing, SteelTwoPriceDependsOnMap) {
    for (int map : {3, 4}) {
        StageData d = SmallStage();
        d.map = map;
        d.code = std::to_string(map) + "A";
        StageHarness h(d);
        h.DrawBeam("steel2", {0, 0}, {2, 0});
        EXPECT_NEAR(h.setup()->FinalCost, map <= 3 ? 300 : 500, 1e-3) << map;
    }
}

TEST(EditorDrawing, ReleaseOnTheStartRemovesTheBeamAndCostsNothing) {
    StageHarness h(SmallStage());
    h.DrawBeam("steel1", {0, 0}, {0.2f, 0.1f});
    EXPECT_EQ(h.BeamCount(), 0);
    EXPECT_FLOAT_EQ(h.setup()->FinalCost, 0);
}

TEST(EditorDrawing, RoadDrawnRightToLeftIsNotUpsideDown) {
    StageHarness h(SmallStage());
    h.DrawBeam("road", {2, 1}, {-1, 1});
    ASSERT_EQ(h.BeamCount(), 1);
    float z = h.LastBeam()->beam->transform.EulerAngles().z;
    EXPECT_LE(z, 180.0f + 1e-3f);
}

TEST(EditorDrawing, CostCeiling) {
    StageData d = SmallStage();
    d.MaxScore = 700;
    d.Star1 = 600;
    d.Star2 = 500;
    StageHarness h(d);
    h.DrawBeam("steel1", {0, 0}, {4, 0});
    h.DrawBeam("steel1", {0, 1}, {3, 1});  // exactly 700: accepted
    EXPECT_EQ(h.BeamCount(), 2);
    EXPECT_FLOAT_EQ(h.setup()->FinalCost, 700);
    h.DrawBeam("steel1", {0, 2}, {1, 2});  // 800 > 700: removed again
    EXPECT_EQ(h.BeamCount(), 2);
    EXPECT_FLOAT_EQ(h.setup()->FinalCost, 700);
    EXPECT_TRUE(h.setup()->OverPrice);
    EXPECT_TRUE(h.setup()->WarningCost->ActiveSelf());
    h.Seconds(1.1f);
    EXPECT_FALSE(h.setup()->WarningCost->ActiveSelf());
    h.Frames(2);
    EXPECT_EQ(h.setup()->TotalStar, 1);
}

TEST(EditorTaps, PressInTheTopBandNeverCreatesABeam) {
    StageHarness h(SmallStage());
    EXPECT_TRUE(BridgeBuilderGUI::ClickedOnGUI({Screen::width / 2.0f, Screen::height - 30.0f, 0}));
    EXPECT_FALSE(BridgeBuilderGUI::ClickedOnGUI({Screen::width / 2.0f, Screen::height - 80.0f, 0}));
    EXPECT_FALSE(BridgeBuilderGUI::ClickedOnGUI({5, Screen::height - 30.0f, 0}));
    // A tap on the top node creates a beam while the node is below the band...
    h.DrawBeam("steel1", {0, 4}, {1, 4});
    EXPECT_EQ(h.BeamCount(), 1);
    // ...and nothing once the camera has moved so that the node sits in the band.
    Transform& cam = *Camera::Main()->transform;
    for (int i = 0; i < 200 && Screen::height - h.ScreenOf({0, 4, 0}).y > 40; ++i)
        cam.SetPosition(cam.Position() - Vec3{0, 0.05f, 0});
    ASSERT_TRUE(BridgeBuilderGUI::ClickedOnGUI({h.ScreenOf({0, 4, 0}).x, h.ScreenOf({0, 4, 0}).y, 0}));
    h.DrawBeam("steel1", {0, 4}, {-1, 4});
    EXPECT_EQ(h.BeamCount(), 1);
}

TEST(EditorPhase, TestAndBackRestoresPosesAndSnapsAfterAFifthOfASecond) {
    StageHarness h(SmallStage());
    BridgePlan plan;
    for (int x = -4; x < 4; ++x) plan.beams.push_back({"road", {float(x), 0}, {float(x + 1), 0}});
    h.Build(plan);
    ASSERT_EQ(h.BeamCount(), 8);
    std::vector<Vec3> drawn;
    for (auto* b : h.setup()->bridgeBeams->GetComponentsInChildren<BridgeBeam>()) drawn.push_back(b->pointEnd->transform.Position());
    for (int run = 0; run < 2; ++run) {
        h.TestBridge();
        h.Frames(1);
        EXPECT_TRUE(h.setup()->OnOff2);
        EXPECT_FALSE(h.setup()->AllowSnap);
        h.Seconds(3);  // the deck sags under its own weight
        h.BackToDraw();
        EXPECT_FALSE(h.setup()->OnOff2);
        h.Seconds(0.1f);
        EXPECT_FALSE(h.setup()->AllowSnap);
        h.Seconds(0.14f);
        EXPECT_TRUE(h.setup()->AllowSnap);
        auto beams = h.setup()->bridgeBeams->GetComponentsInChildren<BridgeBeam>();
        ASSERT_EQ(beams.size(), drawn.size());
        for (size_t i = 0; i < beams.size(); ++i) {
            Vec3 p = beams[i]->pointEnd->transform.Position();
            EXPECT_NEAR(p.x, drawn[i].x, 1e-4);
            EXPECT_NEAR(p.y, drawn[i].y, 1e-4);
        }
    }
}

// The placement checks' 2D world stands still through a test run and catches up on the return:
// after any number of runs every node is as occupied as before, and the checks still judge new
// beams (the first stage's own bridge).
TEST(EditorPhase, NodesAndPlacementChecksAfterRunsAreAsBeforeThem) {
    std::string error;
    auto d = LoadStage("1A", error);
    ASSERT_TRUE(d) << error;
    StageHarness h(*d);
    h.Build(d->hintBridge);
    ASSERT_EQ(h.BeamCount(), static_cast<int>(d->hintBridge.beams.size()));
    auto occupancy = [] {
        std::vector<std::string> out;
        for (SnapOff2* node : FindObjectsOfType<SnapOff2>(true)) {
            Vec3 p = node->transform->Position();
            out.push_back(std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y)) + ":" +
                          std::to_string(node->inTrigger));
        }
        return out;
    };
    std::vector<std::string> before = occupancy();
    for (int run = 0; run < 2; ++run) {
        h.TestBridge();
        h.Seconds(2);
        h.BackToDraw();
        h.Seconds(0.3f);
        EXPECT_EQ(occupancy(), before) << "after run " << run + 1;
    }
    // A beam out of the build area is refused; one from a free node up is placed and occupies it.
    int beams = h.BeamCount();
    h.DrawBeam("steel1", {5, 2}, {7, 2});
    EXPECT_EQ(h.BeamCount(), beams);
    h.DrawBeam("steel1", {2, 3}, {2, 4});
    EXPECT_EQ(h.BeamCount(), beams + 1);
    int occupied = 0;
    for (SnapOff2* node : FindObjectsOfType<SnapOff2>(true)) {
        Vec3 p = node->transform->Position();
        if (std::lround(p.x) == 2 && std::lround(p.y) == 4) occupied = node->inTrigger;
    }
    EXPECT_EQ(occupied, 1);
}

TEST(EditorCable, SegmentsByLength) {
    struct Case {
        float length;
        int segments;
    };
    for (Case c : {Case{0.4f, 0}, Case{1, 8}, Case{2.5f, 15}, Case{6.5f, 42}, Case{7.5f, 50}})
        EXPECT_EQ(OnLineDisabled::SegmentsFor(c.length), c.segments) << c.length;
}

// Build areas (and forbidden areas) may overlap: an end that leaves one of two areas it lay in
// is still inside the other, and one that leaves one of two forbidden areas is still barred.
TEST(EditorPlacement, OverlappingAreasCountEachOneTheEndIsIn) {
    struct Case {
        const char* name;
        Vec2 from, to;
        int beams;
    };
    StageData d = SmallStage();
    d.buildAreas = {{{-6.5f, -0.5f}, {6.5f, 0.5f}}, {{-6.5f, -0.5f}, {-3.5f, 3.5f}}};
    d.forbidden = {{{1.5f, -0.5f}, {2.5f, 0.5f}}, {{1.5f, -0.5f}, {3.5f, 0.5f}}};
    const Case cases[] = {
        {"from both areas into one", {-4, 0}, {-3, 0}, 1},
        {"from one area into both", {-2, 0}, {-4, 0}, 1},
        {"up the tower from both", {-4, 0}, {-4, 3}, 1},
        {"out of one of two forbidden areas", {2, 0}, {3, 0}, 0},
        {"through one forbidden area into the other", {0, 0}, {3, 0}, 0},
        {"past the forbidden areas", {0, 0}, {1, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageHarness h(d);
        h.DrawBeam("steel1", c.from, c.to);
        EXPECT_EQ(h.BeamCount(), c.beams);
    }
}

}  // namespace

namespace {

TEST(EditorTouch, AFingerDrawsABeamLikeTheMouse) {
    StageHarness h(SmallStage());
    Input::FeedTouch(0, h.ScreenOf({0, 0, 0}), TouchPhase::Began);
    h.Frames(1);
    Input::FeedTouch(0, h.ScreenOf({1, 0.5f, 0}), TouchPhase::Moved);
    h.Frames(1);
    Input::FeedTouch(0, h.ScreenOf({2, 1, 0}), TouchPhase::Moved);
    h.Frames(2);
    Input::FeedTouch(0, h.ScreenOf({2, 1, 0}), TouchPhase::Ended);
    h.Frames(2);
    ASSERT_EQ(h.BeamCount(), 1);
    Vec3 end = h.LastBeam()->pointEnd->transform.Position();
    EXPECT_NEAR(end.x, 2, 1e-4);
    EXPECT_NEAR(end.y, 1, 1e-4);
    EXPECT_NEAR(h.setup()->FinalCost, 100 * std::sqrt(5.0f), 0.05);  // road, the default material
}

}  // namespace

namespace {

// Frames shorter than a physics step: the end moves out of the build area in the last frame
// before the release, with no physics step between, and is still refused.
TEST(EditorPlacement, ReleaseRightAfterAMoveSeesWhereTheEndIs) {
    StageHarness h(SmallStage(), 0.005f);
    h.PressAt({0, 3, 0});
    h.Frames(1);
    h.MoveTo({0, 4, 0});
    h.Frames(8);  // a few physics steps with the end inside the area
    // Line the frames up so that a step has just run: the next two frames then run none.
    for (double stepped = Time::fixedTime; Time::fixedTime == stepped;) h.Frames(1);
    h.MoveTo({0, 7, 0});
    h.Frames(1);
    h.ReleaseAt({0, 7, 0});
    h.Frames(1);
    h.Frames(8);
    EXPECT_EQ(h.BeamCount(), 0);
    EXPECT_FLOAT_EQ(h.setup()->FinalCost, 0);
}

}  // namespace

namespace {

// A bridge drawn through the pointer with ends at exact half-unit points: the screen, ray and
// plane round trip must not move the point off the half, so the tie goes to even as on paper.
TEST(EditorDrawing, HalfUnitEndsThroughThePointerRoundHalvesToEven) {
    std::string error;
    auto stage = LoadStage("1A", error);
    ASSERT_TRUE(stage) << error;
    struct Case {
        Vec2 from, to, end;
    };
    const Case cases[] = {
        {{0, 1}, {3.5f, 1}, {4, 1}},    {{0, 1}, {-1.5f, 1}, {-2, 1}}, {{-2, 1}, {-4.5f, 1}, {-4, 1}},
        {{0, 1}, {0, 3.5f}, {0, 4}},    {{0, 2}, {0, 0.5f}, {0, 0}},   {{1, 1}, {2.5f, 2.5f}, {2, 2}},
        {{0, 1}, {1.5f, 3.5f}, {2, 4}}, {{3, 1}, {0.5f, 1}, {0, 1}},   {{-1, 3}, {-2.5f, 0.5f}, {-2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.x) + ", " + std::to_string(c.to.y));
        StageHarness h(*stage);
        h.DrawBeam("steel1", c.from, c.to);
        ASSERT_EQ(h.BeamCount(), 1);
        Vec3 e = h.LastBeam()->pointEnd->transform.Position();
        EXPECT_EQ(e.x, c.end.x);
        EXPECT_EQ(e.y, c.end.y);
        float length = std::hypot(c.end.x - c.from.x, c.end.y - c.from.y);
        EXPECT_NEAR(h.setup()->FinalCost, 100 * length, 0.01f);
    }
}

}  // namespace
