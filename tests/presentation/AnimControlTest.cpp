#include <gtest/gtest.h>

#include "StageKit.h"
#include "camera/Lerper.h"
#include "engine/ui/CanvasGroup.h"
#include "presentation/AnimControl.h"

namespace sw {
namespace {

struct Transition : test::StageHarness {
    Transition() : StageHarness(test::SmallStage()) {}
    AnimControl* anim() { return GameObject::Find("AnimPlay")->GetComponent<AnimControl>(); }
    // Seconds until `flag` holds, stepping frames (at most 5 s).
    float Until(const bool& flag) {
        double start = Time::time;
        for (int i = 0; i < 250 && !flag; ++i) Frames(1);
        return static_cast<float>(Time::time - start);
    }
};

// The stage opens with the return clip; Reverse plays the run-start clip to its end (Finished2),
// Play the return clip to its end (OnPlay); Finished3 marks each clip's second half.
TEST(AnimControl, ClipsSetTheirFlagsAtTheirEnds) {
    Transition t;
    AnimControl* a = t.anim();
    EXPECT_NEAR(t.Until(a->OnPlay) + 0.1f, a->AnimObj1.seconds, 0.06f) << "the opening";

    a->Reverse();
    EXPECT_FALSE(a->OnPlay) << "at once, not at the next frame";
    EXPECT_TRUE(a->Reversed);
    bool sawSecondHalf = false;
    for (int i = 0; i < 100 && !a->Finished2; ++i) {
        t.Frames(1);
        if (a->Finished3) {
            sawSecondHalf = true;
            EXPECT_GT(a->NormalizedTime(), 0.5f);
        }
    }
    EXPECT_TRUE(sawSecondHalf);
    EXPECT_TRUE(a->Finished2);
    EXPECT_FALSE(a->OnPlay);

    a->Play();
    EXPECT_FALSE(a->Finished2);
    EXPECT_NEAR(t.Until(a->OnPlay), a->AnimObj1.seconds, 0.06f);
    EXPECT_FALSE(a->Finished2);
}

// The return clip only counts as done while the panel it brings back is shown.
TEST(AnimControl, AFadedPanelHoldsTheReturn) {
    Transition t;
    GameObject* panel = GameObject::Find("4N_PanelBlack");
    auto* group = panel->GetComponent<CanvasGroup>();
    if (!group) group = panel->AddComponent<CanvasGroup>();
    // Held faded: the panel's own fade is stopped.
    for (Component* c : panel->GetComponents<Component>())
        if (dynamic_cast<LerpNew1*>(c)) c->SetEnabled(false);
    group->alpha = 0.2f;
    t.anim()->Reverse();
    t.Seconds(1);
    t.anim()->Play();
    t.Seconds(2);
    EXPECT_FALSE(t.anim()->OnPlay);
    group->alpha = 1;
    t.Frames(2);
    EXPECT_TRUE(t.anim()->OnPlay);
}

}  // namespace
}  // namespace sw
