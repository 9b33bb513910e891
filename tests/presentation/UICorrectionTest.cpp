/*
 * Checks how UICorrection drives a CanvasGroup's alpha: a restarted fade climbs from 0 over its
 * time, a clear resets only the fade value, and a hidden panel pauses the fade. The fixture's fade
 * already runs from the stage start, so tests that need a finished one first let a second pass.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "presentation/UICorrection.h"

namespace sw {
namespace {

struct FadingPanel {
    test::Harness h;
    CanvasGroup* group = nullptr;
    UICorrection* fade = nullptr;

    FadingPanel() {
        {
            ConstructionScope scope;
            GameObject* panel = GameObject::Create("5N_TargetMoveSlowly2");
            group = panel->AddComponent<CanvasGroup>();
            fade = panel->AddComponent<UICorrection>();
            fade->canvas = group;
            fade->time = 0.51f;  // clear of the frame steps, so no step lands on the end
        }
        h.Frames(1);
    }
};

TEST(UICorrection, FadesTheCanvasInOverItsTime) {
    FadingPanel p;
    p.h.Seconds(1);  // the fade of the stage start has run out
    ASSERT_NEAR(p.group->alpha, 0.50f / 0.51f, 1e-4f) << "the last step before time runs out";
    p.group->alpha = 1;

    p.fade->lerpCanvas();
    p.h.Frames(1);
    EXPECT_FLOAT_EQ(p.group->alpha, 0) << "the first frame after a restart is clear";
    float last = 0;
    for (int i = 0; i < 25; ++i) {
        p.h.Frames(1);
        EXPECT_GT(p.group->alpha, last);
        last = p.group->alpha;
    }
    // The restart frame gave 0 and 25 frames of 0.02 s add up to 0.50; one more would make 0.52,
    // past the 0.51 limit, so alpha stays just below 1.
    EXPECT_NEAR(p.group->alpha, 0.50f / 0.51f, 1e-4f);
    p.h.Frames(5);
    EXPECT_NEAR(p.group->alpha, 0.50f / 0.51f, 1e-4f) << "the fade ends once its time has passed";
    EXPECT_NEAR(p.fade->lerpvalue, 0.50f / 0.51f, 1e-4f);
}

TEST(UICorrection, ClearOnlyResetsTheFadeValue) {
    FadingPanel p;
    p.h.Seconds(1);
    // A marker value: were the fade still writing alpha, it would not stay at 1.
    p.group->alpha = 1;
    p.fade->ClearAlphaCanvas();
    EXPECT_FLOAT_EQ(p.fade->lerpvalue, 0);
    p.h.Frames(3);
    EXPECT_FLOAT_EQ(p.group->alpha, 1) << "a finished fade is not restarted by a clear";
}

TEST(UICorrection, HoldsWhileItsPanelIsHidden) {
    FadingPanel p;
    p.fade->lerpCanvas();
    p.h.Frames(5);
    const float shown = p.group->alpha;
    p.fade->gameObject->SetActive(false);
    p.h.Frames(10);
    p.fade->gameObject->SetActive(true);
    p.h.Frames(1);
    // Only the one visible frame counts; had the ten hidden ones counted too, alpha would be 0.20
    // / 0.51 higher.
    EXPECT_NEAR(p.group->alpha, shown + 0.02f / 0.51f, 1e-4f);
}

}  // namespace
}  // namespace sw
