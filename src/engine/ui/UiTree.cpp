/*
 * Flattens the visible interface into one list and answers pointer queries from it. Collect walks
 * each root canvas depth first, handing screen space and group state down from parent to child;
 * Raycast works only on the list it is given, so the objects that list points to must still exist
 * when it runs.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace sw {

namespace {

struct Inherited {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

void Walk(GameObject* go, const UiSpace& space, Inherited in, Canvas* canvas, std::vector<UiElement>& out) {
    // Groups on one object and its ancestors combine: alphas multiply, so 0.5 inside 0.5 gives
    // 0.25, and one false flag holds for the whole subtree. The state is passed by value, so
    // siblings don't affect each other.
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        in.alpha *= g->alpha;
        in.interactable = in.interactable && g->interactable;
        in.blocksRaycasts = in.blocksRaycasts && g->blocksRaycasts;
    }
    Rect screenRect = space.ScreenRect();
    for (Graphic* gr : go->GetComponents<Graphic>()) {
        if (!gr->IsActiveAndEnabled()) continue;
        out.push_back({go, gr, canvas, screenRect, in.alpha, space.scale.y, in.interactable, in.blocksRaycasts});
    }
    for (Transform* child : go->transform.Children()) {
        GameObject* c = child->gameObject;
        if (!c->ActiveInHierarchy()) continue;
        Walk(c, RectTransform::ChildSpace(space, c), in, canvas, out);
    }
}

}  // namespace

std::vector<Canvas*> UiTree::RootCanvases() {
    std::vector<Canvas*> out;
    Engine* e = Engine::Current();
    if (!e) return out;
    for (Canvas* c : e->FindObjectsOfType<Canvas>())
        if (c->IsActiveAndEnabled() && c->IsRoot() && c->InView()) out.push_back(c);
    // The stable sort keeps canvases of equal sortingOrder in the order the engine returned them.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<UiElement> UiTree::Collect() {
    std::vector<UiElement> out;
    for (Canvas* c : RootCanvases()) Walk(c->gameObject, c->Space(), Inherited{}, c, out);
    return out;
}

std::vector<RaycastResult> UiTree::Raycast(const std::vector<UiElement>& elements, Vec2 p) {
    std::vector<RaycastResult> out;
    // Read backwards, because what is drawn last lies on top.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UiElement& e = *it;
        if (!e.graphic->raycastTarget || !e.interactable || !e.blocksRaycasts) continue;
        if (!e.graphic->Raycast(p, e.screenRect)) continue;
        out.push_back({e.object, e.graphic, e.canvas});
    }
    return out;
}

}  // namespace sw
