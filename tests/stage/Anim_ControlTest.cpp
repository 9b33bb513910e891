/*
 * Drives the tutorial by hand: a fixture builds a stage with an animation controller and 21
 * instruction texts, then the tests place beams and release the mouse. On the first map a release
 * starts a short wait, after which the beams are counted, and that count together with two
 * progress flags picks the animation and the one text shown. Other maps leave the tutorial
 * untouched, and a paused game holds the wait back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "shell/Anim_Control.h"
#include "shell/Text_Tutorial_Control.h"
#include "stage/BridgeSetup.h"

namespace sw {
namespace {

struct Tutorial {
    test::Harness h;
    BridgeSetup* setup = nullptr;
    Anim_Control* tutor = nullptr;
    Text_Tutorial_Control* texts = nullptr;

    explicit Tutorial(bool map1) {
        {
            // Everything is created and wired inside this scope, which closes before the
            // constructor runs the first frame, so the map flag and the text list are complete by
            // then.
            ConstructionScope scope;
            setup = GameObject::Create("BridgeSetup")->AddComponent<BridgeSetup>();
            setup->isMap1 = map1;
            setup->MaxScore = 1000;
            GameObject* control = GameObject::Create("Tutorial_Control");
            texts = control->AddComponent<Text_Tutorial_Control>();
            // Valid text indices are therefore 0 to 20; the range test relies on 20 being the last
            // and 21 the first outside.
            for (int i = 0; i < 21; ++i)
                texts->TutorText.push_back(
                    GameObject::Create("Text" + std::to_string(i), &control->transform));
            tutor = control->AddComponent<Anim_Control>();
        }
        h.Frames(1);
    }
    // The indices of the instruction texts on screen.
    std::vector<int> TextsShown() const {
        std::vector<int> shown;
        for (size_t i = 0; i < texts->TutorText.size(); ++i)
            if (texts->TutorText[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    // Beams placed so far, as children of the beam container.
    void Place(int beams) {
        for (int i = 0; i < beams; ++i) GameObject::Create("Beam", &setup->bridgeBeams->transform);
    }
};

// Two progress flags go in, and the animation and text numbers expected with two beams placed come
// out. While firstComplete is false, materialOK makes no difference: both such rows expect 3 and
// 2.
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
    // Brings the total to 0.3 s after the release, past the 0.2 s wait.
    t.h.Seconds(0.2f);
    EXPECT_EQ(t.tutor->WaitFindCount(), 1);
    EXPECT_EQ(t.tutor->ChildCount, 2);
    EXPECT_EQ(t.tutor->Current_TutorialCount, 2);
    EXPECT_EQ(t.tutor->ChangeAnim(), c.anim);
    EXPECT_EQ(t.tutor->ShownText(), c.text);
    EXPECT_EQ(t.TextsShown(), std::vector<int>{c.text}) << "the step's text is the only one on screen";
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

TEST(Text_Tutorial_Control, ShowsOneTextOrNoneOutsideTheList) {
    Tutorial t(true);
    t.texts->ChangeText(20);
    EXPECT_EQ(t.TextsShown(), std::vector<int>{20});
    t.texts->ChangeText(3);
    EXPECT_EQ(t.TextsShown(), std::vector<int>{3});
    for (int outside : {21, -1}) {
        t.texts->ChangeText(outside);
        EXPECT_TRUE(t.TextsShown().empty()) << outside;
    }
}

TEST(Anim_Control, PausedGameHoldsTheCount) {
    Tutorial t(true);
    t.Place(1);
    t.setup->MouseRelease();
    // With time scaled to 0, the second that follows does not use up the wait. The scale is
    // static, so it has to go back to 1 before the remaining 0.3 s can complete the count.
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
