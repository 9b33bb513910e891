/*
 * Feeds key presses to a small stage and checks what the editor does with them: choosing a
 * material, undoing the last beam and switching the colouring.
 */
#include <gtest/gtest.h>

#include "StageKit.h"
#include "engine/input/Input.h"
#include "stage/EditorKeys.h"
#include "stage/Operations.h"

using namespace sw;

namespace {

// The key is held for one frame and released for another, so that the next tap counts as a new
// press. Ctrl goes down before the key and is still held during the frame that sees it.
void Tap(test::StageHarness& h, KeyCode k, bool ctrl = false) {
    if (ctrl) Input::FeedKey(KeyCode::LeftControl, true);
    Input::FeedKey(k, true);
    h.Frames(1);
    Input::FeedKey(k, false);
    if (ctrl) Input::FeedKey(KeyCode::LeftControl, false);
    h.Frames(1);
}

TEST(EditorKeys, NumberKeysSelectOfferedMaterials) {
    StageData d = test::SmallStage();
    d.Beam2Map = true;
    d.CableMap = false;  // cables and rams are not offered
    test::StageHarness h(d);
    BridgeSetup* s = h.setup();
    struct Case {
        KeyCode key;
        bool BridgeSetup::*flag;
    };
    // Road comes last on purpose: the refused cable key below must leave it selected.
    for (Case c : {Case{KeyCode::Alpha2, &BridgeSetup::Steel1}, Case{KeyCode::Alpha3, &BridgeSetup::Steel2},
                   Case{KeyCode::L, &BridgeSetup::Unlock}, Case{KeyCode::Alpha1, &BridgeSetup::Road}}) {
        Tap(h, c.key);
        EXPECT_TRUE(s->*c.flag) << static_cast<int>(c.key);
    }
    Tap(h, KeyCode::Alpha4);  // no cables on this stage
    EXPECT_TRUE(s->Road);
    EXPECT_FALSE(s->Cable);
}

TEST(EditorKeys, CtrlZTakesBackTheLastBeamAndCToggleColouring) {
    test::StageHarness h(test::SmallStage());
    h.DrawBeam("steel1", {0, 0}, {1, 0});
    h.DrawBeam("steel1", {0, 1}, {1, 1});
    ASSERT_EQ(h.BeamCount(), 2);
    Tap(h, KeyCode::Z, true);
    EXPECT_EQ(h.BeamCount(), 1);
    // What remains is the price of one 1-unit beam, so the undo gave back the other's cost.
    EXPECT_NEAR(h.setup()->FinalCost, 100, 1e-3);
    bool before = h.setup()->Color;
    Tap(h, KeyCode::C);
    EXPECT_NE(h.setup()->Color, before);
}

}  // namespace
