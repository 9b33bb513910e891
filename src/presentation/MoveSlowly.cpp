/*
 * Slides the tool panel between two resting places and swaps its controls when it gets there. The
 * Move methods only record flags and hide controls; FixedUpdate moves the objects toward
 * TargetCurrent while the component is enabled. Arrive then reads the flags to choose which
 * controls to show and what TargetCurrent is next. The frame-rate component is told while a slide
 * runs and when it ends.
 */
#include "presentation/MoveSlowly.h"

#include "engine/core/Hierarchy.h"
#include "engine/ui/RectTransform.h"
#include "presentation/FPS_InGame.h"

namespace sw {

// A missing object counts as the origin, and interface objects have no depth here because
// anchoredPosition is flat.
Vec3 MoveSlowly::SlidePosition(const GameObject* go) {
    if (!go) return {};
    if (auto* rt = go->GetComponent<RectTransform>())
        return {rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
    return go->transform.LocalPosition();
}

void MoveSlowly::SetSlidePosition(GameObject* go, Vec3 p) {
    if (!go) return;
    if (auto* rt = go->GetComponent<RectTransform>())
        rt->anchoredPosition = {p.x, p.y};
    else
        go->transform.SetLocalPosition(p);
}

void MoveSlowly::Start() {
    if (!_UIsetup) _UIsetup = GameObject::Find("6N_UIsetup");
    if (!target1) target1 = ChildOf(ChildOf(_UIsetup, 0), 1);
    if (!target2) target2 = ChildOf(ChildOf(_UIsetup, 0), 2);
    if (!Set_UI) Set_UI = ChildOf(ChildOf(_UIsetup, 1), 0);
    // Replaces any target set before Start.
    TargetCurrent = target2;
    if (BaseCurrent.empty())
        for (GameObject* go : GameObject::FindGameObjectsWithTag("UIslow")) BaseCurrent.emplace_back(go);
    if (!FPS_Control) FPS_Control = FindObjectOfType<FPS_InGame>();
}

void MoveSlowly::TellFrameRate() {
    // FPS_Control is held as a plain Component, so a missing one or one of another type gives null
    // here and is skipped.
    if (auto* fps = dynamic_cast<FPS_InGame*>(static_cast<Component*>(FPS_Control)))
        fps->_MoveSlowlyTransisi = transit_;
}

void MoveSlowly::MoveUp() {
    Active = true;
    ShowObject(DragIcon, false);
    ShowObject(ButtonDelete1, false);
    if (isTutorial) ShowObject(RealButtonDelete1, false);
}

void MoveSlowly::MoveDown() {
    Active = false;
}

void MoveSlowly::MoveUpDelete() {
    ActiveDelete = true;
    // Arrive tests BlockDelete first, so it must be false for the delete layout to be reached.
    BlockDelete = false;
    ShowObject(Button1, false);
}

void MoveSlowly::MoveDownDelete() {
    ActiveDelete = false;
    BlockDelete = false;
}

void MoveSlowly::FixedUpdate() {
    GameObject* first = BaseCurrent.empty() ? nullptr : BaseCurrent.front().get();
    GameObject* target = TargetCurrent;
    if (!first || !target) return;
    const Vec3 goal = SlidePosition(target);
    // Measured before this step's move, so Arrive runs one step after the first object has come
    // within 11 units.
    Distance = Vec3::Distance(goal, SlidePosition(first));
    BasePos = SlidePosition(first).y;
    const float dt = Time::deltaTime;
    GameObject* last = nullptr;
    for (size_t i = 0; i < BaseCurrent.size() && i < 3; ++i) {
        GameObject* go = BaseCurrent[i];
        if (!go) continue;
        // Each call reads and changes the same velocity, so the order of the objects affects how
        // they move.
        SetSlidePosition(go, Vec3::SmoothDamp(SlidePosition(go), goal, velocity, smoothTime, kInfinity, dt));
        last = go;
    }
    // Starts from the new place of the last object moved, so Set_UI's own earlier position has no
    // effect.
    if (Set_UI && last)
        SetSlidePosition(Set_UI,
                         Vec3::SmoothDamp(SlidePosition(last), goal, velocity, smoothTime, kInfinity, dt));
    transit_ = true;
    TellFrameRate();
    if (Distance < 11) Arrive();
}

void MoveSlowly::Arrive() {
    transit_ = false;
    TellFrameRate();
    ++arrivals_;
    SetEnabled(false);
    // After MoveDownDelete both delete flags are false, so the last branch runs and sets
    // BlockDelete; once MoveUp has set Active, the next arrival takes this first branch.
    if (BlockDelete && Active) {
        TargetCurrent = target1;
        ShowObject(Button2, true);
    } else if (BlockDelete) {
        TargetCurrent = target2;
        ShowObject(Button1, true);
        ShowObject(DragIcon, true);
        ShowObject(ButtonDelete1, true);
        if (isTutorial) ShowObject(RealButtonDelete1, true);
    } else if (ActiveDelete) {
        TargetCurrent = target1;
        ShowObject(ButtonDelete2, true);
        if (isTutorial) ShowObject(RealButtonDelete2, true);
        ShowObject(PanelDisp, true);
    } else {
        TargetCurrent = target2;
        ShowObject(Button1, true);
        ShowObject(ButtonDelete1, true);
        if (isTutorial) ShowObject(RealButtonDelete1, true);
        ShowObject(DragIcon, true);
        BlockDelete = true;
    }
}

void ByPass_MoveSlowly::StartCroutine() {
    // This delay is shorter than the 0.12 s of ActiveMoveSlowly, so when both are called together
    // the hide is due first and the panel ends up shown.
    Invoke(
        [this] {
            if (move_Slowly) move_Slowly->SetActive(false);
        },
        0.1f);
}

void ByPass_MoveSlowly::ActiveMoveSlowly() {
    Invoke(
        [this] {
            if (move_Slowly) move_Slowly->SetActive(true);
        },
        0.12f);
}

}  // namespace sw
