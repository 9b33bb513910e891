/*
 * Checks which widget a pointer event reaches, what a button makes of it, and whether the
 * interface claims the pointer for that frame. Tests feed scripted input and then call Frame,
 * which routes the queued events through the hit widget and its parents; counters and recorders
 * show who was told. Input must be fed before the frame that is meant to see it. The closing tests
 * build their own engine, because they check the order in which systems are added and what is left
 * once an engine is gone.
 */
#include <functional>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/ui/Text.h"

namespace sw::test {
namespace {

using UiRouting = UiFixture;

// One arrangement of two overlapping widgets and the clicks each should get. The loop owns both
// the counters and the returned canvases, so a build must return every canvas it makes or the next
// case would inherit it.
struct TopmostCase {
    const char* name;
    // Builds two overlapping buttons (counters `below`, `above`) and returns their canvases.
    std::function<std::vector<GameObject*>(int* below, int* above)> build;
    int belowClicks, aboveClicks;
};

// Each case gets a fresh scene and a single click at (150, 150), which lies inside r, spanning 100
// to 300 across and 100 to 200 up. Covers sibling order, sorting order and the settings that take
// a widget out of the hit test.
TEST_F(UiRouting, TopmostWidgetGetsThePress) {
    const Rect r{100, 100, 200, 100};
    const Vec2 at{150, 150};
    const std::vector<TopmostCase> cases = {
        {"later sibling is on top",
         [&](int* below, int* above) {
             GameObject* c = MakeCanvas("C");
             MakeButton(c, "Below", r, below);
             MakeButton(c, "Above", r, above);
             return std::vector<GameObject*>{c};
         },
         0, 1},
        {"higher sorting order wins over creation order",
         [&](int* below, int* above) {
             // The higher canvas is made first on purpose: if creation order decided, Bottom would
             // win.
             GameObject* top = MakeCanvas("Top", 3);
             MakeButton(top, "Above", r, above);
             GameObject* bottom = MakeCanvas("Bottom", 1);
             MakeButton(bottom, "Below", r, below);
             return std::vector<GameObject*>{top, bottom};
         },
         0, 1},
        {"a graphic that is no raycast target lets the press through",
         [&](int* below, int* above) {
             GameObject* c = MakeCanvas("C");
             MakeButton(c, "Below", r, below);
             MakeButton(c, "Above", r, above)->GetComponent<Image>()->raycastTarget = false;
             return std::vector<GameObject*>{c};
         },
         1, 0},
        {"a non-interactable group lets the press through",
         [&](int* below, int* above) {
             GameObject* c = MakeCanvas("C");
             MakeButton(c, "Below", r, below);
             // The group fills the 1280x720 canvas from its corner, so r means the same place
             // inside it as outside.
             GameObject* group = MakeWidget(c, "Group", {0, 0, 1280, 720});
             group->AddComponent<CanvasGroup>()->interactable = false;
             MakeButton(group, "Above", r, above);
             return std::vector<GameObject*>{c};
         },
         1, 0},
        {"a group that does not block raycasts lets the press through",
         [&](int* below, int* above) {
             GameObject* c = MakeCanvas("C");
             MakeButton(c, "Below", r, below);
             GameObject* group = MakeWidget(c, "Group", {0, 0, 1280, 720});
             group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             MakeButton(group, "Above", r, above);
             return std::vector<GameObject*>{c};
         },
         1, 0},
        {"an image on top swallows the press",
         [&](int* below, int* above) {
             GameObject* c = MakeCanvas("C");
             MakeButton(c, "Below", r, below);
             // The cover has no click handler, yet its image is enough to stop the press, so both
             // counters stay at 0.
             MakeWidget(c, "Cover", r)->AddComponent<Image>();
             (void)above;
             return std::vector<GameObject*>{c};
         },
         0, 0},
        {"a disabled canvas catches nothing",
         [&](int* below, int* above) {
             GameObject* top = MakeCanvas("Top", 3);
             MakeButton(top, "Above", r, above);
             // Top would win by sorting order, so a click on Below shows that the disabled canvas
             // is skipped altogether.
             top->GetComponent<Canvas>()->SetEnabled(false);
             GameObject* bottom = MakeCanvas("Bottom", 1);
             MakeButton(bottom, "Below", r, below);
             return std::vector<GameObject*>{top, bottom};
         },
         1, 0},
    };
    for (const TopmostCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The buttons' listeners write through these addresses, so the canvases are destroyed
        // before the counters go out of scope.
        int below = 0, above = 0;
        std::vector<GameObject*> roots = c.build(&below, &above);
        ScriptedInput::ClickAt(at);
        Frame();
        EXPECT_EQ(below, c.belowClicks);
        EXPECT_EQ(above, c.aboveClicks);
        // Holds for the covered case too: a press can be consumed without any button being
        // clicked.
        EXPECT_TRUE(ui->PointerConsumedThisFrame());
        for (GameObject* g : roots) engine.DestroyImmediate(g);
        // Runs one frame without new input, so the click is over before the next case builds its
        // scene.
        Frame();
    }
}

// A click needs the press to start on the button and the release to land on it; where the pointer
// went in between does not matter. When both events fall in one frame each is judged at its own
// position, so a press at on and a release at off give no click.
TEST_F(UiRouting, ButtonClickNeedsPressAndReleaseOnIt) {
    struct Case {
        const char* name;
        std::vector<std::function<void()>> frames;  // events fed before each frame
        bool interactable;
        int clicks;
    };
    const Vec2 on{150, 150}, off{600, 600};
    const std::vector<Case> cases = {
        {"press and release in one frame", {[&] { ScriptedInput::ClickAt(on); }}, true, 1},
        {"held over frames", {[&] { ScriptedInput::PressAt(on); }, [] {}, [] {}, [&] { ScriptedInput::ReleaseAt(on); }},
         true, 1},
        {"dragged off and released elsewhere",
         {[&] { ScriptedInput::PressAt(on); }, [&] { ScriptedInput::MoveTo(off); }, [&] { ScriptedInput::ReleaseAt(off); }},
         true, 0},
        {"dragged off and back before release",
         {[&] { ScriptedInput::PressAt(on); }, [&] { ScriptedInput::MoveTo(off); }, [&] { ScriptedInput::ReleaseAt(on); }},
         true, 1},
        {"pressed elsewhere, released on it", {[&] { ScriptedInput::PressAt(off); }, [&] { ScriptedInput::ReleaseAt(on); }},
         true, 0},
        {"press and release at different places in one frame",
         {[&] { ScriptedInput::PressAt(on); ScriptedInput::ReleaseAt(off); }}, true, 0},
        {"not interactable", {[&] { ScriptedInput::ClickAt(on); }}, false, 0},
    };
    GameObject* canvas = MakeCanvas("C");
    int clicks = 0;
    // All cases share this button, so each has to leave no press behind for the next.
    Button* b = MakeButton(canvas, "B", {100, 100, 200, 100}, &clicks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        b->interactable = c.interactable;
        for (const auto& feed : c.frames) {
            feed();
            Frame();
        }
        // Two idle frames give a late or repeated click the chance to show up in the count.
        Frame();
        Frame();
        EXPECT_EQ(clicks, c.clicks);
        // A press still held here would pair with the next case's release and count a click that
        // never happened.
        EXPECT_EQ(EventSystem::PressedObject(), nullptr);
    }
}

TEST_F(UiRouting, ButtonOnAnInactiveObjectOrDisabledIsNotClicked) {
    GameObject* canvas = MakeCanvas("C");
    int clicks = 0;
    Button* b = MakeButton(canvas, "B", {100, 100, 200, 100}, &clicks);
    b->SetEnabled(false);  // the image still catches the press, the button does nothing
    ScriptedInput::ClickAt({150, 150});
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ui->PointerConsumedThisFrame());
    b->SetEnabled(true);
    // Unlike a disabled button, an inactive object takes its image out of the hit test as well, so
    // the press is left unconsumed. The button is enabled again first, so inactivity is the only
    // cause.
    b->gameObject->SetActive(false);
    ScriptedInput::ClickAt({150, 150});
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ui->PointerConsumedThisFrame());
}

TEST_F(UiRouting, InvokeFromCodeRunsListenersInOrder) {
    GameObject* canvas = MakeCanvas("C");
    Button* b = MakeButton(canvas, "B", {0, 0, 10, 10});
    std::vector<int> order;
    b->onClick.AddListener([&] { order.push_back(1); });
    b->onClick.AddListener([&] { order.push_back(2); });
    b->onClick.AddListener(nullptr);  // ignored
    // Two, not three: the null listener is not stored, and a button made without a counter starts
    // with none.
    EXPECT_EQ(b->onClick.ListenerCount(), 2);
    b->onClick.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    b->onClick.RemoveAllListeners();
    b->onClick.Invoke();
    // The size is still 2 because the second Invoke found no listeners and added nothing.
    EXPECT_EQ(order.size(), 2u);
}

// The button tints its image by multiplying, channel by channel, with the colour of its current
// state. The image is not white, so a tint that replaced the colour instead would be caught.
TEST_F(UiRouting, TargetGraphicShowsTheButtonState) {
    GameObject* canvas = MakeCanvas("C");
    Button* b = MakeButton(canvas, "B", {100, 100, 200, 100});
    auto* img = b->GetComponent<Image>();
    img->color = {1, 0.5f, 0.5f, 1};
    auto drawn = [&] {
        Draw();
        std::vector<Quad2D> q = PlainQuads();
        // With nothing drawn this gives the clear colour, so the comparison fails instead of
        // reading an empty list.
        return q.empty() ? Color::Clear() : q[0].color;
    };
    const ColorBlock& c = b->colors;
    auto times = [](Color a, Color t) { return Color(a.r * t.r, a.g * t.g, a.b * t.b, a.a * t.a); };

    Frame();
    EXPECT_EQ(drawn(), times(img->color, c.normalColor));
    ScriptedInput::MoveTo({150, 150});
    Frame();
    EXPECT_EQ(drawn(), times(img->color, c.highlightedColor));
    ScriptedInput::PressAt({150, 150});
    Frame();
    EXPECT_EQ(drawn(), times(img->color, c.pressedColor));
    ScriptedInput::ReleaseAt({150, 150});
    Frame();
    // The pointer still rests on the button after the release, so it returns to highlighted, not
    // to normal.
    EXPECT_EQ(drawn(), times(img->color, c.highlightedColor));

    // No Frame runs from here on, so the disabled look has to be worked out while drawing.
    b->interactable = false;
    Color dim = drawn();
    EXPECT_EQ(dim, times(img->color, c.disabledColor));
    EXPECT_LT(dim.a, 0.6f);
    b->interactable = true;
    // A non-interactable group above dims it too.
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    // The button's own flag is true again, so this answer can only come from the group on the
    // canvas.
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_EQ(drawn(), times(img->color, c.disabledColor));
}

// The label covers its button and is hit first, so the events start there and climb through the
// parents. Recorders on label, button and canvas share one log, which makes the order across
// objects visible.
TEST_F(UiRouting, PressBubblesFromALabelToItsButton) {
    GameObject* canvas = MakeCanvas("C");
    int clicks = 0;
    Button* b = MakeButton(canvas, "B", {100, 100, 200, 100}, &clicks);
    std::vector<std::string> log;
    auto* onButton = b->gameObject->AddComponent<PointerRecorder>();
    onButton->log = &log;
    onButton->name = "button";
    auto* onCanvas = canvas->AddComponent<PointerRecorder>();
    onCanvas->log = &log;
    onCanvas->name = "canvas";
    // Child rects count from the parent's corner, so this one covers the whole button.
    GameObject* labelGo = MakeWidget(b->gameObject, "Label", {0, 0, 200, 100});
    labelGo->AddComponent<Text>()->text = "OK";
    auto* onLabel = labelGo->AddComponent<PointerRecorder>();
    onLabel->log = &log;
    onLabel->name = "label";

    ScriptedInput::PressAt({150, 150});
    Frame();
    // Enter goes to the whole chain; the press stops at the button (it handles clicks).
    EXPECT_EQ(log, (std::vector<std::string>{"label:enter", "button:enter", "canvas:enter", "label:down", "button:down"}));
    // The label was told of the press first, yet its event names the button, the object that will
    // take the click.
    EXPECT_EQ(onLabel->last.pointerPress, b->gameObject);
    EXPECT_EQ(onLabel->last.position, Vec2(150, 150));
    EXPECT_EQ(onLabel->last.button, 0);
    EXPECT_EQ(EventSystem::PressedObject(), b->gameObject);
    log.clear();
    ScriptedInput::ReleaseAt({150, 150});
    Frame();
    // The release takes the same path as the press, so the canvas hears of neither.
    EXPECT_EQ(log, (std::vector<std::string>{"label:up", "button:up"}));
    EXPECT_EQ(clicks, 1);
}

// Only objects that join or leave the chain under the pointer are told. Moving from the child to
// bare panel sends child:exit alone, because the panel was already hovered through its child.
TEST_F(UiRouting, EnterAndExitFollowTheHoveredChain) {
    GameObject* canvas = MakeCanvas("C");
    GameObject* panel = MakeWidget(canvas, "Panel", {0, 0, 400, 400});
    panel->AddComponent<Image>();
    GameObject* child = MakeWidget(panel, "Child", {0, 0, 100, 100});
    child->AddComponent<Image>();
    std::vector<std::string> log;
    for (auto [go, name] : {std::pair{panel, "panel"}, std::pair{child, "child"}}) {
        auto* r = go->AddComponent<PointerRecorder>();
        r->log = &log;
        r->name = name;
    }
    ScriptedInput::MoveTo({50, 50});
    Frame();
    // Entering runs from the innermost object outwards.
    EXPECT_EQ(log, (std::vector<std::string>{"child:enter", "panel:enter"}));
    EXPECT_EQ(EventSystem::HoveredObject(), child);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    log.clear();
    ScriptedInput::MoveTo({300, 300});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"child:exit"}));
    log.clear();
    Frame();  // no motion, no notices
    EXPECT_TRUE(log.empty());
    ScriptedInput::MoveTo({900, 300});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"panel:exit"}));
    EXPECT_EQ(EventSystem::HoveredObject(), nullptr);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(UiRouting, OnlyPressesOnWidgetsAreConsumed) {
    GameObject* canvas = MakeCanvas("C");
    MakeButton(canvas, "B", {100, 100, 200, 100});
    ScriptedInput::ClickAt({700, 500});  // empty part of the canvas
    Frame();
    EXPECT_FALSE(ui->PointerConsumedThisFrame());
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    ScriptedInput::ClickAt({150, 150});
    Frame();
    EXPECT_TRUE(ui->PointerConsumedThisFrame());
    EXPECT_TRUE(EventSystem::PointerOverUi());
    // The click above was pressed and released in one frame, so nothing is held and moving off the
    // button frees the pointer.
    ScriptedInput::MoveTo({700, 500});
    Frame();
    EXPECT_FALSE(ui->PointerConsumedThisFrame());
    // A press held after starting on a widget stays the interface's while dragged over the scene.
    ScriptedInput::PressAt({150, 150});
    Frame();
    ScriptedInput::MoveTo({700, 500});
    Frame();
    // The pointer is over empty canvas, so it is the press begun on the button that keeps it
    // consumed.
    EXPECT_TRUE(ui->PointerConsumedThisFrame());
    ScriptedInput::ReleaseAt({700, 500});
    Frame();
    EXPECT_TRUE(ui->PointerConsumedThisFrame());  // the release ends the interface's press
    Frame();
    EXPECT_FALSE(ui->PointerConsumedThisFrame());
}

// A touch goes through the same press and release rules as the mouse. The finger drifts 2 pixels
// before lifting, and as it is still on the button the tap counts.
TEST_F(UiRouting, ATouchTapClicksAButton) {
    GameObject* canvas = MakeCanvas("C");
    int clicks = 0;
    MakeButton(canvas, "B", {100, 100, 200, 100}, &clicks);
    ScriptedInput::TouchBegin(0, {150, 150});
    Frame();
    ScriptedInput::TouchEnd(0, {152, 150});
    Frame();
    EXPECT_EQ(clicks, 1);
}

// A spans 0 to 300 and B 100 to 400 on both axes, so (150, 150) hits both and (50, 50) only A.
// (350, 50) is right of A and below B. No frame is run first: the query works on the widgets as
// they stand.
TEST_F(UiRouting, RaycastAllListsWidgetsTopmostFirst) {
    GameObject* canvas = MakeCanvas("C");
    Button* a = MakeButton(canvas, "A", {0, 0, 300, 300});
    Button* b = MakeButton(canvas, "B", {100, 100, 300, 300});
    std::vector<RaycastResult> hits = EventSystem::RaycastAll({150, 150});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, b->gameObject);
    EXPECT_EQ(hits[1].gameObject, a->gameObject);
    EXPECT_EQ(EventSystem::RaycastAll({50, 50}).size(), 1u);
    EXPECT_TRUE(EventSystem::RaycastAll({350, 50}).empty());
    // Right and top edges are outside.
    EXPECT_TRUE(EventSystem::RaycastAll({400, 200}).empty());
}

TEST(UiSystemOrder, WarnsWhenAddedBeforeInput) {
    // The log outlives single tests, so older messages have to go before counting.
    Log::Clear();
    Engine engine;
    engine.AddSystem<UiSystem>();
    engine.AddSystem<InputSystem>();
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    // Two frames but one message: the warning is not repeated each frame. The text must match the
    // logged wording, or the test for the right order would pass without checking anything.
    EXPECT_EQ(Log::Count("add InputSystem before UiSystem"), 1);
}

TEST(UiSystemOrder, NoWarningInTheRightOrder) {
    Log::Clear();
    Engine engine;
    engine.AddSystem<InputSystem>();
    engine.AddSystem<UiSystem>();
    engine.Frame(0.02f);
    EXPECT_EQ(Log::Count("add InputSystem before UiSystem"), 0);
}

TEST(UiSystemOrder, OverlayPassesLeaveWithTheSystem) {
    {
        Engine engine;
        engine.AddSystem<UiSystem>();
    }
    // Empties what earlier tests may have queued, so a quad found below could only come from a
    // pass that stayed registered.
    Draw2D::ClearQueue();
    Draw2D::RunOverlayPasses();  // would reach the destroyed system if its passes stayed
    EXPECT_TRUE(Draw2D::Queue().empty());
}

}  // namespace
}  // namespace sw::test
