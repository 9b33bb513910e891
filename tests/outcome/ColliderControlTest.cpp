/*
 * Checks how ColliderControl lines up a beam's end node and 3D model with its bar, and how it
 * gives road decks a box for vehicles during a run. Tests build a Deck, a small scene with one
 * beam, one ship and one bridge setup, then call Excute and, where a run is wanted, InPlay after
 * it. The box is made in the end node's turned frame, so the deck's length lies on its y axis;
 * InSetup takes the box away again.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "outcome/ColliderControl.h"
#include "simulation/HydroStart.h"
#include "stage/BridgeSetup.h"
#include "vehicles/MoveShip.h"

namespace sw {
namespace {

// A road deck of length 4 laid along +x (or -x) from its start at the origin: the bar's body
// at the middle turned as the beam turns it, the end node at the far end carrying the vehicle
// collider and the deck's 3D model.
struct Deck {
    test::Harness h;
    BridgeSetup* setup = nullptr;
    MoveShip* ship = nullptr;
    GameObject* bar = nullptr;
    GameObject* end = nullptr;
    GameObject* model = nullptr;
    ColliderControl* control = nullptr;

    Deck(bool road, bool leftward, bool hydraulic = false) {
        const float dir = leftward ? -1.0f : 1.0f;
        {
            ConstructionScope scope;
            GameObject* sgo = GameObject::Create("BridgeSetup");
            setup = sgo->AddComponent<BridgeSetup>();
            setup->HydraulicMap = hydraulic;
            sgo->AddComponent<HydroStart>();
            GameObject* shipGo = GameObject::Create("Ship");
            ship = shipGo->AddComponent<MoveShip>();
            ship->Setup = sgo;
            setup->Ship = shipGo;

            GameObject* root = GameObject::Create("Beam");
            bar = GameObject::Create("BeamBody", &root->transform);
            bar->transform.SetLocalPosition({2 * dir, 0, 0});
            // A road deck drawn either way is never upside down: both read 90 degrees.
            bar->transform.SetLocalEulerAngles({0, 0, 90});
            // Turned by 90 degrees about z, the bar has its length on its own y axis, so the 4
            // here is the deck's length.
            bar->transform.SetLocalScale({1.2f, 4, 0.3f});
            end = GameObject::Create("PointEnd", &root->transform);
            end->transform.SetLocalPosition({4 * dir, 0, 0});
            // A kinematic body is not moved by gravity, so the end node stays where it was put.
            end->AddComponent<Rigidbody>()->SetKinematic(true);
            control = end->AddComponent<ColliderControl>();
            model = GameObject::Create("Deck3D", &end->transform);
            control->BaseBeam = bar;
            control->Object3D = model;
            control->Road = road;
            control->SizeXscale = 0.4f;
            control->SizeYscale = 1;
            control->CenterXpos = 0.1f;
            control->CenterYpos = 0.5f;
        }
        h.Frames(1);
    }
    BoxCollider* Box() const { return end->GetComponent<BoxCollider>(); }
};

struct ExcuteCase {
    bool road, leftward;
    // The model's expected y in the end node's turned frame. Local +y points to world -x there, so
    // a bar to the left of its end node needs 2 and one to the right needs -2.
    float modelY;
};

class ColliderControlExcute : public ::testing::TestWithParam<ExcuteCase> {};

TEST_P(ColliderControlExcute, LinesTheModelUpWithTheBar) {
    const ExcuteCase& c = GetParam();
    Deck d(c.road, c.leftward);
    d.control->Excute();
    EXPECT_NEAR(d.end->transform.LocalEulerAngles().z, 90, 1e-3f);
    EXPECT_EQ(d.model->transform.LocalScale(), Vec3(1.2f, 4, 0.3f));
    const Vec3 p = d.model->transform.LocalPosition();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, c.modelY);
    EXPECT_FLOAT_EQ(p.z, 0);
}

// The third case is not a road and still expects 2: lining up the model does not depend on Road.
INSTANTIATE_TEST_SUITE_P(Sides, ColliderControlExcute,
                         ::testing::Values(ExcuteCase{true, false, 2}, ExcuteCase{true, true, -2},
                                           ExcuteCase{false, true, 2}));

TEST(ColliderControl, RunAddsTheDeckBoxOnTheBarsSide) {
    for (bool leftward : {false, true}) {
        SCOPED_TRACE(leftward);
        Deck d(true, leftward);
        d.control->Excute();
        d.control->InPlay();
        BoxCollider* box = d.Box();
        ASSERT_NE(box, nullptr);
        // Across the deck, 0.4 is SizeXscale; along it, 4 is the bar's length. For a deck laid to
        // +x, the centre's y of 2 lies at world x 4 - 2 = 2, the bar's middle.
        EXPECT_EQ(box->size, Vec3(0.4f, 4, 2));
        EXPECT_EQ(box->center, Vec3(0.1f, leftward ? -2.0f : 2.0f, 0));
        EXPECT_TRUE(box->Enabled());

        d.control->InSetup();
        d.h.Frames(1);
        EXPECT_EQ(d.Box(), nullptr);
    }
}

TEST(ColliderControl, OnlyRoadDecksGetAVehicleCollider) {
    Deck d(false, false);
    d.control->Excute();
    d.control->InPlay();
    EXPECT_EQ(d.Box(), nullptr);
}

TEST(ColliderControl, HydraulicStageOpensTheDeckOnlyWhenTheShipAllows) {
    Deck d(true, false, true);
    GameObject::Create("Ram")->tag = "Hydraulic";
    d.setup->SetLevelStage(eLevelStage::PlayStage);
    Time::timeScale = 1;
    d.control->Excute();
    d.control->InPlay();
    d.h.Frames(3);
    ASSERT_FALSE(d.ship->AllowColor);
    // The box exists already but is off, and it stays so while the ship's AllowColor is false.
    EXPECT_FALSE(d.Box()->Enabled());
    // One object carries the Hydraulic tag, and one count is enough here to turn AllowColor on.
    d.ship->PlusCountAllow();
    d.h.Frames(2);
    EXPECT_TRUE(d.ship->AllowColor);
    EXPECT_TRUE(d.Box()->Enabled());
}

TEST(ColliderControl, OnlyWheelsTouchTheDeck) {
    Deck d(true, false);
    d.control->Excute();
    d.control->InPlay();
    // Turned with the bar, the box spans x 0..4 with its top at 0.1 + 0.2.
    auto crate = [](const char* tag, float x) {
        GameObject* c = GameObject::Create(tag);
        c->tag = tag;
        // Both crates start at the same height over the deck's span, at x 1 and 3, so the tag is
        // what decides which one lands.
        c->transform.SetPosition({x, 1, 0});
        c->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 1};
        c->AddComponent<Rigidbody>()->SetMass(5);
        return c;
    };
    GameObject* wheel = crate("WheelCollider", 1);
    GameObject* body = crate("Untagged", 3);
    d.h.Seconds(2);
    // A resting crate has its centre half its height, 0.25, above the deck's top at 0.3, so at
    // 0.55.
    EXPECT_NEAR(wheel->transform.Position().y, 0.3f + 0.25f, 0.05f);
    // The bound of -3 is well below the box's underside at 0.1 - 0.2 = -0.1.
    EXPECT_LT(body->transform.Position().y, -3) << "a vehicle body passes through the deck";
}

}  // namespace
}  // namespace sw
