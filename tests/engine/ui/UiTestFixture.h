#pragma once
// An engine with input and the interface on the null drawing path: build canvases and widgets,
// feed the pointer, run a frame, then run the overlay passes the way the render system does and
// read the queued quads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace sw::test {

// Notes every pointer notice its object gets, as "name:kind".
class PointerRecorder : public Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    PointerEvent last;

    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerEnter(const PointerEvent& e) override { Note("enter", e); }
    void OnPointerExit(const PointerEvent& e) override { Note("exit", e); }

private:
    void Note(const char* kind, const PointerEvent& e) {
        last = e;
        if (log) log->push_back(name + ":" + kind);
    }
};

class UiFixture : public ::testing::Test {
public:
    UiFixture() {
        Screen::width = 1280;
        Screen::height = 720;
        engine.AddSystem<InputSystem>();
        ui = engine.AddSystem<UiSystem>();
    }
    ~UiFixture() override {
        Screen::width = 1280;
        Screen::height = 720;
    }

protected:
    void Frame() { engine.Frame(0.02f); }
    // What the render system does when it draws a frame's overlay.
    void Draw() {
        Draw2D::ClearQueue();
        Draw2D::RunOverlayPasses();
    }
    void FrameAndDraw() {
        Frame();
        Draw();
    }

public:
    static GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    // A child laid out from the parent's bottom-left corner: `r` in canvas units.
    static GameObject* MakeWidget(GameObject* parent, const std::string& name, Rect r) {
        GameObject* go = GameObject::Create(name, &parent->transform);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return go;
    }
    static Button* MakeButton(GameObject* parent, const std::string& name, Rect r, int* clicks = nullptr) {
        GameObject* go = MakeWidget(parent, name, r);
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // Quads of one plain-coloured (untextured) kind, in drawing order.
    static std::vector<Quad2D> PlainQuads() {
        std::vector<Quad2D> out;
        for (const Quad2D& q : Draw2D::Queue())
            if (q.texture == 0) out.push_back(q);
        return out;
    }

protected:
    Engine engine;
    UiSystem* ui = nullptr;
};

}  // namespace sw::test
