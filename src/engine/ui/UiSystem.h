#pragma once
// Runs the interface: at the start of every frame it routes the pointer to the widgets under it
// (hover enter/exit, press, drag, release, click), and it adds two overlay passes that draw the
// canvases and then run every live component's OnGUI() over them.
//
// Add it after InputSystem, so that it reads the input latched for the same frame:
//     engine.AddSystem<InputSystem>();
//     engine.AddSystem<UiSystem>();
//     ... then the render system, which runs the overlay passes when it draws.
//
// Routing: the topmost graphic under the pointer that catches it (canvases by sortingOrder,
// later siblings on top; raycastTarget graphics outside non-interactable or non-blocking groups)
// gets it. A press goes up from that object to the first object with a click or drag handler
// (a Button, Slider, Toggle ...), and every component on the way gets OnPointerDown; the
// release goes to the same components, and a click follows if the release lands on the same
// handler object. Enter and exit go to every object on the hovered object's parent chain.
// Only a press no widget takes reaches the scene: the game asks PointerConsumedThisFrame() (or
// EventSystem::IsPointerOverGameObject()) before acting on it.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvent.h"

namespace sw {

class UiSystem : public EngineSystem {
public:
    static constexpr int kCanvasPassOrder = 100;
    static constexpr int kGuiPassOrder = 200;

    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The current engine's interface system, or null.
    static UiSystem* Current();

    void OnFrameBegin() override;
    // Off, the pointer reaches no widget (a headless session with no pointer left).
    bool routePointer = true;

    // This frame's press or release went to the interface (a widget or an overlay control), or
    // the pointer is held on a press that began on a widget.
    bool PointerConsumedThisFrame() const;
    // The pointer is over a widget that catches it or over an overlay box or control.
    bool PointerOverUi() const;
    GameObject* HoveredObject() const;
    // The object that took the press being held (a button, slider ...), or null.
    GameObject* PressedObject() const;

    // The overlay passes (the render system runs them; tests may call them directly).
    void DrawCanvases();
    void RunGui();

private:
    void UpdateHover(GameObject* hit, Vec2 p);
    void Press(GameObject* hit, Vec2 p);
    void Release(Vec2 p, GameObject* hitAtRelease);
    void Drag(Vec2 p);

    int canvasPass_ = 0;
    int guiPass_ = 0;
    bool warnedOrder_ = false;
    int consumedFrame_ = -1;
    int overUiFrame_ = -1;
    std::vector<Ref<GameObject>> hoverChain_;  // hovered object first, then its parents
    std::vector<Ref<GameObject>> pressChain_;  // objects that got the press
    Ref<GameObject> pressTarget_;              // the handler object, or null
    Ref<GameObject> pressObject_;              // what PointerEvent::pointerPress names
    bool pressActive_ = false;
};

}  // namespace sw
