#include <gtest/gtest.h>

#include "Harness.h"
#include "shell/Anim_Control.h"
#include "stage/BridgeSetup.h"

namespace sw {
namespace {

struct Tutorial {
    test::Harness h;
    BridgeSetup* setup = nullptr;
    Anim_Control* tutor = nullptr;

    explicit Tutorial(bool map1) {
        {
            ConstructionScope scope;
            setup = GameObject::Create("BridgeSetup")->AddComponent<BridgeSetup>();
            setup->isMap1 = map1;
            setup->MaxScore = 1000;
            tutor = GameObject::Create("Tutorial_Control")->AddComponent<Anim_Control>();
        }
        h.Frames(1);
    }
    // Beams placed so far, as children of the beam container.
    void Place(int beams) {
        for (int i = 0; i < beams; ++i) GameObject::Create("Beam", &setup->bridgeBeams->transform);
    }
};

struct StepCase {
    bool firstComplete, materialOK;
    int anim, text;
};

class TutorialRelease : public ::testing::TestWithParam<StepCase> {};

TEST_P(TutorialRelease, ReleaseCountsTheBeamsAndMovesTheTutorialOn) {
    const StepCase& c = GetParam();
    Tutorial t(true);
    t.tutor->FirstComplete = c.firstComplete;
    t.tutor->MaterialOK = c.materialOK;
    t.Place(2);
    t.setup->MouseRelease();
    t.h.Seconds(0.1f);
    EXPECT_EQ(t.tutor->WaitFindCount(), 0) << "the count waits 0.2 s for the beam to settle";
    t.h.Seconds(0.2f);
    EXPECT_EQ(t.tutor->WaitFindCount(), 1);
    EXPECT_EQ(t.tutor->ChildCount, 2);
    EXPECT_EQ(t.tutor->Current_TutorialCount, 2);
    EXPECT_EQ(t.tutor->ChangeAnim(), c.anim);
    EXPECT_EQ(t.tutor->ShownText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialRelease,
                         ::testing::Values(StepCase{false, false, 3, 2}, StepCase{false, true, 3, 2},
                                           StepCase{true, false, 12, 8}, StepCase{true, true, 13, 10}));

TEST(Anim_Control, OtherStagesDoNotTellTheTutorial) {
    Tutorial t(false);
    t.Place(1);
    t.setup->MouseRelease();
    t.h.Seconds(0.5f);
    EXPECT_EQ(t.tutor->WaitFindCount(), 0);
    EXPECT_EQ(t.tutor->ShownText(), -1);
}

TEST(Anim_Control, PausedGameHoldsTheCount) {
    Tutorial t(true);
    t.Place(1);
    t.setup->MouseRelease();
    Time::timeScale = 0;
    t.h.Seconds(1);
    EXPECT_EQ(t.tutor->WaitFindCount(), 0);
    Time::timeScale = 1;
    t.h.Seconds(0.3f);
    EXPECT_EQ(t.tutor->WaitFindCount(), 1);
    EXPECT_EQ(t.tutor->ChangeAnim(), 2);
}

}  // namespace
}  // namespace sw
