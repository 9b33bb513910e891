// The pointer on the world: colliders under the pointer get the mouse notices unless an
// interface widget takes the pointer first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColliderPointer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace sw;

namespace {

// Writes down the mouse notices in the order they arrive. OnMouseOver can repeat frame after
// frame, so it is counted apart and does not clutter the list.
struct MouseLog : Component {
    std::vector<std::string> seen;
    void OnMouseEnter() override { seen.push_back("enter"); }
    void OnMouseExit() override { seen.push_back("exit"); }
    void OnMouseDown() override { seen.push_back("down"); }
    void OnMouseUp() override { seen.push_back("up"); }
    int overs = 0;
    void OnMouseOver() override { ++overs; }
};

class UiColliderPointer : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem<InputSystem>();
        engine.AddSystem<UiSystem>();
        engine.AddSystem<PhysicsSystem>();
        engine.AddSystem<ColliderPointerSystem>();
        // The null backend needs no window. The camera still turns world points into screen
        // points, which is all these tests ask of it.
        engine.AddSystem<RenderSystem>(Backend::Null);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        GameObject* box = GameObject::Create("Box");
        // A trigger on purpose: the tests then also show that the pointer finds colliders that do
        // not block anything.
        box->AddComponent<BoxCollider>()->isTrigger = true;
        log = box->AddComponent<MouseLog>();
        engine.Frame(0.02f);
    }
    // Gives the screen position of a world point and drops the depth. It needs the camera tagged
    // MainCamera, so it can be used only after SetUp has made it.
    Vec2 Screen(Vec3 world) {
        Vec3 s = Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Engine engine;
    MouseLog* log = nullptr;
};

TEST_F(UiColliderPointer, EnterOverDownUpExitInOrder) {
    Input::FeedMouseMove(Screen({0, 0, 0}));
    engine.Frame(0.02f);
    Input::FeedMouseButton(0, true);
    engine.Frame(0.02f);
    Input::FeedMouseMove(Screen({3, 0, 0}));  // released away from it: the press still ends there
    Input::FeedMouseButton(0, false);
    engine.Frame(0.02f);
    // The first frame gives enter and over, the second down and over, and the third exit and then
    // up. That makes two overs, since the pointer has left by the third frame.
    EXPECT_EQ(log->seen, (std::vector<std::string>{"enter", "down", "exit", "up"}));
    EXPECT_EQ(log->overs, 2);
}

TEST_F(UiColliderPointer, AWidgetOverTheColliderTakesThePointer) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject* button = GameObject::Create("Button", &canvas->transform);
    // The button fills its whole canvas, so it lies under the pointer wherever the box is on the
    // screen.
    button->AddComponent<RectTransform>()->StretchToParent();
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    Input::FeedMouseMove(Screen({0, 0, 0}));
    // Moved and pressed before the same frame, so the box gets no earlier frame in which it could
    // see the pointer.
    Input::FeedMouseButton(0, true);
    engine.Frame(0.02f);
    Input::FeedMouseButton(0, false);
    engine.Frame(0.02f);
    EXPECT_TRUE(log->seen.empty());
    EXPECT_EQ(log->overs, 0);
}

}  // namespace
