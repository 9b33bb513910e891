// The building bar and what its buttons do, pressed with the real pointer.

#include <gtest/gtest.h>

#include "HudPlayer.h"
#include "Session.h"
#include "StageKit.h"
#include "camera/CameraFlight.h"
#include "camera/PerspectivePan.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"

namespace sw {
namespace {

using test::FindAny;
using test::OnScreen;

Vec2 Centre(GameObject* go) {
    Rect r = test::ScreenRectOf(go);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A press that starts on a building-panel button and is released over a grid point draws
// nothing, and the camera stays locked while the button is held.
TEST(BuildingBar, AHeldButtonBlocksDrawing) {
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    auto* pan = FindObjectOfType<PerspectivePan>();
    for (const char* button : {"Hint", "Materials", "Play"}) {
        SCOPED_TRACE(button);
        Input::FeedMouseMove(Centre(FindAny(button)));
        Input::FeedMouseButton(0, true);
        s.Frames(1);
        EXPECT_TRUE(p.Setup()->ButtonHold);
        EXPECT_TRUE(pan->zoomlocked);
        for (float t = 0.25f; t <= 1; t += 0.25f) {
            Vec2 a = Centre(FindAny(button)), b = s.ScreenOf({-2, 1, 0});
            Input::FeedMouseMove(a + (b - a) * t);
            s.Frames(1);
        }
        Input::FeedMouseButton(0, false);
        s.Frames(3);
        EXPECT_EQ(p.Beams(), 0);
        EXPECT_FALSE(p.Setup()->ButtonHold);
        EXPECT_FALSE(pan->zoomlocked);
        EXPECT_FALSE(p.Setup()->OnOff2);
    }
    // The same press from the grid point draws a beam.
    s.Drag({-2, 1, 0}, {-1, 1, 0}, 3);
    EXPECT_EQ(p.Beams(), 1);
}

// The grid button goes through its three levels and back, saving each; the next stage opens
// at the saved level.
TEST(BuildingBar, GridButtonCyclesItsLevelsAndSavesThem) {
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    GameObject* lines = GameObject::Find("GridOverlay")->transform.Find("Lines")->gameObject;
    auto colour = [&] { return lines->GetComponent<MeshRenderer>()->material->GetColor("_MainColor"); };
    GameObject* bars = FindAny("GridBars");
    auto shown = [&](int i) { return bars->transform.GetChild(i)->gameObject->ActiveSelf(); };
    EXPECT_EQ(colour(), Color(0.55f, 0.55f, 0.55f, 1));
    const float saved[] = {1, 2, 0};
    const float grey[] = {0.7f, 1, 0.55f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(p.Press("Grid-Layout"));
        EXPECT_EQ(PlayerPrefs::GetFloat("Grid", -1), saved[i]);
        EXPECT_FLOAT_EQ(colour().r, grey[i]);
        EXPECT_EQ(shown(1), saved[i] >= 1);
        EXPECT_EQ(shown(2), saved[i] >= 2);
    }
    EXPECT_EQ(p.Beams(), 0) << "the presses drew nothing";
    // Only while building.
    EXPECT_TRUE(GameObject::Find("GridOverlay")->ActiveSelf());
    p.Press("Grid-Layout");
    p.Press("Grid-Layout");
    ASSERT_TRUE(s.Open("1B"));
    lines = GameObject::Find("GridOverlay")->transform.Find("Lines")->gameObject;
    EXPECT_EQ(colour(), Color::White()) << "the saved level 2 shows at once";
}

// The brightness button steps the shade over the building view through its three opacities.
TEST(BuildingBar, BrightnessButtonStepsTheShade) {
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    auto* shade = FindAny("4N_PanelBlack")->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(shade->alpha, 0.55f) << "a fresh installation starts at level 0";
    const float alpha[] = {0.65f, 0.7f, 0.55f};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(p.Press("Brightness"));
        EXPECT_FLOAT_EQ(shade->alpha, alpha[i]) << i;
        EXPECT_EQ(PlayerPrefs::GetFloat("Panel", -1), static_cast<float>((i + 1) % 3));
    }
}

// Pause holds the camera and drawing and hides the bar; Resume gives them back.
TEST(BuildingBar, PauseHoldsTheStageAndResumeGivesItBack) {
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    auto* pan = FindObjectOfType<PerspectivePan>();
    ASSERT_TRUE(p.Press("Pause"));
    EXPECT_TRUE(p.Shown("PausePanel"));
    EXPECT_TRUE(pan->zoomlocked);
    EXPECT_FALSE(OnScreen(FindAny("Bar")));
    EXPECT_FALSE(OnScreen(FindAny("Materials")));
    // A beam of the stage's bridge whose ends lie off the panel's buttons.
    auto offButtons = [&](Vec2 w) {
        Vec2 at = s.ScreenOf({w.x, w.y, 0});
        for (const test::HudRect& b : test::VisibleButtons())
            if (b.rect.Contains(at)) return false;
        return true;
    };
    StageBeam beam{};
    bool found = false;
    for (const StageBeam& b : test::HintOf("1A").beams)
        if (!found && offButtons(b.from) && offButtons(b.to)) {
            beam = b;
            found = true;
        }
    ASSERT_TRUE(found);
    // A press under the panel draws nothing.
    s.Drag({beam.from.x, beam.from.y, 0}, {beam.to.x, beam.to.y, 0}, 3);
    EXPECT_EQ(p.Beams(), 0);
    ASSERT_TRUE(p.Press("PauseResume"));
    EXPECT_FALSE(p.Shown("PausePanel"));
    EXPECT_FALSE(pan->zoomlocked);
    s.Frames(30);
    EXPECT_TRUE(OnScreen(FindAny("Materials")));
    p.Draw(beam);
    EXPECT_EQ(p.Beams(), 1);
}

// The desktop keys press the same actions.
TEST(BuildingBar, KeysPressTheButtons) {
    test::Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    auto key = [&](KeyCode k) {
        Input::FeedKey(k, true);
        s.Frames(1);
        Input::FeedKey(k, false);
        s.Frames(1);
    };
    key(KeyCode::Escape);
    EXPECT_TRUE(p.Shown("PausePanel"));
    key(KeyCode::Escape);
    EXPECT_FALSE(p.Shown("PausePanel"));
    key(KeyCode::G);
    EXPECT_EQ(PlayerPrefs::GetFloat("Grid", -1), 1);
    key(KeyCode::D);
    EXPECT_TRUE(p.Setup()->deleteMode);
    key(KeyCode::D);
    EXPECT_FALSE(p.Setup()->deleteMode);
    key(KeyCode::Return);
    EXPECT_TRUE(p.WaitFor([&] { return p.Setup()->OnOff2; }, 3)) << "Enter tests the bridge";
    s.Frames(70);
    key(KeyCode::Return);
    EXPECT_FALSE(p.Setup()->OnOff2) << "and goes back to building";
}

}  // namespace
}  // namespace sw
