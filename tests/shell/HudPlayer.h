#pragma once
// A player at the stage's interface: presses its buttons with the real pointer (or a finger),
// picks materials from the tool panel, draws beams by dragging between grid points, tests the
// bridge with Play and the start control, and waits for what shows on screen.

#include <gtest/gtest.h>

#include <string>

#include "Harness.h"
#include "HudChecks.h"
#include "content/StageData.h"
#include "engine/render/Camera.h"
#include "presentation/MoveSlowly.h"
#include "shell/ToolPanel.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"

namespace sw::test {

class HudPlayer {
  public:
    explicit HudPlayer(Harness& h) : h_(h) {}

    void Frame() { h_.Frames(1); }
    template <class Pred>
    bool WaitFor(Pred done, float seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    BridgeSetup* Setup() const { return FindObjectOfType<BridgeSetup>(); }
    int Beams() const {
        BridgeSetup* s = Setup();
        return s && s->bridgeBeams
                   ? static_cast<int>(s->bridgeBeams->GetComponentsInChildren<BridgeBeam>(true).size())
                   : 0;
    }

    // Presses the button of that name on screen; false when none is on screen.
    bool Press(const std::string& name) {
        GameObject* b = FindAny(name);
        if (!b || !OnScreen(b)) {
            ADD_FAILURE() << name << " is not on screen";
            return false;
        }
        PressButton(b, [this] { Frame(); });
        return true;
    }
    // The same with a finger.
    bool Touch(const std::string& name) {
        GameObject* b = FindAny(name);
        if (!b || !OnScreen(b)) {
            ADD_FAILURE() << name << " is not on screen";
            return false;
        }
        Rect r = ScreenRectOf(b);
        Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
        Input::FeedTouch(0, c, TouchPhase::Began);
        Frame();
        Input::FeedTouch(0, c, TouchPhase::Ended);
        Frame();
        Frame();
        return true;
    }

    // The tool panel at rest (its slide over).
    bool ToolsAtRest() {
        auto* slide = FindObjectOfType<MoveSlowly>(true);
        return WaitFor([&] { return slide && !slide->Enabled(); }, 3) &&
               (Frame(), slide && !slide->Enabled());
    }
    void Choose(const std::string& material) {
        auto* tools = FindObjectOfType<ToolPanel>();
        ASSERT_NE(tools, nullptr);
        if (tools->Selected() == material) return;
        ASSERT_TRUE(Press("Materials"));
        ASSERT_TRUE(ToolsAtRest());
        ASSERT_TRUE(Press("Material_" + material));
        ASSERT_TRUE(ToolsAtRest());
        ASSERT_EQ(tools->Selected(), material);
    }
    void Draw(const StageBeam& b) {
        Choose(b.material);
        h_.Drag({b.from.x, b.from.y, 0}, {b.to.x, b.to.y, 0}, 3);
        Frame();
    }
    // The plan's beams, then its split points with the lock tool, then road selected again.
    void Build(const BridgePlan& plan) {
        for (const StageBeam& b : plan.beams) Draw(b);
        for (Vec2 n : plan.unlock) {
            Choose("lock");
            h_.Tap({n.x, n.y, 0});
        }
        Choose("road");
    }
    // Play, then the start control once it can be pressed.
    void TestBridge() {
        ASSERT_TRUE(Press("Play"));
        ASSERT_TRUE(WaitFor([&] { return Setup()->OnOff2; }, 5)) << "the run did not start";
        GameObject* run = FindAny("Run");
        ASSERT_TRUE(
            WaitFor([&] { return OnScreen(run) && run->GetComponent<Button>()->IsInteractable(); }, 5));
        ASSERT_TRUE(Press("Run"));
    }
    bool Shown(const std::string& name) {
        GameObject* go = FindAny(name);
        return go && go->ActiveInHierarchy();
    }

  private:
    Harness& h_;
};

}  // namespace sw::test
