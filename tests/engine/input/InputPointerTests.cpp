/*
 * Checks the mouse side of Input: button edges, press positions, motion, scrolling and loss of
 * focus. Events are fed first and become visible when the next frame latches them, so several
 * events can merge into one frame's state. Edges, motion and scroll then last for that frame,
 * while held buttons and the pointer position carry over. Tests that run several cases in one
 * engine reset Input between them.
 */
#include <functional>
#include <string>
#include <vector>

#include "InputTestFixture.h"

namespace sw::test {
namespace {

// One frame of a scenario: the events to feed, then the three button 0 states expected once the
// frame has run.
struct PointerStep {
    std::function<void()> feed;  // events queued before the frame
    bool down, held, up;
};
struct PointerCase {
    std::string name;
    std::vector<PointerStep> steps;
};

using InputPointer = InputFixture;

// Edges record what happened since the last frame and held records where it ended. In the last
// case the button starts held, so release then press gives down and up together with held still
// true, and the next frame keeps just held.
TEST_F(InputPointer, DownAndUpAreLatchedForExactlyOneFrame) {
    auto press = [] { Input::FeedMouseButton(0, true); };
    auto release = [] { Input::FeedMouseButton(0, false); };
    auto none = [] {};
    // The [&] steps hold references to press and release, so those lambdas must be declared before
    // this table and outlive its use.
    const std::vector<PointerCase> cases = {
        {"press and release before one frame",
         {{[&] { press(); release(); }, true, false, true}, {none, false, false, false}}},
        {"press held over frames, then release",
         {{press, true, true, false},
          {none, false, true, false},
          {none, false, true, false},
          {release, false, false, true},
          {none, false, false, false}}},
        {"release without a press", {{release, false, false, false}}},
        {"a second press while held is not a new press",
         {{press, true, true, false}, {press, false, true, false}}},
        {"release and press again before one frame",
         {{press, true, true, false}, {[&] { release(); press(); }, true, true, true}, {none, false, true, false}}},
    };
    for (const PointerCase& c : cases) {
        // Some cases end with the button held, which would make the next case's first press count
        // as no new press.
        Input::Reset();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const PointerStep& s = c.steps[i];
            s.feed();
            Frame();
            SCOPED_TRACE(c.name + ", frame " + std::to_string(i + 1));
            EXPECT_EQ(Input::GetMouseButtonDown(0), s.down);
            EXPECT_EQ(Input::GetMouseButton(0), s.held);
            EXPECT_EQ(Input::GetMouseButtonUp(0), s.up);
            // The named button Fire1 must follow mouse button 0, both in its edge and in its held
            // state.
            EXPECT_EQ(Input::GetButtonDown("Fire1"), s.down);
            EXPECT_EQ(Input::GetButton("Fire1"), s.held);
        }
    }
}

TEST_F(InputPointer, ButtonsAreIndependentAndOutOfRangeReadsFalse) {
    Input::FeedMouseButton(1, true);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButtonDown(99));
}

TEST_F(InputPointer, ClickInOneFrameKeepsPressAndReleasePositions) {
    ScriptedInput::PressAt({100, 50});
    ScriptedInput::ReleaseAt({300, 80});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The press position stays at the point of the press even though the release has already moved
    // the pointer by the time it can be read.
    EXPECT_EQ(Input::PressPosition(0), Vec2(100, 50));
    EXPECT_EQ(Pointer(), Vec2(300, 80));
}

TEST_F(InputPointer, MotionAxesReadPixelsOverTenForOneFrame) {
    ScriptedInput::MoveTo({100, 100});
    // This frame settles the pointer at (100,100), so the next delta has a known starting point.
    Frame();
    ScriptedInput::MoveTo({120, 100});
    ScriptedInput::MoveTo({150, 80});
    Frame();
    // Both moves merge into one delta from the last frame's position: (150,80) minus (100,100) is
    // (50,-20), and a tenth of that gives the axes 5 and -2.
    EXPECT_EQ(Input::MouseDelta(), Vec2(50, -20));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
    EXPECT_EQ(Pointer(), Vec2(150, 80));
}

TEST_F(InputPointer, ScrollAddsUpWithinAFrameAndClearsAfter) {
    ScriptedInput::Scroll(1);
    ScriptedInput::Scroll(2);
    Frame();
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 3.0f);
    // The two scrolls add up to 3, and the axis reads a tenth of the sum.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
    Frame();
    EXPECT_EQ(Input::MouseScrollDelta().y, 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputPointer, EventsFedDuringAFrameWaitForTheNext) {
    Frame();
    // Fed after this frame's latch (as from a game handler): not visible until the next one.
    Input::FeedMouseButton(0, true);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The latch carries the number of the current frame, so a reader can tell that the state is up
    // to date.
    EXPECT_EQ(Input::LatchedFrame(), Time::frameCount);
}

TEST_F(InputPointer, FocusLossReleasesHeldButtonsAndKeys) {
    ScriptedInput::PressAt({10, 10});
    ScriptedInput::KeyDown(KeyCode::LeftControl);
    Frame();
    // No release event is fed here: the focus loss alone must produce the up edges, or the button
    // and key would stay held.
    Input::FeedFocusLost();
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftControl));
}

}  // namespace
}  // namespace sw::test
