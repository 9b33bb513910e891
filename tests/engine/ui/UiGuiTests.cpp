#include <functional>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/ui/GUI.h"

namespace sw::test {
namespace {

// A developer panel: one button and one toggle, counting what they report.
class Panel : public Component {
public:
    Rect buttonRect{20, 20, 100, 40};  // origin top left
    Rect toggleRect{20, 80, 120, 20};
    int clicks = 0;
    int passes = 0;
    bool toggled = false;
    std::function<void()> extra;

    void OnGUI() override {
        ++passes;
        GUI::Box({10, 10, 300, 120}, "Panel");
        GUI::Label({20, 64, 200, 16}, "Label");
        if (GUI::Button(buttonRect, "Go")) ++clicks;
        toggled = GUI::Toggle(toggleRect, toggled, "Slow");
        if (extra) extra();
    }
};

class UiGui : public UiFixture {
protected:
    UiGui() { panel = GameObject::Create("Panel")->AddComponent<Panel>(); }
    // A point given from the top left, as pointer input (origin bottom left).
    static Vec2 AtTopLeft(float x, float y) { return {x, 720 - y}; }
    Panel* panel = nullptr;
};

TEST_F(UiGui, ButtonIsTrueOncePerClick) {
    const Vec2 on = AtTopLeft(50, 40), off = AtTopLeft(600, 400);
    struct Case {
        const char* name;
        std::vector<std::function<void()>> frames;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"click in one frame", {[&] { ScriptedInput::ClickAt(on); }}, 1},
        {"held, then released on it", {[&] { ScriptedInput::PressAt(on); }, [] {}, [&] { ScriptedInput::ReleaseAt(on); }}, 1},
        {"released off it", {[&] { ScriptedInput::PressAt(on); }, [&] { ScriptedInput::ReleaseAt(off); }}, 0},
        {"pressed off it", {[&] { ScriptedInput::PressAt(off); }, [&] { ScriptedInput::ReleaseAt(on); }}, 0},
        {"hover only", {[&] { ScriptedInput::MoveTo(on); }}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->clicks = 0;
        for (const auto& feed : c.frames) {
            feed();
            FrameAndDraw();
            Draw();  // a second pass in the same frame reports nothing new
        }
        FrameAndDraw();
        EXPECT_EQ(panel->clicks, c.clicks);
    }
}

TEST_F(UiGui, ClickMarksThePointerConsumed) {
    // First frame: the panel was never drawn, so only the click itself marks it.
    ScriptedInput::ClickAt(AtTopLeft(50, 40));
    Frame();
    EXPECT_FALSE(ui->PointerConsumedThisFrame());
    Draw();
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_TRUE(ui->PointerConsumedThisFrame());
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    FrameAndDraw();
    EXPECT_FALSE(ui->PointerConsumedThisFrame());
    // Once drawn, a press on any of its boxes is known as the interface's from the frame's start.
    ScriptedInput::PressAt(AtTopLeft(250, 100));  // inside the box, on no control
    Frame();
    EXPECT_TRUE(ui->PointerConsumedThisFrame());
    Draw();
    ScriptedInput::ReleaseAt(AtTopLeft(250, 100));
    FrameAndDraw();
    // A press outside every box stays the scene's.
    ScriptedInput::ClickAt(AtTopLeft(600, 400));
    FrameAndDraw();
    EXPECT_FALSE(ui->PointerConsumedThisFrame());
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(UiGui, OverlayControlsSitAboveCanvases) {
    GameObject* canvas = MakeCanvas("C");
    int canvasClicks = 0;
    // A canvas button right under the overlay button (canvas y from the bottom).
    MakeButton(canvas, "Under", {0, 720 - 140, 400, 140}, &canvasClicks);
    FrameAndDraw();
    ScriptedInput::ClickAt(AtTopLeft(50, 40));
    FrameAndDraw();
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_EQ(canvasClicks, 0);
    ScriptedInput::ClickAt(AtTopLeft(350, 30));  // outside the overlay box, on the canvas button
    FrameAndDraw();
    EXPECT_EQ(canvasClicks, 1);
    EXPECT_EQ(panel->clicks, 1);
}

TEST_F(UiGui, ToggleFlipsOnClick) {
    FrameAndDraw();
    ScriptedInput::ClickAt(AtTopLeft(30, 90));
    FrameAndDraw();
    EXPECT_TRUE(panel->toggled);
    FrameAndDraw();
    EXPECT_TRUE(panel->toggled);
    ScriptedInput::ClickAt(AtTopLeft(30, 90));
    FrameAndDraw();
    EXPECT_FALSE(panel->toggled);
}

TEST_F(UiGui, OverlappingButtonsGiveThePressToTheFirst) {
    int second = 0;
    panel->extra = [&] {
        if (GUI::Button(panel->buttonRect, "Again")) ++second;
    };
    ScriptedInput::ClickAt(AtTopLeft(50, 40));
    FrameAndDraw();
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(UiGui, DisabledGuiIgnoresThePointer) {
    GUI::enabled = false;
    FrameAndDraw();
    ScriptedInput::ClickAt(AtTopLeft(50, 40));
    FrameAndDraw();
    EXPECT_EQ(panel->clicks, 0);
    EXPECT_FALSE(GUI::ConsumedPointerThisFrame());
    GUI::enabled = true;
    ScriptedInput::ClickAt(AtTopLeft(50, 40));
    FrameAndDraw();
    EXPECT_EQ(panel->clicks, 1);
}

TEST_F(UiGui, DrawsBoxesLabelsAndButtons) {
    FrameAndDraw();
    std::vector<Quad2D> plain = PlainQuads();
    // Box, button, toggle frame, toggle mark only when on: three while off.
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[0].pixels, Rect(10, 10, 300, 120));
    EXPECT_EQ(plain[1].pixels, panel->buttonRect);
    int glyphs = 0;
    for (const Quad2D& q : Draw2D::Queue())
        if (q.texture != 0) ++glyphs;
    EXPECT_EQ(glyphs, 5 + 5 + 2 + 4);  // "Panel", "Label", "Go", "Slow"
    // The box is drawn first, its text over it.
    EXPECT_EQ(Draw2D::Queue()[0].texture, 0u);
}

TEST_F(UiGui, OnGuiRunsOncePerPassForLiveComponentsOnly) {
    Panel* disabled = GameObject::Create("Disabled")->AddComponent<Panel>();
    disabled->SetEnabled(false);
    Panel* inactive = GameObject::Create("Inactive")->AddComponent<Panel>();
    inactive->gameObject->SetActive(false);
    Frame();
    EXPECT_EQ(panel->passes, 0);  // no drawing, no pass
    Draw();
    Draw();
    EXPECT_EQ(panel->passes, 2);
    EXPECT_EQ(disabled->passes, 0);
    EXPECT_EQ(inactive->passes, 0);
}

}  // namespace
}  // namespace sw::test
