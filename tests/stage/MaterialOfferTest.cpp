// Materials a stage does not offer: they cannot be selected, a beam of one is never created,
// and a bridge or hint file that asks for one has that beam refused and counted as refused,
// in the headless report and in the window's drawing of a file alike.

#include <gtest/gtest.h>

#include <string>

#include "StageKit.h"
#include "content/BridgeScript.h"
#include "content/StageRun.h"

namespace sw {
namespace {

using test::StageHarness;

StageData OfferStage1A() {
    std::string error;
    auto stage = LoadStage("1A", error);
    EXPECT_TRUE(stage) << error;
    return stage ? *stage : StageData{};
}

struct Offer {
    const char* material;
    void (BridgeSetup::*select)();
    bool BridgeSetup::*flag;
};

const Offer kNotOnMapOne[] = {
    {"steel2", &BridgeSetup::ChangeSteel2, &BridgeSetup::Steel2},
    {"cable", &BridgeSetup::ChangeCable, &BridgeSetup::Cable},
    {"hydraulic", &BridgeSetup::Hydraulic, &BridgeSetup::Hydra},
    {"reversed-hydraulic", &BridgeSetup::RevHydraulic, &BridgeSetup::RevHydra},
};

TEST(MaterialOffer, WhatTheStageDoesNotOfferCannotBeSelected) {
    StageHarness h(OfferStage1A());
    BridgeSetup* s = h.setup();
    ASSERT_FALSE(s->Beam2Map || s->CableMap || s->HydraulicMap);
    s->ChangeSteel1();
    for (const Offer& o : kNotOnMapOne) {
        SCOPED_TRACE(o.material);
        (s->*o.select)();
        EXPECT_FALSE(s->*o.flag);
        EXPECT_TRUE(s->Steel1) << "the selection stays";
        EXPECT_FALSE(SelectMaterial(s, o.material));
    }
    EXPECT_TRUE(SelectMaterial(s, "road"));
    EXPECT_TRUE(s->Road);
    EXPECT_FALSE(SelectMaterial(s, "glass"));
    EXPECT_TRUE(s->Road);
}

TEST(MaterialOffer, ASelectionMadeAroundTheSelectorsStartsNoBeam) {
    StageHarness h(OfferStage1A());
    BridgeSetup* s = h.setup();
    s->Bangke = s->BridgeBeamPrefab4;  // cable, set directly
    s->Road = false;
    s->Cable = true;
    h.Drag({0, 1, 0}, {1, 1, 0});
    EXPECT_EQ(h.BeamCount(), 0);
    EXPECT_FLOAT_EQ(s->FinalCost, 0);
}

BridgePlan PlanWithForeignMaterials() {
    BridgePlan plan;
    plan.beams = {{"road", {-4, 0}, {-3, 0}},
                  {"steel2", {-3, 0}, {-2, 1}},
                  {"steel1", {-3, 0}, {-3, 1}},
                  {"cable", {-3, 1}, {-2, 0}},
                  {"road", {-3, 0}, {-2, 0}}};
    return plan;
}

TEST(MaterialOffer, AFileBeamOfAMaterialNotOfferedIsRefusedAndCounted) {
    auto report = RunStage(OfferStage1A(), PlanWithForeignMaterials(), false, 1);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->beams, 3);
    EXPECT_EQ(report->refused, 2);
    EXPECT_EQ(report->cost, 300);  // two decks and one steel beam of 1 unit; nothing else priced
}

TEST(MaterialOffer, TheWindowDrawsAFileWithoutTheBeamsNotOffered) {
    StageHarness h(OfferStage1A());
    GameObject* driver = GameObject::Create("BridgeScript");
    auto* script = driver->AddComponent<BridgeScript>();
    script->plan = PlanWithForeignMaterials();
    for (int i = 0; i < 200 && !script->Done(); ++i) h.Frames(1);
    ASSERT_TRUE(script->Done());
    h.Frames(2);
    auto beams = h.setup()->bridgeBeams->GetComponentsInChildren<BridgeBeam>();
    ASSERT_EQ(beams.size(), 3u);
    EXPECT_TRUE(beams[0]->Road);
    EXPECT_TRUE(beams[1]->Steel1);
    EXPECT_TRUE(beams[2]->Road) << "the deck after a refused cable is a deck";
    for (auto* b : beams) EXPECT_FALSE(b->Steel2 || b->CableBeam);
    EXPECT_NEAR(h.setup()->FinalCost, 300, 0.01f);
}

}  // namespace
}  // namespace sw
