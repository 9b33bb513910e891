// The hint: the stage's own bridge from the hint scene, brought in stripped and shown see-through
// by the hint button; the reminder after every second failed run.

#include <gtest/gtest.h>

#include <cmath>

#include "HudPlayer.h"
#include "Session.h"
#include "camera/CameraFlight.h"
#include "content/Templates.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scenes/SceneManager.h"
#include "shell/HintPieces.h"
#include "shell/HintRemind.h"
#include "stage/BridgeSetup.h"

namespace sw {
namespace {

using test::FindAny;
using test::OnScreen;

void CollectAll(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform.Children()) CollectAll(c->gameObject, out);
}

// Every component left under the holder draws; nothing simulates or takes a tap.
std::vector<std::string> NonPictureParts(GameObject* holder) {
    std::vector<GameObject*> all;
    CollectAll(holder, all);
    std::vector<std::string> out;
    for (GameObject* go : all)
        for (const auto& c : go->Components())
            if (!dynamic_cast<MeshFilter*>(c.get()) && !dynamic_cast<MeshRenderer*>(c.get()) &&
                !dynamic_cast<SpriteRenderer*>(c.get()))
                out.push_back(go->name + ":" + typeid(*c).name());
    return out;
}

TEST(Hint, TheHintSceneBridgeIsBroughtInStrippedAndToggled) {
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    const BridgePlan hint = test::HintOf("1A");
    // The hint scene lies beside the stage, its pieces waiting, and the stage stays active.
    EXPECT_TRUE(SceneManager::GetSceneByName(HintSceneName("1A")));
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "1A");
    auto* mover = FindObjectOfType<MoveParents>(true);
    ASSERT_NE(mover, nullptr);
    GameObject* holder = mover->Child.get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform.ChildCount(), 0);
    EXPECT_FALSE(holder->ActiveSelf());

    ASSERT_TRUE(p.Press("Hint"));
    p.Frame();
    EXPECT_TRUE(holder->ActiveInHierarchy());
    EXPECT_EQ(holder->transform.ChildCount(), static_cast<int>(hint.beams.size()));
    EXPECT_TRUE(p.Shown("HintOn"));
    EXPECT_EQ(NonPictureParts(holder), std::vector<std::string>{});
    EXPECT_EQ(p.Beams(), 0) << "the hint is no beam of the player's bridge";
    // Each piece lies where its beam of the plan lies, just in front of the bridge.
    for (int i = 0; i < holder->transform.ChildCount(); ++i) {
        Transform* dot = holder->transform.GetChild(i)->Find("PointStart/Dot");
        ASSERT_NE(dot, nullptr);
        Vec3 at = dot->Position();
        EXPECT_NEAR(at.x, hint.beams[i].from.x, 1e-3f) << i;
        EXPECT_NEAR(at.y, hint.beams[i].from.y, 1e-3f) << i;
        EXPECT_LT(at.z, 0) << i;
    }
    // A tap on a hint beam's end is a tap on the grid: it draws the player's own beam.
    p.Choose("road");
    s.Drag({hint.beams[0].from.x, hint.beams[0].from.y, 0}, {hint.beams[0].to.x, hint.beams[0].to.y, 0}, 3);
    p.Frame();
    EXPECT_EQ(p.Beams(), 1);

    // Never in a run, back after it, and hidden by a second press.
    ASSERT_NO_FATAL_FAILURE(p.TestBridge());
    EXPECT_FALSE(holder->ActiveInHierarchy());
    BackToBuilding();
    s.Seconds(1.5f);
    EXPECT_TRUE(holder->ActiveInHierarchy());
    ASSERT_TRUE(p.Press("Hint"));
    p.Frame();
    EXPECT_FALSE(holder->ActiveInHierarchy());
    EXPECT_FALSE(p.Shown("HintOn"));
    ASSERT_TRUE(p.Press("Hint"));
    p.Frame();
    EXPECT_EQ(holder->transform.ChildCount(), static_cast<int>(hint.beams.size())) << "brought in once";
}

// The mover does nothing while hidden, and a stripped piece can be stripped again safely.
TEST(Hint, TheMoverWaitsWhileHiddenAndStrippingIsOnce) {
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    auto* mover = FindObjectOfType<MoveParents>();
    ASSERT_NE(mover, nullptr);
    mover->gameObject->SetActive(false);
    mover->MoveChild();
    EXPECT_EQ(mover->Moved(), 0);
    mover->gameObject->SetActive(true);
    mover->MoveChild();
    ASSERT_GT(mover->Moved(), 0);
    GameObject* piece = mover->Child->transform.GetChild(0)->gameObject;
    StripHintPiece(piece);
    mover->MoveChild();
    EXPECT_EQ(mover->Moved(), static_cast<int>(test::HintOf("1A").beams.size()));
    EXPECT_TRUE(NonPictureParts(mover->Child.get()).empty());
}

// A hint scene drawn with hint pieces takes over the stage's templates, except on a stage that
// derives its score references from its own bridge (AutoScore): there the holder hides and
// changes nothing.
TEST(Hint, HintDrawingTemplatesStayOffAnAutoScoreStage) {
    for (bool autoScore : {false, true}) {
        SCOPED_TRACE(autoScore);
        test::Harness h;
        auto* setup = GameObject::Create("BridgeSetup")->AddComponent<BridgeSetup>();
        setup->AutoScore = autoScore;
        setup->BridgeBeamPrefab1 = Templates::Beam(BeamKind::Road);
        GameObject* holder = GameObject::Create("HintPrefabs");
        holder->SetActive(false);
        auto* prefabs = holder->AddComponent<HintPrefabs>();
        prefabs->IsDrawHint = true;
        prefabs->Road = Templates::HintBeam(BeamKind::Road);
        holder->SetActive(true);
        h.Frames(1);
        EXPECT_EQ(prefabs->IsDrawHint, !autoScore);
        EXPECT_EQ(holder->ActiveSelf(), !autoScore);
        EXPECT_EQ(setup->BridgeBeamPrefab1.name,
                  autoScore ? Templates::Beam(BeamKind::Road).name : "HintRoadBeam");
    }
}

// Four failed runs: the failure panel reminds of the hint after the second and the fourth, the
// building bar's hint button pulses then, and the failure panel's hint button shows the hint.
TEST(Hint, EverySecondFailureRemindsOfTheHint) {
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    BridgePlan deck;
    for (int x = -4; x < 4; ++x)
        deck.beams.push_back({"road", {static_cast<float>(x), 0}, {static_cast<float>(x + 1), 0}});
    p.Build(deck);
    for (int run = 1; run <= 4; ++run) {
        SCOPED_TRACE(run);
        ASSERT_NO_FATAL_FAILURE(p.TestBridge());
        ASSERT_TRUE(p.WaitFor([&] { return p.Shown("FailedPanel"); }, 30)) << "no failure panel";
        p.Frame();
        const bool remind = run % 2 == 0;
        EXPECT_EQ(p.Shown("RemindText"), remind);
        EXPECT_EQ(p.Shown("RemindGlow"), remind);
        if (run == 2) {
            // It fades away after 3 s (each frame eases on from where it is).
            auto* r = FindObjectOfType<HintRemind>();
            EXPECT_FLOAT_EQ(r->Alpha(), 1);
            s.Seconds(2.5f);
            EXPECT_FLOAT_EQ(r->Alpha(), 1);
            s.Seconds(5);
            EXPECT_LT(r->Alpha(), 0.05f);
        }
        if (run == 4) {
            ASSERT_TRUE(p.Press("FailHint"));
            ASSERT_TRUE(p.WaitFor([&] { return !p.Setup()->OnOff2; }, 3));
            s.Seconds(1.5f);
            EXPECT_TRUE(FindObjectOfType<MoveParents>(true)->Child->ActiveInHierarchy())
                << "the failure panel's hint";
            EXPECT_FALSE(FindAny("HintPulse")->ActiveSelf()) << "the hint was looked at";
            break;
        }
        ASSERT_TRUE(p.Press("FailResume"));
        ASSERT_TRUE(p.WaitFor([&] { return !p.Setup()->OnOff2; }, 3));
        s.Seconds(1.5f);
        EXPECT_EQ(FindAny("HintPulse")->ActiveSelf(), remind);
    }
}

}  // namespace
}  // namespace sw
