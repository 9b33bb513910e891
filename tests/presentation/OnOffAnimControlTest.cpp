// Objects that follow the run transition on "AnimPlay".

#include <gtest/gtest.h>

#include "StageKit.h"
#include "camera/CameraFlight.h"
#include "camera/Lerper.h"
#include "presentation/AnimControl.h"
#include "presentation/OnOffAnimControl.h"

namespace sw {
namespace {

// OnOffAnimControl shows its objects while the in-run fade goes back and the transition runs
// reversed, and Off() hides them; OnOffAnimControl2's object is there exactly while the return
// has finished.
TEST(OnOffAnimControl, ObjectsFollowTheTransition) {
    test::StageHarness h(test::SmallStage());
    auto* anim = GameObject::Find("AnimPlay")->GetComponent<AnimControl>();
    GameObject* shown[3];
    auto* follow = GameObject::Create("Follow")->AddComponent<OnOffAnimControl>();
    // A fade of its own, held still, whose way back the test switches.
    auto* fade = GameObject::Create("Faded")->AddComponent<LerpNew1>();
    fade->SetEnabled(false);
    follow->change1 = fade;
    for (GameObject*& go : shown) {
        go = GameObject::Create("Target");
        go->SetActive(false);
    }
    follow->TargetObj1 = shown[0];
    follow->TargetObj2 = shown[1];
    follow->TargetObj3 = shown[2];
    GameObject* onPlay = GameObject::Create("OnPlayOnly");
    auto* second = GameObject::Create("Follow2")->AddComponent<OnOffAnimControl2>();
    second->change = anim;
    second->TargetObj1 = onPlay;
    h.Seconds(2);
    EXPECT_TRUE(anim->OnPlay);
    EXPECT_TRUE(onPlay->ActiveSelf());
    for (GameObject* go : shown) EXPECT_FALSE(go->ActiveSelf());

    fade->moving1 = true;  // the in-run panel's fade on its way back
    anim->Reverse();
    h.Frames(2);
    for (GameObject* go : shown) EXPECT_TRUE(go->ActiveSelf());
    EXPECT_FALSE(onPlay->ActiveSelf());
    fade->moving1 = false;
    follow->Off();
    h.Frames(1);
    for (GameObject* go : shown) EXPECT_FALSE(go->ActiveSelf());
}

}  // namespace
}  // namespace sw
