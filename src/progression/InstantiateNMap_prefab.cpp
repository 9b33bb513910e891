/*
 * Shows one map panel at a time as the holder's first child, and ties a menu carousel to its Next
 * and Previous buttons. A page change destroys the old panel, moves NumberMap, makes the new panel
 * and then refreshes the buttons, in that order. The carousel part counts maps from 1 while the
 * carousel counts from 0, hence the steps of one between them.
 */
#include "progression/InstantiateNMap_prefab.h"

#include <cmath>

#include "engine/core/Hierarchy.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SwipeMenu.h"
#include "progression/ScoreManager.h"

namespace sw {

namespace {
}  // namespace

// The panel is known only by its place: whatever is child 0 of the holder is taken for it, and
// DestrouChild will destroy it.
GameObject* InstantiateNMap_prefab::Shown() const {
    GameObject* h = holder ? holder.get() : gameObject;
    return ChildOf(h, 0);
}

void InstantiateNMap_prefab::OpenMap() {
    ShowObject(BlackBackground, true);
    ShowObject(gameObject, true);
    ShowObject(over, false);
    // Without a manager the name from the previous opening stays in use.
    if (auto* manager = ComponentOf<ScoreManager>(GameObject::Find("MapSceneManager")))
        LevelNameLast = manager->SceneName;
    const auto stage = progress::ParseStage(LevelNameLast);
    NameMap = stage ? std::to_string(stage->map) : "";
    // A name that does not parse gives 0: no panel is built, Previous is hidden, and Next leads to
    // map 1.
    NumberMap = stage ? stage->map : 0;
    DestrouChild();
    OpenBackMap();
    Buttons();
}

void InstantiateNMap_prefab::OpenBackMap() {
    if (NumberMap < 1 || NumberMap > progress::kMaps) return;
    const Prefab& p = MapBack[static_cast<size_t>(NumberMap - 1)];
    if (!p) return;
    GameObject* h = holder ? holder.get() : gameObject;
    Instantiate(p, &h->transform);
}

void InstantiateNMap_prefab::DestrouChild() {
    // Destroyed at once, because an old panel still in place 0 would be returned by Shown instead
    // of the copy made next.
    if (GameObject* c = Shown()) Engine::Current()->DestroyImmediate(c);
}

void InstantiateNMap_prefab::Buttons() {
    ShowObject(ButtonNext, NumberMap < progress::kMaps);
    ShowObject(ButtonPrev, NumberMap > 1);
}

void InstantiateNMap_prefab::NextMap() {
    if (NumberMap >= progress::kMaps) {
        ShowObject(ButtonNext, false);
        return;
    }
    DestrouChild();
    ++NumberMap;
    OpenBackMap();
    Buttons();
}

void InstantiateNMap_prefab::PrevMap() {
    if (NumberMap <= 1) {
        ShowObject(ButtonPrev, false);
        return;
    }
    DestrouChild();
    --NumberMap;
    OpenBackMap();
    Buttons();
}

void InstantiateNMap_prefab::CloseMap() {
    DestrouChild();
    ShowObject(BlackBackground, false);
    ShowObject(gameObject, false);
    ShowObject(over, true);
}

void MenuSwipe_button::Start() {
    currentValue = targetValue = static_cast<float>(_int);
    if (menu) menu->SetPosition(_int - 1);
    ShowObject(Prev_Button, _int > 1);
}

void MenuSwipe_button::Update() {
    if (!menu) return;
    // The carousel may have been swiped, wheeled or stepped by key: follow it.
    currentValue = menu->Position() + 1;
    // The carousel has the last word: each frame its selection replaces the number that nextSwipe
    // and PrevSwipe stepped.
    _int = menu->Selected() + 1;
    targetValue = static_cast<float>(_int);
    ShowObject(Prev_Button, _int > 1);
    ShowObject(Next_Button, _int < menu->Count());
}

void MenuSwipe_button::nextSwipe() {
    if (!menu || _int >= menu->Count()) return;
    ++_int;
    targetValue = static_cast<float>(_int);
    menu->GoTo(_int - 1);
}

void MenuSwipe_button::PrevSwipe() {
    if (!menu || _int <= 1) return;
    --_int;
    targetValue = static_cast<float>(_int);
    menu->GoTo(_int - 1);
}

void MenuSwipe_button::ConfirmMap() {
    if (!menu || _int < 1 || _int > menu->Count()) return;
    // The range check above guards this index. An empty slot or an item without a Button does
    // nothing.
    if (RectTransform* item = menu->items[static_cast<size_t>(_int - 1)])
        if (auto* b = item->gameObject->GetComponent<Button>()) b->onClick.Invoke();
}

}  // namespace sw
