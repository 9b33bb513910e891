/*
 * Checks how queued key events turn into per-frame key, axis and button state. Each test feeds
 * events, runs a frame to latch them, and then reads Input; without that frame the reads would not
 * show the new events. Edges (down and up) are expected for one frame, while the held state lasts
 * until a release is latched. Axes and named buttons are read from the same key state.
 */
#include <vector>

#include "InputTestFixture.h"

namespace sw::test {
namespace {

using InputKeys = InputFixture;

TEST_F(InputKeys, DownHeldAndUpEachLastTheirFrame) {
    ScriptedInput::KeyDown(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    ScriptedInput::KeyUp(KeyCode::Escape);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// Both edges survive although the key is up again when the frame latches, so a quick tap is not
// lost; the held state shows just the final value, false.
TEST_F(InputKeys, TapBeforeOneFrameIsDownAndUpInIt) {
    ScriptedInput::TapKey(KeyCode::F1);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F1));
    EXPECT_FALSE(Input::GetKey(KeyCode::F1));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F1));
}

TEST_F(InputKeys, NoneAndUnknownCodesReadFalse) {
    Input::FeedKey(KeyCode::None, true);
    // A code far outside the named keys must be ignored when fed as well as when read, with no
    // out-of-range access.
    Input::FeedKey(static_cast<KeyCode>(100000), true);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(100000)));
}

// One row of the axis table: the keys held together and the value expected on each axis.
struct AxisCase {
    const char* name;
    std::vector<KeyCode> held;
    float vertical, horizontal;
};

using InputAxes = InputFixture;

TEST_F(InputAxes, ArrowsAndWasdGiveMinusOneToOne) {
    // Opposite keys sum to 0, while two keys for the same direction still give 1, so the result
    // stays within -1 to 1.
    const std::vector<AxisCase> cases = {
        {"nothing held", {}, 0, 0},
        {"up arrow", {KeyCode::UpArrow}, 1, 0},
        {"W", {KeyCode::W}, 1, 0},
        {"S", {KeyCode::S}, -1, 0},
        {"down arrow", {KeyCode::DownArrow}, -1, 0},
        {"W and S cancel", {KeyCode::W, KeyCode::S}, 0, 0},
        {"up arrow and W do not add up", {KeyCode::UpArrow, KeyCode::W}, 1, 0},
        {"right arrow", {KeyCode::RightArrow}, 0, 1},
        {"D", {KeyCode::D}, 0, 1},
        {"A", {KeyCode::A}, 0, -1},
        {"left arrow and D cancel", {KeyCode::LeftArrow, KeyCode::D}, 0, 0},
        {"W and A together", {KeyCode::W, KeyCode::A}, 1, -1},
    };
    for (const AxisCase& c : cases) {
        // Clears the keys held by the previous row; otherwise W from one case would cancel S in
        // the next.
        Input::Reset();
        for (KeyCode k : c.held) ScriptedInput::KeyDown(k);
        Frame();
        Frame();  // held, not only pressed
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
    }
    EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
}

TEST_F(InputAxes, NamedButtons) {
    ScriptedInput::KeyDown(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    // Release and press land in the same frame, showing that one button's up edge and another's
    // down edge do not disturb each other.
    ScriptedInput::KeyUp(KeyCode::Space);
    ScriptedInput::KeyDown(KeyCode::LeftControl);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_FALSE(Input::GetButton("NoSuchButton"));
    EXPECT_FALSE(Input::GetButtonDown("NoSuchButton"));
}

}  // namespace
}  // namespace sw::test
