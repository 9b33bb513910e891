/*
 * Turns the pointer's movement and button into calls on components. OnFrameBegin updates hover
 * first, then handles press, drag and release; the press fields carry the state from Press until
 * Release clears it. Objects are held between frames as Ref and tested before use, since game code
 * may destroy them. Drawing is separate, in the two overlay passes that the constructor registers:
 * one refreshes the widgets and draws the canvases, the other runs OnGUI.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"

namespace sw {

namespace {

Vec2 Pointer() {
    Vec3 m = Input::MousePosition();
    return {m.x, m.y};
}

GameObject* TopHit(const std::vector<UiElement>& elements, Vec2 p) {
    std::vector<RaycastResult> hits = UiTree::Raycast(elements, p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// The object and its parents up to its root canvas.
std::vector<GameObject*> Chain(GameObject* go) {
    // The hovered object comes first and the root canvas last; a null object gives an empty chain.
    std::vector<GameObject*> out;
    for (Transform* t = go ? &go->transform : nullptr; t; t = t->Parent()) {
        out.push_back(t->gameObject);
        if (auto* c = t->gameObject->GetComponent<Canvas>(); c && c->IsRoot()) break;
    }
    return out;
}

bool HandlesPress(GameObject* go) {
    // The handler interfaces are separate bases, so each component is cast to find them: Toggle
    // matches as a click handler, Slider as a drag handler. Whether the component is enabled is
    // not asked here, so a disabled one still ends the search although ForEachLive will not call
    // it.
    for (auto& c : go->Components())
        if (!c->IsDestroyed() && (dynamic_cast<PointerClickHandler*>(c.get()) || dynamic_cast<DragHandler*>(c.get())))
            return true;
    return false;
}

GameObject* HandlerIn(const std::vector<GameObject*>& chain) {
    for (GameObject* go : chain)
        if (HandlesPress(go)) return go;
    return nullptr;
}

// Calls `fn` on each live component of `go`; handlers may add or destroy components meanwhile.
template <class Fn>
void ForEachLive(GameObject* go, Fn fn) {
    if (!go || !go->IsAlive()) return;
    // The list is copied before any call, so a handler may change the object's components without
    // upsetting the loop. Each entry is tested just before its turn, which skips those an earlier
    // handler destroyed or disabled.
    std::vector<Ref<Component>> comps;
    for (auto& c : go->Components()) comps.emplace_back(c.get());
    for (Ref<Component>& r : comps) {
        Component* c = r.get();
        if (c && !c->IsDestroyed() && c->IsActiveAndEnabled()) fn(c);
    }
}

bool Contains(const std::vector<Ref<GameObject>>& list, GameObject* go) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.get() == go; });
}

}  // namespace

UiSystem::UiSystem() {
    GUI::Reset();
    // Both callbacks capture `this`, so the destructor has to remove them and the class cannot be
    // copied.
    canvasPass_ = Draw2D::AddOverlayPass(kCanvasPassOrder, [this] { DrawCanvases(); });
    guiPass_ = Draw2D::AddOverlayPass(kGuiPassOrder, [this] { RunGui(); });
}

UiSystem::~UiSystem() {
    Draw2D::RemoveOverlayPass(canvasPass_);
    Draw2D::RemoveOverlayPass(guiPass_);
}

UiSystem* UiSystem::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<UiSystem>() : nullptr;
}

bool UiSystem::PointerConsumedThisFrame() const {
    // Comparing frame numbers makes the mark lapse by itself when the next frame begins.
    return consumedFrame_ == Time::frameCount || GUI::ConsumedPointerThisFrame();
}

bool UiSystem::PointerOverUi() const { return overUiFrame_ == Time::frameCount; }

GameObject* UiSystem::HoveredObject() const { return hoverChain_.empty() ? nullptr : hoverChain_.front().get(); }

GameObject* UiSystem::PressedObject() const { return pressActive_ ? pressObject_.get() : nullptr; }

void UiSystem::OnFrameBegin() {
    if (Input::LatchedFrame() != Time::frameCount && !warnedOrder_) {
        warnedOrder_ = true;
        Log::Warning("UiSystem reads input that was not latched this frame: add InputSystem before UiSystem");
    }
    if (!routePointer) return;
    const Vec2 p = Pointer();
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool held = Input::GetMouseButton(0);

    // This one list serves the hover, press and release tests below.
    std::vector<UiElement> elements = UiTree::Collect();
    // Overlay controls sit above every canvas.
    const bool overGui = GUI::BlocksPointer(p);
    GameObject* hit = overGui ? nullptr : TopHit(elements, p);
    if (overGui || hit) overUiFrame_ = Time::frameCount;
    UpdateHover(hit, p);

    auto doDown = [&] {
        // The press is tested where it happened, since the pointer may have moved on within the
        // frame.
        Vec2 at = Input::PressPosition(0);
        if (GUI::BlocksPointer(at)) {
            consumedFrame_ = Time::frameCount;  // the overlay control handles it in its pass
            return;
        }
        if (GameObject* target = TopHit(elements, at)) {
            consumedFrame_ = Time::frameCount;
            Press(target, at);
        }
    };
    auto doUp = [&] {
        // A release whose press did not begin on a widget is left to the scene.
        if (!pressActive_) return;
        consumedFrame_ = Time::frameCount;
        Release(p, TopHit(elements, p));
    };

    if (down && up && held) {
        // Released, then pressed again: the old press ends first.
        doUp();
        doDown();
    } else {
        // A press and release within one frame run in that order and still make a click; no drag
        // comes between, as the button is no longer held.
        if (down) doDown();
        if (pressActive_ && held && !(Input::MouseDelta() == Vec2{0, 0})) Drag(p);
        if (up) doUp();
    }
    // A held press stays with the interface each frame, even after the pointer has left the
    // widget.
    if (pressActive_) consumedFrame_ = Time::frameCount;
}

void UiSystem::UpdateHover(GameObject* hit, Vec2 p) {
    std::vector<GameObject*> now = Chain(hit);
    PointerEvent e{p, 0, -1, pressObject_.get()};
    // Exits first (the old object upward), then enters (the new object upward), skipping the
    // parents both share.
    for (Ref<GameObject>& old : hoverChain_) {
        GameObject* go = old.get();
        // Moving between two buttons on one panel exits the first and enters the second, while the
        // panel hears nothing.
        if (!go || std::find(now.begin(), now.end(), go) != now.end()) continue;
        ForEachLive(go, [&](Component* c) { c->OnPointerExit(e); });
    }
    // The new chain is in place before the enter handlers run, so HoveredObject() called from one
    // of them gives the new object.
    std::vector<Ref<GameObject>> previous = std::move(hoverChain_);
    hoverChain_.clear();
    for (GameObject* go : now) hoverChain_.emplace_back(go);
    for (GameObject* go : now) {
        if (Contains(previous, go)) continue;
        ForEachLive(go, [&](Component* c) { c->OnPointerEnter(e); });
    }
}

void UiSystem::Press(GameObject* hit, Vec2 p) {
    std::vector<GameObject*> chain = Chain(hit);
    GameObject* target = HandlerIn(chain);
    // Without a handler in the chain the event names the hit object itself, and the loop below
    // goes on up to the root canvas.
    PointerEvent e{p, 0, -1, target ? target : hit};
    pressChain_.clear();
    // The press is recorded before any handler is called, so PressedObject() already answers
    // inside OnPointerDown.
    pressTarget_ = target;
    pressObject_ = e.pointerPress;
    pressActive_ = true;
    for (GameObject* go : chain) {
        pressChain_.emplace_back(go);
        ForEachLive(go, [&](Component* c) { c->OnPointerDown(e); });
        if (go == target) break;
    }
}

void UiSystem::Drag(Vec2 p) {
    GameObject* target = pressTarget_.get();
    if (!target) return;
    PointerEvent e{p, 0, -1, target};
    // Only the handler object hears drags, wherever the pointer has gone; a press without a
    // handler produces none.
    ForEachLive(target, [&](Component* c) {
        if (auto* d = dynamic_cast<DragHandler*>(c)) d->OnDrag(e);
    });
}

void UiSystem::Release(Vec2 p, GameObject* hitAtRelease) {
    PointerEvent e{p, 0, -1, pressObject_.get()};
    // The press state is emptied before the handlers run, so they find no press under way and
    // cannot disturb the list being walked.
    std::vector<Ref<GameObject>> chain = std::move(pressChain_);
    GameObject* target = pressTarget_.get();
    pressChain_.clear();
    pressTarget_.reset();
    pressObject_.reset();
    pressActive_ = false;
    for (Ref<GameObject>& r : chain) ForEachLive(r.get(), [&](Component* c) { c->OnPointerUp(e); });
    // A click needs the release on the same handler object the press went to.
    if (target && hitAtRelease && HandlerIn(Chain(hitAtRelease)) == target) {
        ForEachLive(target, [&](Component* c) {
            if (auto* h = dynamic_cast<PointerClickHandler*>(c)) h->OnPointerClick(e);
        });
    }
}

void UiSystem::DrawCanvases() {
    // Refreshing comes before collecting because it can move anchors, as Slider does, and the
    // collected rectangles have to reflect that.
    if (Engine* engine = Engine::Current())
        for (Selectable* s : engine->FindObjectsOfType<Selectable>())
            if (s->IsActiveAndEnabled()) s->Refresh();
    for (const UiElement& el : UiTree::Collect()) {
        if (!el.graphic->IsActiveAndEnabled()) continue;  // switched off by a widget's refresh
        el.graphic->Draw({ToDrawRect(el.screenRect), el.alpha, el.scale});
    }
}

void UiSystem::RunGui() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    GUI::BeginPass();
    const std::vector<Component*>& all = engine->GuiComponents();
    // Components added by an OnGUI join from the next pass.
    const size_t n = all.size();
    // The list is live: `n` leaves out components added during the pass, and the second test stops
    // the loop if the list shrinks.
    for (size_t i = 0; i < n && i < all.size(); ++i) {
        Component* c = all[i];
        if (c->IsAlive() && !c->IsDestroyed() && c->IsActiveAndEnabled()) c->OnGUI();
    }
    GUI::EndPass();
}

}  // namespace sw
