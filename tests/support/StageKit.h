#pragma once
// Stages for tests: a small stage made in code (or a stage file), loaded into the harness the
// way the game loads it, with short-hands for the player's gestures on it.

#include <gtest/gtest.h>

#include <string>

#include "Harness.h"
#include "content/BridgeBuilder.h"
#include "content/StageBridges.h"
#include "content/StageData.h"
#include "content/StageScene.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeBuilderGUI.h"
#include "stage/BridgeSetup.h"

namespace sw::test {

// A shipped stage file (data/stages), read as the game reads it; the test fails when it cannot be.
inline StageData ShippedStage(const std::string& code) {
    std::string error;
    auto stage = LoadStage(code, error);
    EXPECT_TRUE(stage) << error;
    return stage ? *stage : StageData{};
}

// A plain road deck across the stage's gap; the test fails when the stage has none.
inline BridgePlan PlainDeckOf(const StageData& stage) {
    std::string why;
    auto deck = PlainDeck(stage, why);
    EXPECT_TRUE(deck) << why;
    return deck.value_or(BridgePlan{});
}

// An 8-unit gap with anchors on both banks, a grid of 17 x 9 nodes and generous limits; it
// offers steel grade 2 and cables besides decks and grade-1 steel.
inline StageData SmallStage() {
    StageData d;
    d.code = "1A";
    d.map = 1;
    d.title = "Test";
    d.MaxPowerRoad = d.MaxPowerBeam1 = d.MaxPowerBeam2 = d.MaxPowerCable = 60000;
    d.MaxPowerHydro = d.RevMaxPowerHydro = 80000;
    d.MassPoint_OnJointBeams = 2;
    d.Mass_SnapPoints = 10;
    d.MassVehicle = 1000;
    d.MaxScore = 20000;
    d.Star1 = 10000;
    d.Star2 = 5000;
    d.Beam2Map = d.CableMap = true;  // rams only where a test sets HydraulicMap: it changes the run
    d.gridWidth = 8;
    d.gridHeight = 4;
    d.anchors = {{-4, 0}, {4, 0}};
    d.buildAreas = {{{-6.5f, -0.5f}, {6.5f, 4.5f}}};
    for (int i = 0; i < 40; ++i) {
        int x = i - 20;
        d.terrainHeights.push_back((x <= -4 || x >= 4) ? 0.0f : -5.0f);
    }
    return d;
}

class StageHarness : public Harness {
public:
    explicit StageHarness(const StageData& data, float frameSeconds = 0.02f) : Harness(frameSeconds) {
        RegisterStageScene(data);
        SceneManager::LoadScene(data.code);
        Frames(5);
    }
    BridgeSetup* setup() const { return CurrentStage(); }
    BridgeBuilderGUI* gui() const {
        Camera* cam = Camera::Main();
        return cam ? cam->gameObject->GetComponent<BridgeBuilderGUI>() : nullptr;
    }
    int BeamCount() const {
        BridgeSetup* s = setup();
        return s && s->bridgeBeams ? static_cast<int>(s->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true).size())
                                   : 0;
    }
    BridgeBeam* LastBeam() const {
        BridgeSetup* s = setup();
        if (!s || !s->bridgeBeams) return nullptr;
        auto all = s->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true);
        return all.empty() ? nullptr : all.back();
    }
    // One beam drawn by the player from `from` to `to` (world points) with the given material.
    void DrawBeam(const std::string& material, Vec2 from, Vec2 to) {
        BridgePlan plan;
        plan.beams.push_back({material, from, to});
        BuildBridge(plan, [this] { Frames(1); });
    }
    void Build(const BridgePlan& plan) { BuildBridge(plan, [this] { Frames(1); }); }
    void TestBridge() { gui()->Play(); }
    void BackToDraw() { gui()->Draw(); }
};

}  // namespace sw::test
