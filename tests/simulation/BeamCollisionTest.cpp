// The collision watcher of a beam's body in a real run: a road deck that hits a
// "BeamDestroyCollider" shows the break effect where it hit and marks the beam dropped; the
// effect is gone on the return to building.

#include <gtest/gtest.h>

#include "StageKit.h"
#include "engine/physics/BoxCollider.h"
#include "simulation/CollideSame.h"
#include "simulation/ExplosionScript.h"

namespace sw {
namespace {

TEST(BeamCollisions, ADeckFallingOnABeamDestroyColliderShowsTheBreakEffectUntilTheReturn) {
    std::string error;
    auto stage = LoadStage("1A", error);
    ASSERT_TRUE(stage) << error;
    test::StageHarness h(*stage);
    // Beams between free grid points fall when the run starts.
    h.DrawBeam("steel1", {2, 3}, {3, 3});
    h.DrawBeam("road", {0, 3}, {1, 3});
    ASSERT_EQ(h.BeamCount(), 2);
    BridgeBeam* deck = h.LastBeam();
    for (auto* b : h.setup()->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true))
        EXPECT_EQ(ComponentOf<CollideSame>(b->BeamObj) != nullptr, b->Road)
            << b->gameObject->name << ": only a deck's body meets anything in a run";

    GameObject* floor = GameObject::Create("Breaker");
    floor->tag = "BeamDestroyCollider";
    floor->transform.SetPosition({0.5f, 1, 0});
    floor->AddComponent<BoxCollider>()->size = {4, 0.5f, 4};
    Transform* blastObject = deck->transform->Find("Explosion");
    ASSERT_TRUE(blastObject);
    auto* blast = blastObject->gameObject->GetComponent<ExplosionScript>();
    ASSERT_TRUE(blast && blast->ExpObject);

    h.TestBridge();
    h.Seconds(0.2f);
    EXPECT_FALSE(blast->ExpObject->ActiveSelf()) << "not before it lands";
    EXPECT_FALSE(deck->Drop);
    h.Seconds(1.5f);
    EXPECT_TRUE(blast->ExpObject->ActiveSelf());
    EXPECT_TRUE(deck->Drop);
    // Where the deck hit (the deck itself goes on falling: only wheels stop a deck).
    EXPECT_NEAR(blast->transform->Position().x, 0.5f, 0.3f);
    EXPECT_NEAR(blast->transform->Position().y, 1.25f, 0.6f);

    h.BackToDraw();
    h.Frames(2);
    EXPECT_FALSE(blast->ExpObject->ActiveSelf());
}

}  // namespace
}  // namespace sw
