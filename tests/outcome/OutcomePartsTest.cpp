/*
 * Builds small scenes by hand and checks how single scene parts react to flags, trigger contacts
 * and earned stars. Objects are created and linked inside a ConstructionScope, the harness then
 * steps frames so the parts can update, and the test reads back what they show or record. Where a
 * part copies state from a partner, the test writes to the partner and looks for the change a
 * frame or two later.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "outcome/DestroyRoad2D.h"
#include "outcome/InertTriggers.h"
#include "outcome/PointStarTrigNon.h"
#include "outcome/PointStartTrig.h"
#include "outcome/ScoreChecker.h"
#include "progression/ScoreManager.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"
#include "stage/PointDetectSnap3D.h"

namespace sw {
namespace {

// One row of the marker table: play becomes the setup's OnOff2, while kanan and kiri become the
// two tag flags of the snap part on the same end.
struct MarkerCase {
    bool play, kanan, kiri;
};

class OutcomeMarkers : public testing::TestWithParam<MarkerCase> {};

// The 2D joint is expected when play is false, and a 3D joint when play and its own flag are both
// true. The row {true, true, false} therefore leaves JointKanan as the one visible joint.
TEST_P(OutcomeMarkers, ShowTheJointsOfTheCurrentPhase) {
    const MarkerCase& c = GetParam();
    test::Harness h;
    BridgeSetup* setup;
    PointStartTrig* trig;
    PointDetectSnap3D* snap;
    GameObject *j2d, *jKanan, *jKiri;
    {
        ConstructionScope scope;
        setup = GameObject::Create("BridgeSetup")->AddComponent<BridgeSetup>();
        GameObject* end = GameObject::Create("PointStart");
        end->AddComponent<MeshRenderer>();
        snap = end->AddComponent<PointDetectSnap3D>();
        trig = end->AddComponent<PointStartTrig>();
        j2d = GameObject::Create("Joint2D", &end->transform);
        jKanan = GameObject::Create("JointKanan", &end->transform);
        jKiri = GameObject::Create("JointKiri", &end->transform);
        trig->joint2D = j2d;
        trig->joint3DKanan = jKanan;
        trig->joint3DKiri = jKiri;
    }
    // The links are checked after a first frame, and the flags are written after that, so the
    // second frame is what turns the case into visible joints.
    h.Frames(1);
    EXPECT_EQ(trig->ToOff.get(), setup);
    EXPECT_EQ(trig->Snap3D.get(), snap);
    setup->OnOff2 = c.play;
    snap->RedTagKanan = c.kanan;
    snap->RedTagKiri = c.kiri;
    h.Frames(1);
    EXPECT_EQ(j2d->ActiveSelf(), !c.play);
    EXPECT_EQ(jKanan->ActiveSelf(), c.play && c.kanan);
    EXPECT_EQ(jKiri->ActiveSelf(), c.play && c.kiri);
    EXPECT_FALSE(trig->GetComponent<MeshRenderer>()->Enabled()) << "the end's own mesh stays hidden";
}

// The first row sets both side flags outside play to show that they are ignored there. The second
// hides all three joints, and the last two tell the sides apart.
INSTANTIATE_TEST_SUITE_P(Phases, OutcomeMarkers,
                         testing::Values(MarkerCase{false, true, true}, MarkerCase{true, false, false},
                                         MarkerCase{true, true, false}, MarkerCase{true, false, true}));

// Here the partner is the BridgeBeam on the parent object, and the link to it is expected as soon
// as the scope closes, before any frame has run.
TEST(OutcomeMarkers, EndWithoutThreeDMarkersFollowsItsBeam) {
    test::Harness h;
    BridgeBeam* beam;
    PointStarTrigNon* trig;
    GameObject* j2d;
    {
        ConstructionScope scope;
        GameObject* root = GameObject::Create("Beam");
        beam = root->AddComponent<BridgeBeam>();
        GameObject* end = GameObject::Create("PointEnd", &root->transform);
        trig = end->AddComponent<PointStarTrigNon>();
        j2d = GameObject::Create("Joint2D", &end->transform);
        trig->joint2D = j2d;
    }
    EXPECT_EQ(trig->ToOff.get(), beam);
    beam->SetEnabled(false);  // its own per-frame logic plays no part here
    beam->OnOff = true;
    h.Frames(1);
    EXPECT_FALSE(j2d->ActiveSelf());
    // Going back to false shows that the joint follows the flag in both directions instead of
    // being hidden once for good.
    beam->OnOff = false;
    h.Frames(1);
    EXPECT_TRUE(j2d->ActiveSelf());
}

TEST(OutcomeParts, CostReadoutShowsTheWholeCost) {
    test::Harness h;
    BridgeSetup* setup;
    ScoreChecker* checker;
    {
        ConstructionScope scope;
        setup = GameObject::Create("BridgeSetup")->AddComponent<BridgeSetup>();
        GameObject* label = GameObject::Create("Cost");
        label->AddComponent<Text>();
        checker = label->AddComponent<ScoreChecker>();
        checker->Setup = setup;
    }
    // The fraction is cut off, not rounded: 1234.7 must read 1234, where rounding would give 1235.
    setup->FinalCost = 1234.7f;
    h.Frames(2);
    EXPECT_EQ(checker->TextScore->text, "1234");
}

// The click counter stands in for the button's effect. Both movers start five units to the side of
// the zone, so an overlap begins when the test moves them.
TEST(OutcomeParts, RoadDestroyTriggerPressesItsButton) {
    test::Harness h;
    int clicks = 0;
    GameObject* tagged;
    GameObject* plain;
    {
        ConstructionScope scope;
        GameObject* zone = GameObject::Create("Zone");
        zone->AddComponent<BoxCollider2D>()->isTrigger = true;
        auto* button = GameObject::Create("Button")->AddComponent<Button>();
        button->onClick.AddListener([&] { ++clicks; });
        zone->AddComponent<DestroyRoad2D>()->ButtonTarget = button;
        // Both bodies come from the same recipe and differ in name and tag alone, so a different
        // outcome must come from those. Being kinematic, they are not pulled away by gravity and
        // stay where SetPosition puts them.
        auto mover = [](const char* name, const char* tag) {
            GameObject* go = GameObject::Create(name);
            go->tag = tag;
            go->transform.SetPosition({5, 0, 0});
            go->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
            go->AddComponent<BoxCollider2D>()->isTrigger = true;
            return go;
        };
        tagged = mover("Road", "RoadDestroy");
        plain = mover("Other", "Untagged");
    }
    h.Frames(2);
    // The untagged body goes first and stays inside, which shows that a contact without the tag
    // does not press the button.
    plain->transform.SetPosition({0, 0, 0});
    h.Frames(2);
    EXPECT_EQ(clicks, 0);
    tagged->transform.SetPosition({0, 0, 0});
    h.Frames(2);
    EXPECT_EQ(clicks, 1);
}

// Three recorders share one body at height 5, with the fall volume at 0 and the anchor at -5. This
// spacing lets the test bring about the two contacts separately.
TEST(OutcomeParts, InertRecordersKeepTheirRecords) {
    test::Harness h;
    Fall* fall;
    collideS* collide;
    PointEndTrig* endTrig;
    Control_Detect* detect;
    GameObject* anchor;
    {
        ConstructionScope scope;
        GameObject* volume = GameObject::Create("FallVolume");
        volume->tag = "Fall";
        volume->AddComponent<BoxCollider>()->isTrigger = true;
        GameObject* body = GameObject::Create("Body");
        body->transform.SetPosition({0, 5, 0});
        body->AddComponent<Rigidbody>()->SetKinematic(true);
        body->AddComponent<BoxCollider>()->isTrigger = true;
        fall = body->AddComponent<Fall>();
        collide = body->AddComponent<collideS>();
        endTrig = body->AddComponent<PointEndTrig>();
        anchor = GameObject::Create("Anchor");
        anchor->tag = "Anchor1";
        anchor->transform.SetPosition({0, -5, 0});
        anchor->AddComponent<BoxCollider>()->isTrigger = true;
        detect = GameObject::Create("Detect")->AddComponent<Control_Detect>();
        GameObject::Create("BridgeBeamsContainer");
    }
    h.Frames(2);
    EXPECT_FALSE(fall->FallEntered);
    // The body now overlaps the fall volume while the anchor is still five units below, so
    // FallEntered must change and Collide must not.
    fall->transform->SetPosition({0, 0, 0});
    h.Frames(2);
    EXPECT_TRUE(fall->FallEntered);
    EXPECT_FALSE(collide->Collide);
    // This time the anchor moves and the body rests, so the contact has to be noticed from the
    // body's side too.
    anchor->transform.SetPosition({0, 0, 0});
    h.Frames(2);
    EXPECT_TRUE(collide->Collide);
    EXPECT_TRUE(endTrig->Collide) << "copied from the recorder on its object";
    // Taking the anchor away must clear Collide again: it tells whether contact exists now, not
    // whether it once happened.
    anchor->transform.SetPosition({0, -5, 0});
    h.Frames(2);
    EXPECT_FALSE(collide->Collide);
    // Eight frames have run and the container has existed since construction, yet the flag is
    // still false. It is the delay that holds it back, not a missing object.
    EXPECT_FALSE(detect->Container);
    h.Seconds(1.0f);
    EXPECT_TRUE(detect->Container) << "found 1 s after creation";
}

// The finish panel's second and third star for the stars the bridge earned.
class OutcomeStars : public testing::TestWithParam<int> {};

TEST_P(OutcomeStars, FinishPanelShowsTheStarsEarned) {
    const int stars = GetParam();
    test::Harness h;
    ScoreManager* score;
    GameObject *second, *third;
    {
        ConstructionScope scope;
        score = GameObject::Create("MapSceneManager")->AddComponent<ScoreManager>();
        second = GameObject::Create("Star2");
        third = GameObject::Create("Star3");
    }
    // The star objects are linked after this frame, so nothing the manager does in it can change
    // them.
    h.Frames(1);
    score->StarObj2 = second;
    score->StarObj3 = third;
    second->SetActive(stars != 2);  // the opposite of what the finish should show
    third->SetActive(stars != 3);
    score->CurrentStar = stars;
    // With 1 star both objects start shown and must be hidden. With 2 they have to swap. With 3
    // the second must stay shown while the third appears.
    score->FinishStarDisp();
    EXPECT_EQ(second->ActiveSelf(), stars >= 2);
    EXPECT_EQ(third->ActiveSelf(), stars == 3);
}

INSTANTIATE_TEST_SUITE_P(Earned, OutcomeStars, testing::Values(1, 2, 3));

}  // namespace
}  // namespace sw
