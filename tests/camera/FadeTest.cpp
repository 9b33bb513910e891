#include <gtest/gtest.h>

#include "CameraStage.h"
#include "camera/Lerper.h"
#include "engine/ui/CanvasGroup.h"

namespace sw {
namespace {

using test::CameraStage;

// A panel with a canvas group and one fade of type T on it, on the first stage.
template <class T>
struct Faded {
    CameraStage s;
    T* fade = nullptr;
    CanvasGroup* group = nullptr;
    GameObject* hidden = nullptr;
    explicit Faded(const char* name = "FadedPanel") {
        {
            ConstructionScope scope;
            GameObject* panel = GameObject::Create(name);
            group = panel->AddComponent<CanvasGroup>();
            group->alpha = 0;
            fade = panel->AddComponent<T>();
            fade->Panel = panel;
            fade->startPos = 0;
            fade->endPos = 1;
            hidden = GameObject::Create("Hidden");
        }
        s.Frames(1);
    }
};

// Lerper (and SecondLerper) on "CanvasButton": the way back to building arms it, and it fades
// in once the return clip is past its middle, running its two seconds through; the run-start
// clip's end hides it.
TEST(Fades, LerperFadesInWithTheReturnAndHidesForTheRun) {
    // The stage's own material panel carries the fade; timed here to two seconds.
    struct {
        CameraStage s;
        Lerper* fade = nullptr;
        CanvasGroup* group = nullptr;
    } f;
    GameObject* panel = GameObject::Find("CanvasButton");
    ASSERT_NE(panel, nullptr);
    f.fade = panel->GetComponent<Lerper>();
    f.group = panel->GetComponent<CanvasGroup>();
    ASSERT_TRUE(f.fade && f.group);
    f.fade->startPos = 0;
    f.fade->endPos = 1;
    f.fade->timeToMove = 2;
    f.group->alpha = 1;
    f.s.FlyToTestView();
    EXPECT_EQ(f.group->alpha, 0) << "the run-start clip's end hides it";
    BackToBuilding();
    EXPECT_TRUE(f.fade->moving);
    f.s.Seconds(0.4f);
    EXPECT_EQ(f.fade->Fading(), 0) << "not in the clip's first half";
    ASSERT_TRUE(f.s.FramesUntil([&] { return f.fade->Fading() == 1; }, 50));
    f.s.Seconds(1);
    EXPECT_GT(f.group->alpha, 0.4f);
    EXPECT_LT(f.group->alpha, 0.6f);
    f.s.Seconds(1.1f);
    EXPECT_EQ(f.group->alpha, 1);
    EXPECT_TRUE(f.fade->moving1) << "the way back is armed";
}

// LerpNew1 fades in once the run-start clip has ended and out once it is undone.
TEST(Fades, LerpNew1FollowsTheRunStart) {
    Faded<LerpNew1> f;
    f.fade->moving = true;
    f.s.FlyToTestView();
    f.s.Seconds(2.1f);
    EXPECT_EQ(f.group->alpha, 1);
    BackToBuilding();
    f.s.Seconds(2.1f);
    EXPECT_EQ(f.group->alpha, 0);
    EXPECT_TRUE(f.fade->moving) << "armed for the next run";
}

// Lerper3 shows while building and goes a second into a run, not before.
TEST(Fades, Lerper3GoesASecondIntoTheRun) {
    Faded<Lerper3> f;
    f.s.Seconds(2.1f);
    EXPECT_EQ(f.group->alpha, 1);
    f.s.gui()->Play();
    f.s.Seconds(0.9f);
    EXPECT_EQ(f.group->alpha, 1);
    f.s.Seconds(0.3f);
    EXPECT_LT(f.group->alpha, 1);
    f.s.Seconds(2);
    EXPECT_EQ(f.group->alpha, 0);
}

// LerperDraw fades in for a run, is gone a second after the return, and from then on stays gone
// with its objects hidden in a run.
TEST(Fades, LerperDrawShowsOnceThenHides) {
    Faded<LerperDraw> f;
    f.fade->Object1 = f.hidden;
    f.fade->moving = true;
    f.s.gui()->Play();
    f.s.Seconds(2.1f);
    EXPECT_EQ(f.group->alpha, 1);
    f.s.gui()->Draw();
    f.s.Seconds(0.9f);
    EXPECT_EQ(f.group->alpha, 1);
    f.s.Seconds(0.3f);
    EXPECT_EQ(f.group->alpha, 0);
    f.hidden->SetActive(true);
    f.s.gui()->Play();
    f.s.Seconds(2.1f);
    EXPECT_FALSE(f.hidden->ActiveSelf());
    EXPECT_EQ(f.group->alpha, 0) << "shown once only";
}

}  // namespace
}  // namespace sw
