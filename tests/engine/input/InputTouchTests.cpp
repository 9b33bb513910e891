/*
 * Checks touch input in its two forms: the list of touches with phases, and the mouse-like pointer
 * that one finger drives. Tests feed finger events by id, run a frame, and read both forms from
 * the latched state. The first finger down owns the pointer until it lifts, while the touch list
 * and the pinch values take in further fingers. The two forms differ for a tap within one frame:
 * the pointer shows press and release at once, but the touch list spreads them over two frames.
 */
#include <cmath>
#include <string>
#include <vector>

#include "InputTestFixture.h"

namespace sw::test {
namespace {

using InputTouch = InputFixture;

// Ownership goes by the order of going down, not by id: finger 3 leads here, and a move of finger
// 5 leaves the pointer alone.
TEST_F(InputTouch, FirstFingerDrivesThePointer) {
    ScriptedInput::TouchBegin(3, {100, 200});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Pointer(), Vec2(100, 200));
    EXPECT_EQ(Input::PressPosition(0), Vec2(100, 200));

    ScriptedInput::TouchBegin(5, {400, 400});  // a second finger neither presses nor moves it
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Pointer(), Vec2(100, 200));

    ScriptedInput::TouchMove(5, {420, 400});
    ScriptedInput::TouchMove(3, {130, 210});
    Frame();
    EXPECT_EQ(Pointer(), Vec2(130, 210));

    ScriptedInput::TouchEnd(3, {140, 215});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The end event carries its own position, so the pointer moves to (140,215) in the frame of
    // the release.
    EXPECT_EQ(Pointer(), Vec2(140, 215));
}

TEST_F(InputTouch, FingerThatWentDownBesideAnotherNeverTakesThePointer) {
    ScriptedInput::TouchBegin(1, {10, 10});
    ScriptedInput::TouchBegin(2, {50, 50});
    Frame();
    ScriptedInput::TouchEnd(1, {10, 10});
    Frame();
    ASSERT_TRUE(Input::GetMouseButtonUp(0));
    // Finger 2 is now alone but went down while finger 1 was down: it moves nothing.
    ScriptedInput::TouchMove(2, {90, 90});
    ScriptedInput::TouchEnd(2, {90, 90});
    Frame();
    // The pointer stays where finger 1 lifted, so a leftover finger cannot make it jump or cause a
    // second click.
    EXPECT_EQ(Pointer(), Vec2(10, 10));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // With every finger up, a new first finger presses again.
    ScriptedInput::TouchBegin(4, {70, 30});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Pointer(), Vec2(70, 30));
}

// One frame of a finger's life: the event to feed and the touch expected after it. When count is 0
// there is no touch to read, and phase and delta are just fillers.
struct PhaseStep {
    std::string feed;  // "begin", "move", "same" (moved to where it is), "end", "cancel", "" (nothing)
    Vec2 to;
    int count;
    TouchPhase phase;
    Vec2 delta;
};

// A delta is measured from the previous frame: the move from (10,10) to (30,5) gives (20,-5), and
// a cancel at (12,10) still reports (2,0). A move event to the same place counts as Stationary,
// and an ended or canceled touch is listed for one frame before the count drops to 0.
TEST_F(InputTouch, PhasesAcrossFramesWithStationaryAndOneFrameEnd) {
    const std::vector<std::vector<PhaseStep>> cases = {
        {{"begin", {10, 10}, 1, TouchPhase::Began, {0, 0}},
         {"", {}, 1, TouchPhase::Stationary, {0, 0}},
         {"move", {30, 5}, 1, TouchPhase::Moved, {20, -5}},
         {"same", {30, 5}, 1, TouchPhase::Stationary, {0, 0}},
         {"end", {30, 5}, 1, TouchPhase::Ended, {0, 0}},
         {"", {}, 0, TouchPhase::Began, {0, 0}}},
        {{"begin", {10, 10}, 1, TouchPhase::Began, {0, 0}},
         {"cancel", {12, 10}, 1, TouchPhase::Canceled, {2, 0}},
         {"", {}, 0, TouchPhase::Began, {0, 0}}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        // Both cases use finger 7, so each must start without touches left from the one before.
        Input::Reset();
        for (size_t i = 0; i < cases[c].size(); ++i) {
            const PhaseStep& s = cases[c][i];
            if (s.feed == "begin") ScriptedInput::TouchBegin(7, s.to);
            if (s.feed == "move" || s.feed == "same") ScriptedInput::TouchMove(7, s.to);
            if (s.feed == "end") ScriptedInput::TouchEnd(7, s.to);
            if (s.feed == "cancel") ScriptedInput::TouchCancel(7, s.to);
            Frame();
            SCOPED_TRACE("case " + std::to_string(c) + ", frame " + std::to_string(i + 1));
            // This has to be an assertion that stops the test, since the checks below read touch 0
            // and mean nothing if the count is wrong.
            ASSERT_EQ(Input::TouchCount(), s.count);
            if (s.count == 0) continue;
            Touch t = Input::GetTouch(0);
            EXPECT_EQ(t.fingerId, 7);
            EXPECT_EQ(t.phase, s.phase);
            EXPECT_EQ(t.deltaPosition, s.delta);
            // Rows with no event leave the position empty in the table, so there is nothing to
            // compare it with.
            if (!s.feed.empty()) {
                EXPECT_EQ(t.position, s.to);
            }
        }
    }
}

TEST_F(InputTouch, TapWithinOneFrameReportsBeganThenEnded) {
    ScriptedInput::TouchBegin(0, {200, 100});
    ScriptedInput::TouchEnd(0, {200, 100});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    // A touch holds a single phase per frame, so Began is shown first and Ended waits for the next
    // frame; a reader of phases thus sees both.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The pointer does not wait: the click is whole in this frame.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The delayed Ended phase must not release the pointer a second time, as its up edge was
    // already given in the frame before.
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTouch, TouchesKeepTheOrderFingersWentDown) {
    ScriptedInput::TouchBegin(9, {1, 1});
    ScriptedInput::TouchBegin(2, {2, 2});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Index 0 is finger 9, which went down first; sorting by id would put finger 2 there.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range reads an empty touch
}

TEST_F(InputTouch, PinchDeltaIsTheChangeOfFingerDistanceThisFrame) {
    ScriptedInput::TouchBegin(0, {100, 100});
    ScriptedInput::TouchBegin(1, {200, 100});
    Frame();
    EXPECT_EQ(Input::PinchDelta(), 0.0f);  // nothing to compare with yet
    ScriptedInput::TouchMove(0, {70, 100});
    ScriptedInput::TouchMove(1, {230, 100});
    Frame();
    // The distance grows from 100 (100 to 200) to 160 (70 to 230), so the delta is +60. It is
    // positive when fingers spread and falls back to 0 in a frame without movement.
    EXPECT_FLOAT_EQ(Input::PinchDelta(), 60.0f);
    Frame();
    EXPECT_EQ(Input::PinchDelta(), 0.0f);
    ScriptedInput::TouchMove(1, {150, 140});  // 160 apart -> 80 along x, 40 along y
    Frame();
    // The new distance is about 89.4, so the delta is about -70.6: fingers closing give a negative
    // value.
    EXPECT_NEAR(Input::PinchDelta(), std::sqrt(80.0f * 80.0f + 40.0f * 40.0f) - 160.0f, 1e-3f);
    ScriptedInput::TouchEnd(0, {70, 100});
    Frame();
    EXPECT_EQ(Input::PinchDelta(), 0.0f);  // one finger left
}

TEST_F(InputTouch, OneFingerPinchReadsZero) {
    ScriptedInput::TouchBegin(0, {100, 100});
    Frame();
    // The finger travels 200 along x, enough to show up if a lone finger's motion were taken for a
    // pinch.
    ScriptedInput::TouchMove(0, {300, 100});
    Frame();
    EXPECT_EQ(Input::PinchDelta(), 0.0f);
}

TEST_F(InputTouch, PinchCentreIsBetweenTheFirstTwoFingersDown) {
    ScriptedInput::TouchBegin(0, {100, 100});
    Frame();
    EXPECT_EQ(Input::PinchCenter(), (Vec2{100, 100})) << "one finger: where the pointer is";
    ScriptedInput::TouchBegin(1, {300, 200});
    ScriptedInput::TouchBegin(2, {900, 900});
    Frame();
    // The midpoint of (100,100) and (300,200) is (200,150); the third finger at (900,900) has no
    // influence.
    EXPECT_EQ(Input::PinchCenter(), (Vec2{200, 150}));
    ScriptedInput::TouchEnd(0, {100, 100});
    Frame();
    // The lifted finger drops out in the very frame of its end event, leaving (300,200) and
    // (900,900) with the midpoint (600,550).
    EXPECT_EQ(Input::PinchCenter(), (Vec2{600, 550})) << "a lifted finger no longer counts";
}

TEST_F(InputTouch, SecondaryButtonsAreNotThePointersPress) {
    ScriptedInput::ButtonDownAt(1, {40, 50});
    Frame();
    EXPECT_TRUE(Input::AnySecondaryButton());
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The button event still moves the pointer to its position, although it does not count as a
    // press of button 0.
    EXPECT_EQ(Pointer(), (Vec2{40, 50}));
    ScriptedInput::ButtonUpAt(1, {60, 50});
    ScriptedInput::ButtonDownAt(2, {60, 50});
    Frame();
    // Button 1 goes up and button 2 goes down in the same frame, so the answer must come from all
    // secondary buttons together and stay true across the change.
    EXPECT_TRUE(Input::AnySecondaryButton());
    ScriptedInput::ButtonUpAt(2, {60, 50});
    Frame();
    EXPECT_FALSE(Input::AnySecondaryButton());
}

}  // namespace
}  // namespace sw::test
