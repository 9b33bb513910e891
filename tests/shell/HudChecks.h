#pragma once
// What a player sees of the stage interface, for the tests: the buttons on screen (shown, not
// faded out, taking presses), the interface's blocks, and the faults of a layout (outside the
// window, overlapping, text too small to read). Also a press on a button by the real pointer.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace sw::test {

struct HudRect {
    std::string name;
    Rect rect;  // screen pixels, origin bottom left
};

// The opacity the canvas groups above give an object, 0 when it or its canvas is off.
inline float ShownAlpha(const GameObject* go) {
    if (!go || !go->ActiveInHierarchy()) return 0;
    float a = 1;
    for (const Transform* t = &go->transform; t; t = t->Parent()) {
        for (CanvasGroup* g : t->gameObject->GetComponents<CanvasGroup>())
            if (g->Enabled()) {
                if (!g->blocksRaycasts || !g->interactable) return 0;
                a *= g->alpha;
            }
        if (auto* c = t->gameObject->GetComponent<Canvas>(); c && !c->Enabled()) return 0;
    }
    return a;
}

inline bool OnScreen(const GameObject* go) {
    return ShownAlpha(go) > 0.05f;
}

inline bool OnScreen(const GameObject* go);

// An interface object by name: the one on screen when there is one, else any.
inline GameObject* FindAny(const std::string& name) {
    GameObject* any = nullptr;
    for (RectTransform* rt : FindObjectsOfType<RectTransform>(true))
        if (rt->gameObject->name == name) {
            if (OnScreen(rt->gameObject)) return rt->gameObject;
            if (!any) any = rt->gameObject;
        }
    return any;
}

inline Rect ScreenRectOf(const GameObject* go) {
    auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->ScreenRect() : Rect{};
}

inline std::vector<HudRect> VisibleButtons() {
    std::vector<HudRect> out;
    // The strip's pan hint is no button, but nothing may lie over it either.
    if (GameObject* hint = FindAny("DragIcon"); hint && OnScreen(hint) && hint->transform.LocalScale().x > 0)
        out.push_back({"DragIcon", ScreenRectOf(hint)});
    // Nor over the finish panel's picture.
    if (GameObject* picture = FindAny("Picture"); picture && OnScreen(picture))
        out.push_back({"Picture", ScreenRectOf(picture)});
    for (Button* b : FindObjectsOfType<Button>())
        if (OnScreen(b->gameObject) && b->IsInteractable())
            out.push_back({b->gameObject->name, ScreenRectOf(b->gameObject)});
    return out;
}

inline bool Overlap(const Rect& a, const Rect& b) {
    const float e = 0.5f;  // touching edges are fine
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
           b.y + e < a.y + a.height;
}

inline bool Inside(const Rect& r, float w, float h) {
    const float e = 0.5f;
    return r.x >= -e && r.y >= -e && r.x + r.width <= w + e && r.y + r.height <= h + e;
}

// The blocks that must never overlap: the title, the building bar, the cost, the run's controls,
// the swing slider and the dialogs; the tool panel's buttons and Play are checked as buttons.
inline std::vector<HudRect> VisibleBlocks() {
    std::vector<HudRect> out;
    for (const char* name : {"TitleBlock", "Bar", "CostPanel", "InRunBar", "SlideMove"})
        if (GameObject* go = FindAny(name); go && OnScreen(go)) out.push_back({name, ScreenRectOf(go)});
    for (const char* name : {"FailedPanel", "PausePanel", "FinishPanel", "ConfirmClear", "StageList"})
        if (GameObject* go = FindAny(name); go && go->ActiveInHierarchy()) {
            // A dialog's own rectangle, scaled as drawn.
            Rect r = ScreenRectOf(go);
            out.push_back({name, r});
        }
    return out;
}

// Everything wrong with the layout on screen now, one line each.
inline std::vector<std::string> LayoutFaults() {
    std::vector<std::string> faults;
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    auto describe = [](const HudRect& r) {
        return r.name + " (" + std::to_string(static_cast<int>(r.rect.x)) + "," +
               std::to_string(static_cast<int>(r.rect.y)) + " " +
               std::to_string(static_cast<int>(r.rect.width)) + "x" +
               std::to_string(static_cast<int>(r.rect.height)) + ")";
    };
    std::vector<HudRect> blocks = VisibleBlocks(), buttons = VisibleButtons();
    bool dialogUp = false;
    for (const HudRect& b : blocks)
        if (b.name == "FailedPanel" || b.name == "PausePanel" || b.name == "FinishPanel" ||
            b.name == "ConfirmClear" || b.name == "StageList")
            dialogUp = true;
    for (const HudRect& b : blocks)
        if (!Inside(b.rect, w, h)) faults.push_back("outside the window: " + describe(b));
    for (const HudRect& b : buttons)
        if (!Inside(b.rect, w, h)) faults.push_back("button outside the window: " + describe(b));
    // Under a dialog the rest of the interface is covered on purpose: only the dialog counts.
    if (!dialogUp) {
        for (size_t i = 0; i < blocks.size(); ++i)
            for (size_t j = i + 1; j < blocks.size(); ++j)
                if (Overlap(blocks[i].rect, blocks[j].rect))
                    faults.push_back("overlap: " + describe(blocks[i]) + " and " + describe(blocks[j]));
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
            if (Overlap(buttons[i].rect, buttons[j].rect))
                faults.push_back("buttons overlap: " + describe(buttons[i]) + " and " + describe(buttons[j]));
    // Every label on screen is drawn at a readable size.
    for (Text* t : FindObjectsOfType<Text>()) {
        if (!OnScreen(t->gameObject) || t->text.empty() || !t->IsActiveAndEnabled()) continue;
        Canvas* c = Canvas::RootOf(t->gameObject);
        const float px = static_cast<float>(t->fontSize) * (c ? c->ScaleFactor() : 1);
        if (px < 9) faults.push_back("text too small (" + std::to_string(px) + " px): " + t->text);
    }
    return faults;
}

// The frame a label sits in: its button (or other widget), else the nearest rounded panel
// above it (a panel itself, or a dialog whose face is its child).
inline const GameObject* FrameOf(const GameObject* label) {
    auto sliced = [](const GameObject* go) {
        auto* img = go ? go->GetComponent<Image>() : nullptr;
        return img && img->type == Image::Type::Sliced && img->sprite;
    };
    for (const Transform* t = label->transform.Parent(); t; t = t->Parent()) {
        const GameObject* go = t->gameObject;
        if (go->GetComponent<Canvas>()) return nullptr;
        if (go->GetComponent<Selectable>() || sliced(go)) return go;
        if (const Transform* face = t->Find("Face"); face && sliced(face->gameObject)) return go;
    }
    return nullptr;
}

// Every label on screen whose text does not fit: glyphs outside its own rectangle, a word
// broken across lines, or glyphs closer than `margin` pixels to the edge of its frame.
inline std::vector<std::string> TextFaults(float margin = 3) {
    std::vector<std::string> faults;
    auto inside = [](const Rect& in, const Rect& r, float m) {
        return in.x >= r.x + m - 0.5f && in.y >= r.y + m - 0.5f &&
               in.x + in.width <= r.x + r.width - m + 0.5f && in.y + in.height <= r.y + r.height - m + 0.5f;
    };
    for (Text* t : FindObjectsOfType<Text>()) {
        if (!OnScreen(t->gameObject) || t->text.empty() || !t->IsActiveAndEnabled()) continue;
        const UiSpace space = RectTransform::SpaceOf(t->gameObject);
        const Rect box = ToDrawRect(space.ScreenRect());
        if (box.width <= 0 || box.height <= 0) continue;
        const Rect ink = t->InkRect(box, space.scale.y);
        if (ink.width <= 0) continue;
        const std::string what = "\"" + t->text + "\" (" + t->gameObject->name + ")";
        if (!inside(ink, box, -1)) faults.push_back("text outside its box: " + what);
        if (t->BreaksAWord(box, space.scale.y)) faults.push_back("a word broken across lines: " + what);
        // Nor under a button of its own canvas that it is not part of (another canvas over it
        // covers it on purpose).
        const Canvas* canvas = Canvas::RootOf(t->gameObject);
        for (Button* b : FindObjectsOfType<Button>()) {
            if (!OnScreen(b->gameObject) || !b->IsInteractable() || Canvas::RootOf(b->gameObject) != canvas)
                continue;
            bool own = false;
            for (const Transform* p = &t->gameObject->transform; p && !own; p = p->Parent())
                own = p->gameObject == b->gameObject;
            if (!own && Overlap(ToDrawRect(ScreenRectOf(b->gameObject)), ink))
                faults.push_back("text under the button " + b->gameObject->name + ": " + what);
        }
        if (const GameObject* frame = FrameOf(t->gameObject)) {
            const Rect f = ToDrawRect(ScreenRectOf(frame));
            if (!inside(ink, f, margin))
                faults.push_back("text touches its frame " + frame->name + ": " + what);
        }
    }
    return faults;
}

// A press and release of the real pointer on a button's centre, a frame each.
inline void PressButton(GameObject* button, const std::function<void()>& frame) {
    Rect r = ScreenRectOf(button);
    Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    Input::FeedMouseMove(c);
    frame();
    Input::FeedMouseButton(0, true);
    frame();
    Input::FeedMouseButton(0, false);
    frame();
}

}  // namespace sw::test
