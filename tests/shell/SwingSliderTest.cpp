// The camera's swing slider in a run, worked by a finger on the stage's own interface: the whole
// strip takes the finger (not only its thin track), the ends of the track are the ends of the
// swing, and the handle grows while it is held.

#include <gtest/gtest.h>

#include "HudPlayer.h"
#include "Session.h"
#include "camera/CameraMovement.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"

namespace sw {
namespace {

using test::HintOf;
using test::Session;

float Yaw() {
    float y = Camera::Main()->transform->LocalEulerAngles().y;
    return y > 180 ? y - 360 : y;
}

TEST(SwingSlider, AFingerAnywhereOnTheStripSwingsTheCamera) {
    Session s;
    ASSERT_TRUE(s.Open("1A"));
    test::HudPlayer p(s);
    p.Build(HintOf("1A"));
    ASSERT_NO_FATAL_FAILURE(p.TestBridge());
    GameObject* strip = test::FindAny("SlideMove");
    ASSERT_TRUE(p.WaitFor([&] { return test::OnScreen(strip); }, 5)) << "no swing slider in the run";
    p.Frame();
    auto* slider = strip->GetComponent<Slider>();
    auto* move = Camera::Main()->GetComponent<CameraMovement>();
    ASSERT_TRUE(move && move->Enabled());
    const float straight = Yaw();

    const Rect r = test::ScreenRectOf(strip);
    EXPECT_GE(r.height, 44) << "too thin for a finger at 1280 x 720";
    const Rect track = test::ScreenRectOf(test::FindAny("Handle Slide Area"));
    // Near the strip's top edge, well off the track's line, at the track's left end.
    const float y = r.y + r.height - 3;
    Input::FeedTouch(0, {track.x, y}, TouchPhase::Began);
    p.Frame();
    EXPECT_NEAR(slider->Value(), 0, 0.01f);
    EXPECT_NEAR(Yaw() - straight, -0.5f * move->Multiplier, 0.5f);
    EXPECT_GT(test::FindAny("Handle")->transform.LocalScale().x, 1) << "a held handle grows";
    // Dragged past the right end: the swing stops at the end of its range.
    for (float x : {track.x + track.width / 2, track.x + track.width + 40}) {
        Input::FeedTouch(0, {x, y}, TouchPhase::Moved);
        p.Frame();
    }
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_NEAR(Yaw() - straight, 0.5f * move->Multiplier, 0.5f);
    Input::FeedTouch(0, {track.x + track.width + 40, y}, TouchPhase::Ended);
    p.Frame();
    p.Frame();
    EXPECT_FLOAT_EQ(test::FindAny("Handle")->transform.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(slider->Value(), 1) << "letting go keeps the swing";
}

}  // namespace
}  // namespace sw
