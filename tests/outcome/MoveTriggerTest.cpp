/*
 * Checks what MoveTrigger does to a ram beam's ship trigger when a run starts and when building
 * resumes. TriggerParts builds the beam and runs one frame, after which the tests call InPlay and
 * InSetup directly. On a hydraulic stage InPlay arms the TriggerShip and gives its object a
 * capsule, on an ordinary one it switches that object off, and in both it removes the 2D box.
 * InSetup has to follow InPlay: it adds a new box, puts the recorded depth back and clears the
 * trigger's state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Harness.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "outcome/MoveTrigger.h"
#include "simulation/HydraulicOnoff.h"
#include "stage/BridgeSetup.h"
#include "vehicles/TriggerShip.h"

namespace sw {
namespace {

const Color kRamColor{0.7f, 0.7f, 0.2f, 1};

// A ram beam's ship-trigger parts: the PointTrigger switch with its 2D box, and the 3D trigger
// object carrying the beam's TriggerShip, which marks the ram's look.
struct TriggerParts {
    test::Harness h;
    BridgeSetup* setup = nullptr;
    GameObject* pointTrigger = nullptr;
    MoveTrigger* mover = nullptr;
    GameObject* collider3D = nullptr;
    TriggerShip* shipTrigger = nullptr;
    MeshRenderer* rodPart = nullptr;

    explicit TriggerParts(bool hydraulic) {
        {
            ConstructionScope scope;
            setup = GameObject::Create("BridgeSetup")->AddComponent<BridgeSetup>();
            setup->HydraulicMap = hydraulic;

            GameObject* root = GameObject::Create("Ram");
            auto* look = root->AddComponent<HydraulicOnoff>();
            GameObject* rod = GameObject::Create("Rod", &root->transform);
            // The renderer sits on a child of Obj1, so recolouring the ram has to reach below the
            // object it is given.
            rodPart = GameObject::Create("Part", &rod->transform)
                          ->AddComponent<MeshRenderer>(std::make_shared<Material>(kRamColor));
            look->Obj1 = rod;

            pointTrigger = GameObject::Create("PointTrigger", &root->transform);
            pointTrigger->transform.SetLocalPosition({0.5f, 0, 0.7f});
            // A size of 2 by 3 differs from a new box's 1 by 1, so the recorded size can be told
            // from the default.
            pointTrigger->AddComponent<BoxCollider2D>()->size = {2, 3};
            mover = pointTrigger->AddComponent<MoveTrigger>();

            collider3D = GameObject::Create("Collider3D", &root->transform);
            shipTrigger = collider3D->AddComponent<TriggerShip>();
            shipTrigger->Hydro = true;
            shipTrigger->Beam = root;
            mover->Collider3D = collider3D;
        }
        h.Frames(1);
    }
};

TEST(MoveTrigger, RecordsItsBoxAndDepthWhenCreated) {
    TriggerParts p(true);
    EXPECT_FLOAT_EQ(p.mover->SizeX, 2);
    EXPECT_FLOAT_EQ(p.mover->SizeY, 3);
    EXPECT_FLOAT_EQ(p.mover->PosZ, 0.7f);
}

TEST(MoveTrigger, HydraulicRunArmsTheShipTriggerWithATallCapsule) {
    TriggerParts p(true);
    p.mover->InPlay();
    // The frame lets the removal of the 2D box take effect before it is looked for.
    p.h.Frames(1);
    EXPECT_TRUE(p.mover->IsHydraulic);
    EXPECT_EQ(p.pointTrigger->GetComponent<BoxCollider2D>(), nullptr);
    EXPECT_TRUE(p.collider3D->ActiveSelf());
    EXPECT_TRUE(p.shipTrigger->Aktif);
    auto* capsule = p.collider3D->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    // As a trigger the capsule reports contact without pushing the ship.
    EXPECT_TRUE(capsule->isTrigger);
    EXPECT_FLOAT_EQ(capsule->height, 10);
    EXPECT_FLOAT_EQ(capsule->radius, 0.1f);
    EXPECT_EQ(capsule->direction, 1);
}

TEST(MoveTrigger, OrdinaryRunSwitchesTheShipTriggerOff) {
    TriggerParts p(false);
    p.mover->InPlay();
    p.h.Frames(1);
    EXPECT_FALSE(p.mover->IsHydraulic);
    EXPECT_EQ(p.pointTrigger->GetComponent<BoxCollider2D>(), nullptr);
    EXPECT_FALSE(p.collider3D->ActiveSelf());
    EXPECT_FALSE(p.shipTrigger->Aktif);
    EXPECT_EQ(p.collider3D->GetComponent<CapsuleCollider>(), nullptr);
}

// The parameter is whether the stage is hydraulic; both kinds must end in the same building state.
class MoveTriggerSetup : public ::testing::TestWithParam<bool> {};

TEST_P(MoveTriggerSetup, BackToBuildingGivesAFreshDefaultBoxAndDisarms) {
    const bool hydraulic = GetParam();
    TriggerParts p(hydraulic);
    p.mover->InPlay();
    p.h.Frames(1);
    if (hydraulic) {
        // The ship ran into the ram during the run.
        p.shipTrigger->Destroy1 = true;
        p.shipTrigger->Beam->GetComponent<HydraulicOnoff>()->ShipColorHydro();
        // Without this change of colour the last check would pass with nothing restored.
        ASSERT_NE(p.rodPart->InstanceMaterial()->color, kRamColor);
    }
    // The depth is moved away from 0.7, so finding 0.7 again below shows that the recorded PosZ
    // was put back.
    p.pointTrigger->transform.SetLocalPosition({0.5f, 0, 3});

    p.mover->InSetup();
    p.h.Frames(1);
    auto* box = p.pointTrigger->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, Vec2(1, 1)) << "the recorded size is not put back";
    // InPlay took the first box away and InSetup adds one; two would mean that the old one had
    // been left.
    EXPECT_EQ(p.pointTrigger->GetComponents<BoxCollider2D>().size(), 1u);
    EXPECT_FLOAT_EQ(p.pointTrigger->transform.LocalPosition().z, 0.7f);
    EXPECT_FALSE(p.shipTrigger->Aktif);
    // The mark of the hit is cleared as well, so it does not carry over into the next run.
    EXPECT_FALSE(p.shipTrigger->Destroy1);
    EXPECT_EQ(p.collider3D->GetComponent<CapsuleCollider>(), nullptr);
    EXPECT_EQ(p.rodPart->InstanceMaterial()->color, kRamColor);
}

INSTANTIATE_TEST_SUITE_P(Stages, MoveTriggerSetup, ::testing::Bool());

}  // namespace
}  // namespace sw
