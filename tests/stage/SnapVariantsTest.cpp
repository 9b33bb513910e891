// The other occupancy triggers (SnapOff driven by template events, SnapOffNon on nodes without
// split bodies), the base snap point's hover, and SnapMove's nudge.

#include <gtest/gtest.h>

#include "GridNodeFixture.h"
#include "Harness.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "stage/SnapMove.h"
#include "stage/SnapOff.h"
#include "stage/SnapOffNon.h"
#include "stage/SnapPoint.h"

namespace sw::test {
namespace {

// The references are filled in while the ConstructionScope is open. NullScript is left unset here,
// so a caller has to run a frame before reading it.
SnapOff* AddSnapOff(GridNode& n) {
    ConstructionScope scope;
    auto* so = n.node->AddComponent<SnapOff>();
    so->Snap1 = n.snap1;
    so->Kanan = n.kanan;
    so->Kiri = n.kiri;
    so->SnapBase = n.node;
    so->RedPoint = n.redObj;
    return so;
}

// Plus and Min are called directly instead of through template events, so each change of the count
// can be checked on its own.
TEST(SnapOffEvents, CountsOnlyWhileBuildingAndAnEmptiedNodeIsRelockedAndSwitchedOff) {
    Harness h;
    Stage stage = MakeStage();
    GridNode n = MakeGridNode({0, 0, 0}, stage.container);
    SnapOff* so = AddSnapOff(n);
    h.Frames(1);
    // AddSnapOff never sets NullScript, so the component has found the node's marker by itself
    // during the first frame. The mark check at the end depends on that link.
    ASSERT_EQ(so->NullScript.get(), n.marker);

    // A Plus that arrives while AllowSnap is false is dropped, not saved up: the two calls after
    // it bring the count to 2, not 3.
    stage.setup->AllowSnap = false;
    so->Plus();  // snapping held back
    EXPECT_EQ(so->inTrigger, 0);
    stage.setup->AllowSnap = true;
    so->Plus();
    so->Plus();
    EXPECT_TRUE(n.snap1->ActiveSelf());
    n.control->OnRed();

    stage.setup->OnOff2 = true;  // a run: neither way counts
    so->Plus();
    so->Min();
    EXPECT_EQ(so->inTrigger, 2);
    stage.setup->OnOff2 = false;

    // The count goes from 2 to 1 here, so the node is still occupied and its control stays on.
    // Only the next Min, from 1 to 0, resets the node.
    so->Min();
    EXPECT_TRUE(n.control->Enabled());
    // The right half gets a foreign tag first, so that the return to "DetectPoint1" below shows
    // that emptying the node rewrites the tag.
    n.kanan->tag = "Destroy";
    so->Min();
    EXPECT_FALSE(n.snap1->ActiveSelf());
    EXPECT_FALSE(n.marker->mark);
    EXPECT_EQ(n.node->tag, "NonSnap");
    EXPECT_EQ(n.kanan->tag, "DetectPoint1");
    EXPECT_FALSE(n.control->Enabled());
}

TEST(SnapOffEvents, DisablingDisarmsTheNodeATenthOfASecondLater) {
    Harness h;
    GridNode n = MakeGridNode({0, 0, 0});
    SnapOff* so = AddSnapOff(n);
    h.Frames(1);
    // True only if all six parts are on. It is not the opposite of disarmed below: a node with
    // some parts on and some off fails both, so a partial switch cannot pass either check.
    auto armed = [&] {
        return n.kanan->GetComponent<SphereCollider>()->Enabled() && n.kiri->GetComponent<SphereCollider>()->Enabled() &&
               n.redObj->ActiveSelf() && n.kanan->GetComponent<RigidPoint>()->Enabled() &&
               n.kiri->GetComponent<RigidPoint>()->Enabled() && n.kiri->GetComponent<DestroyFixed>()->Enabled();
    };
    auto disarmed = [&] {
        return !n.kanan->GetComponent<SphereCollider>()->Enabled() && !n.kiri->GetComponent<SphereCollider>()->Enabled() &&
               !n.redObj->ActiveSelf() && !n.kanan->GetComponent<RigidPoint>()->Enabled() &&
               !n.kiri->GetComponent<RigidPoint>()->Enabled() && !n.kiri->GetComponent<DestroyFixed>()->Enabled();
    };
    ASSERT_TRUE(armed());
    // Disabling only starts the delay. Three frames later every part is still on, and a further
    // 0.1 s takes the node past it. Enabling has no such delay: armed is checked with no frame in
    // between.
    so->SetEnabled(false);
    h.Frames(3);
    EXPECT_TRUE(armed());
    h.Seconds(0.1f);
    EXPECT_TRUE(disarmed());
    so->SetEnabled(true);
    EXPECT_TRUE(armed());
}

TEST(SnapOff2Arming, DisablingDisarmsAtOnceUnlessTheNodeIsBeingHidden) {
    Harness h;
    GridNode n = MakeGridNode({0, 0, 0}, nullptr, true);
    h.Frames(1);
    // No frame runs between this call and the checks, so the parts have to be switched inside the
    // disabling itself, unlike the delayed SnapOff above.
    n.occupancy->SetEnabled(false);
    EXPECT_FALSE(n.kanan->GetComponent<SphereCollider>()->Enabled());
    EXPECT_FALSE(n.node->GetComponent<BoxCollider2D>()->Enabled());
    EXPECT_FALSE(n.kanan->GetComponent<RigidPoint>()->Enabled());
    EXPECT_FALSE(n.kiri->GetComponent<DestroyFixed>()->Enabled());
    EXPECT_TRUE(n.kiri->GetComponent<RigidPoint>()->Enabled());  // only the right one is switched
    n.occupancy->SetEnabled(true);
    EXPECT_TRUE(n.kanan->GetComponent<SphereCollider>()->Enabled());
    EXPECT_TRUE(n.node->GetComponent<BoxCollider2D>()->Enabled());

    // The parts were switched on again just above, so finding them still on shows that hiding the
    // node does not go through the same disarming as disabling the component.
    n.node->SetActive(false);  // hidden for a run: its parts are left as they are
    EXPECT_TRUE(n.node->GetComponent<BoxCollider2D>()->Enabled());
    EXPECT_TRUE(n.kanan->GetComponent<RigidPoint>()->Enabled());
}

// Stands in for a beam end or an anchor in 2D. The body is kinematic, so it stays where the test
// puts it, and the tag decides how a node reacts: "SnapOn" is counted, "Anchor" removes the node.
GameObject* MakeEnd2D(Vec3 at, const char* tag) {
    GameObject* go = GameObject::Create(tag);
    go->tag = tag;
    go->transform.SetPosition(at);
    go->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* box = go->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {0.2f, 0.2f};
    return go;
}

TEST(SnapOffNonNode, ShowsItsModelsWhileOccupiedAndCountsEvenWithSnappingHeldBack) {
    Harness h;
    Stage stage = MakeStage();
    GameObject* node = GameObject::Create("Node");
    node->tag = "NonSnap";
    node->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* non = node->AddComponent<SnapOffNon>();
    non->Snap1 = MakeChild("Snap1", node, false);
    non->Delete = MakeChild("Delete", node, false);
    non->Obj3D = MakeChild("Obj3D", node, false);
    // The end starts at x = 3, clear of the node, so that the count comes from moving it in and
    // not from an overlap at the start.
    GameObject* end = MakeEnd2D({3, 0, 0}, "SnapOn");
    h.Frames(1);
    // The same flag makes SnapOff ignore Plus in the first test. Here the end must still be
    // counted.
    stage.setup->AllowSnap = false;  // this variant only minds the run

    end->transform.SetPosition({0, 0, 0});
    h.Frames(2);
    EXPECT_EQ(non->inTrigger, 1);
    EXPECT_TRUE(non->Snap1->ActiveSelf() && non->Delete->ActiveSelf() && non->Obj3D->ActiveSelf());
    EXPECT_EQ(node->tag, "Untagged");

    end->transform.SetPosition({3, 0, 0});
    h.Frames(2);
    EXPECT_FALSE(non->Snap1->ActiveSelf() || non->Delete->ActiveSelf() || non->Obj3D->ActiveSelf());
    EXPECT_EQ(node->tag, "NonSnap");
    EXPECT_EQ(non->Snap1->tag, "DetectPoint");

    // The node is empty when the run flag goes up, so an end that arrives now must leave the count
    // at 0.
    stage.setup->OnOff2 = true;
    end->transform.SetPosition({0, 0, 0});
    h.Frames(2);
    EXPECT_EQ(non->inTrigger, 0);

    // A Ref turns false once its object is destroyed, which the raw node pointer could not show.
    // The run flag is still set, so a run does not keep an anchor from removing the node.
    Ref<GameObject> alive = node;
    MakeEnd2D({0, 0, 0}, "Anchor");
    h.Frames(2);
    EXPECT_FALSE(alive);
}

TEST(BaseSnapPoint, HighlightsUnderThePointerOnlyWhileBuildingAndRestoresWhenLeft) {
    Harness h;
    Stage stage = MakeStage();
    GameObject* go = GameObject::Create("BasePoint");
    go->transform.SetLocalScale({0.5f, 0.5f, 0.5f});
    auto* r = go->AddComponent<MeshRenderer>(std::make_shared<Material>(sw::Color(0.2f, 0.4f, 0.6f, 1)));
    auto* sp = go->AddComponent<SnapPoint>();
    sp->isBase = true;
    sp->bridgeSetupParent = stage.setup;
    h.Frames(1);
    EXPECT_EQ(sp->originalColor, sw::Color(0.2f, 0.4f, 0.6f, 1));

    // The pointer handlers are called by hand. During a run the hover must leave the colour alone;
    // after BackToBuilding the same call has to highlight.
    StartRun(stage);
    sp->OnMouseOver();
    EXPECT_EQ(r->InstanceMaterial()->color, sp->originalColor);
    BackToBuilding(stage);
    sp->OnMouseOver();
    EXPECT_EQ(r->InstanceMaterial()->color, sw::Color(255, 255, 255, 255));
    // The test changes the scale itself, so that OnMouseExit has something to put back: 2 must
    // return to the 0.5 the point had when it started.
    go->transform.SetLocalScale({2, 2, 2});
    sp->OnMouseExit();
    EXPECT_EQ(r->InstanceMaterial()->color, sp->originalColor);
    EXPECT_EQ(go->transform.LocalScale(), Vec3(0.5f, 0.5f, 0.5f));
}

TEST(SnapMoveNudge, MovesTheGridAndTheMarkersAsideForATenthOfASecond) {
    Harness h;
    GameObject* container = GameObject::Create("SnapPointsContainer");
    GameObject* marker = MakeChild("Marker", container);
    marker->tag = "TrigTag";
    // The mover is handed no references, so it has to find the container and the marker itself.
    // Keep the object name and the "TrigTag" tag set above.
    auto* mover = GameObject::Create("SnapMove")->AddComponent<SnapMove>();
    h.Frames(1);
    mover->Move();
    EXPECT_EQ(container->transform.LocalPosition(), Vec3(0, 0, 0.8f));
    // Both values are local. The marker is a child of the container, so it is also carried along
    // by the container's 0.8 on top of its own -32.
    EXPECT_EQ(marker->transform.LocalPosition(), Vec3(0, 0, -32));
    h.Frames(2);
    EXPECT_EQ(marker->transform.LocalPosition(), Vec3(0, 0, -32));
    h.Seconds(0.1f);
    EXPECT_EQ(container->transform.LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(marker->transform.LocalPosition(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace sw::test
