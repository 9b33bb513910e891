// The interface drawn the way the game draws it: through the render system's frame.

#include "UiTestFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/GUI.h"

namespace sw::test {
namespace {

class CountingPanel : public Component {
public:
    int passes = 0;
    void OnGUI() override {
        ++passes;
        GUI::Box({0, 0, 50, 50}, "");
    }
};

TEST(UiRenderPath, CanvasesAndOverlayDrawOncePerRenderedFrame) {
    Screen::width = 1280;
    Screen::height = 720;
    Engine engine;
    engine.AddSystem<InputSystem>();
    engine.AddSystem<UiSystem>();
    auto* render = engine.AddSystem<RenderSystem>(Backend::Null);
    GameObject* canvas = UiFixture::MakeCanvas("C");
    UiFixture::MakeWidget(canvas, "Panel", {0, 0, 100, 100})->AddComponent<Image>()->color = {1, 0, 0, 1};
    auto* panel = GameObject::Create("Dev")->AddComponent<CountingPanel>();
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_EQ(panel->passes, 2);
    // This frame's queue: the canvas image first, the overlay box over it.
    ASSERT_EQ(Draw2D::Queue().size(), 2u);
    EXPECT_EQ(Draw2D::Queue()[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(Draw2D::Queue()[1].pixels, Rect(0, 0, 50, 50));
    EXPECT_EQ(render->Stats().overlayQuads, 2);
}

}  // namespace
}  // namespace sw::test
