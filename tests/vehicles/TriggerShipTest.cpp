/*
 * Sails a ship into the trigger of a ram and checks what the strike does to the ship, the notice
 * and the beam's colour. A shared rig builds the scene inside a construction scope, runs one frame
 * and then switches to the play stage, so a test begins with the ship already under way. Tests
 * that need another beam kind or a resting ship change the rig's fields before they advance any
 * frames. The trigger's Destroy1 flag tells whether the strike has happened, and the other results
 * are read around it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "simulation/HydraulicOnoff.h"
#include "stage/BridgeSetup.h"
#include "vehicles/MoveShip.h"
#include "vehicles/TriggerShip.h"

namespace sw {
namespace {

// Used both to build the beam part and to check the colour after the reset, so the two cannot
// drift apart.
const Color kBody{0.6f, 0.6f, 0.6f, 1};

// A ship-passage stage whose ship sails along +x into the armed ship trigger of a ram at x = 3.
struct Collision3D {
    // Members are constructed in this order, so the harness is up before the constructor body
    // creates its first object.
    test::Harness h;
    GameObject* shipGo = nullptr;
    MoveShip* ship = nullptr;
    TriggerShip* trigger = nullptr;
    GameObject* ram = nullptr;
    Image* notice = nullptr;
    Text* noticeText = nullptr;
    MeshRenderer* bodyPart = nullptr;

    Collision3D() {
        {
            // Fields such as Setup, Beam and Aktif are assigned after AddComponent. The scope
            // holds back the components' start-up until it closes, so they find these fields
            // filled in.
            ConstructionScope scope;
            GameObject* sgo = GameObject::Create("BridgeSetup");
            auto* setup = sgo->AddComponent<BridgeSetup>();

            shipGo = GameObject::Create("Ship");
            shipGo->tag = "ShipDestroy";
            shipGo->transform.SetRotation(Quat::AngleAxis(90, Vec3::Up()));
            shipGo->AddComponent<Rigidbody>()->SetKinematic(true);
            shipGo->AddComponent<BoxCollider>();
            ship = shipGo->AddComponent<MoveShip>();
            ship->SpeedShip = 1;
            ship->NonHydroMap = true;
            ship->Setup = sgo;
            setup->Ship = shipGo;

            GameObject* panel = GameObject::Create("ShipCollidePanel");
            panel->tag = "ShipCollide";
            notice = panel->AddComponent<Image>();
            // Picture and text start disabled, so finding them enabled later shows that the strike
            // switched them on.
            notice->SetEnabled(false);
            noticeText = GameObject::Create("Text", &panel->transform)->AddComponent<Text>();
            noticeText->SetEnabled(false);

            ram = GameObject::Create("Ram");
            auto* look = ram->AddComponent<HydraulicOnoff>();
            GameObject* body = GameObject::Create("Body", &ram->transform);
            bodyPart = GameObject::Create("Part", &body->transform)
                           ->AddComponent<MeshRenderer>(std::make_shared<Material>(kBody));
            look->Obj4 = body;

            GameObject* c3d = GameObject::Create("Collider3D", &ram->transform);
            c3d->transform.SetPosition({3, 0, 0});
            trigger = c3d->AddComponent<TriggerShip>();
            trigger->Hydro = true;
            trigger->Beam = ram;
            trigger->Aktif = true;
            auto* capsule = c3d->AddComponent<CapsuleCollider>();
            // The thin upright capsule reaches from y = -5 to 5 and its near side lies at x = 2.9.
            // With the ship's half length of 0.5, the bow touches it after 3 - 0.1 - 0.5 = 2.4
            // units.
            capsule->height = 10;
            capsule->radius = 0.1f;
            capsule->isTrigger = true;
        }
        // One frame runs before the stage is switched, so the components have started by the time
        // the run begins.
        h.Frames(1);
        setup()->SetLevelStage(eLevelStage::PlayStage);
        Time::timeScale = 1;
    }
    BridgeSetup* setup() const { return FindObjectOfType<BridgeSetup>(); }
};

TEST(TriggerShip, ShipRunningIntoTheBeamStopsAndMarksIt) {
    Collision3D s;
    // The rig sets neither Ship nor Go. The trigger has to find both by itself, and the checks
    // below depend on it.
    ASSERT_EQ(s.trigger->Ship.get(), s.ship);
    ASSERT_EQ(s.trigger->Go.get(), s.notice->gameObject);
    // The first 40 frames end short of the 2.4 units and show that the trigger does not fire
    // early; the next 40 carry the ship into it.
    s.h.Frames(40);
    EXPECT_FALSE(s.trigger->Destroy1);
    EXPECT_GT(s.ship->movementSpeed, 0);
    s.h.Frames(40);  // the bow reaches the ram's trigger after 2.4 units
    EXPECT_TRUE(s.trigger->Destroy1);
    EXPECT_FLOAT_EQ(s.ship->movementSpeed, 0);
    EXPECT_TRUE(s.notice->Enabled());
    EXPECT_TRUE(s.noticeText->Enabled());
    EXPECT_EQ(s.bodyPart->InstanceMaterial()->color, Color(0, 0, 0.3019608f, 1));
    const float stopped = s.shipGo->transform.Position().x;
    EXPECT_LT(stopped, 3);
    s.h.Frames(20);
    EXPECT_FLOAT_EQ(s.shipGo->transform.Position().x, stopped) << "stopped for the rest of the run";

    s.trigger->ResetSetup();
    EXPECT_EQ(s.bodyPart->InstanceMaterial()->color, kBody);
}

TEST(TriggerShip, OnlyTheShipCounts) {
    Collision3D s;
    // The rig has already begun the run with speed 1, so OnPlay follows the change to 0. The ship
    // must stay out of the trigger, or it would set Destroy1 itself.
    s.ship->SpeedShip = 0;
    s.ship->OnPlay();
    GameObject* crate = GameObject::Create("Crate");
    crate->transform.SetPosition({3, 6, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    s.h.Seconds(2);
    // The capsule ends at y = -5 and the crate's half height is 0.5, so below -6 the crate has
    // passed right through and had its chance to fire the trigger.
    ASSERT_LT(crate->transform.Position().y, -6) << "the crate fell through the trigger";
    EXPECT_FALSE(s.trigger->Destroy1);
    EXPECT_FALSE(s.notice->Enabled());
}

TEST(TriggerShip, StruckSteelBeamPulsesBetweenPurpleAndRed) {
    Collision3D s;
    s.trigger->Hydro = false;
    s.trigger->BBeam = true;
    s.h.Frames(80);
    ASSERT_TRUE(s.trigger->Destroy1);
    // Seeded from the opposite ends, so the first sample replaces both values.
    float lo = 1, hi = 0;
    for (int i = 0; i < 150; ++i) {  // a little over one period of 2 pi / 3 s
        s.h.Frames(1);
        // Maps Color from 0.3..0.9 onto 0..1, and Color2 must run the other way from 0.55 to 0.2.
        // At Color 0.6, for example, t is 0.5 and Color2 is 0.375.
        const float t = (s.trigger->Color - 0.3f) / 0.6f;
        EXPECT_NEAR(s.trigger->Color2, 0.55f - 0.35f * t, 1e-5f);
        EXPECT_GE(s.trigger->Speed, 0);
        EXPECT_LE(s.trigger->Speed, 1.34f);
        lo = std::min(lo, s.trigger->Color);
        hi = std::max(hi, s.trigger->Color);
    }
    EXPECT_FLOAT_EQ(hi, 0.9f) << "the pulse rests at red while Speed is above 1";
    // The low end is only touched for a moment and a frame may miss it slightly, hence the
    // tolerance. The high end is a plateau, so it is compared as an exact float.
    EXPECT_NEAR(lo, 0.3f, 0.01f);

    // Disarmed, it holds its colour.
    s.trigger->Aktif = false;
    const float held = s.trigger->Color;
    s.h.Frames(10);
    EXPECT_FLOAT_EQ(s.trigger->Color, held);
}

}  // namespace
}  // namespace sw
