#pragma once
// A real stage file loaded into the harness, with short-hands for its camera rig and for the
// player's pointer, wheel and touches at world points or screen pixels.

#include <gtest/gtest.h>

#include <string>

#include "StageKit.h"
#include "camera/CameraFlight.h"
#include "camera/CameraFraming.h"
#include "camera/Lerper2.h"
#include "camera/PerspectivePan.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "presentation/AnimControl.h"

namespace sw::test {

// The window's size for one test, put back afterwards.
struct ScreenSize {
    int w0 = Screen::width, h0 = Screen::height;
    ScreenSize(int w, int h) {
        Screen::width = w;
        Screen::height = h;
    }
    ~ScreenSize() {
        Screen::width = w0;
        Screen::height = h0;
    }
};

inline StageData StageFile(const std::string& code) {
    std::string error;
    auto d = LoadStage(code, error);
    EXPECT_TRUE(d) << error;
    return d ? *d : StageData{};
}

class CameraStage : public StageHarness {
  public:
    explicit CameraStage(const StageData& d) : StageHarness(d) {}
    explicit CameraStage(const std::string& code = "1A") : StageHarness(StageFile(code)) {}

    GameObject* Rig() const { return GameObject::Find("CameraManager"); }
    GameObject* Cam() const { return Rig()->transform.GetChild(0)->gameObject; }
    Vec3 CamAt() const { return Cam()->transform.Position(); }
    Lerper2* Flight() const { return Cam()->GetComponent<Lerper2>(); }
    PerspectivePan* Pan() const { return Cam()->GetComponent<PerspectivePan>(); }
    CameraFraming* Framing() const { return Rig()->GetComponent<CameraFraming>(); }
    AnimControl* Anim() const { return GameObject::Find("AnimPlay")->GetComponent<AnimControl>(); }
    GameObject* TestView() const { return Flight()->target1; }
    GameObject* BuildView() const { return Flight()->target2; }
    GameObject* FinishPanel() const {
        return GameObject::Find("D_CanvasDisp")->transform.GetChild(3)->gameObject;
    }

    // The world point of the bridge plane under a screen pixel.
    Vec3 Under(Vec2 pixel) const { return Pan()->WorldAt(pixel, 0); }
    Vec2 Pixel(Vec3 world) const { return ScreenOf(world); }

    // Steps frames until `done` holds (true) or `limit` frames have passed (false).
    template <class F>
    bool FramesUntil(F done, int limit = 500) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // The Play control, then frames until the flight has landed at the test view.
    void FlyToTestView() {
        StartTestRun();
        ASSERT_TRUE(FramesUntil([&] { return !Flight()->Enabled() && Pan()->Enabled(); }))
            << "the flight lands";
    }
    // A drag by one mouse button between screen pixels, a frame per step.
    void ButtonDrag(int button, Vec2 from, Vec2 to, int steps = 4) {
        ScriptedInput::ButtonDownAt(button, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            ScriptedInput::MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        ScriptedInput::ButtonUpAt(button, to);
        Frames(1);
    }
    void Wheel(Vec2 at, float notches, int times = 1) {
        for (int i = 0; i < times; ++i) {
            ScriptedInput::MoveTo(at);
            ScriptedInput::Scroll(notches);
            Frames(1);
        }
    }
};

}  // namespace sw::test
