/*
 * Passes pointer questions to the UiSystem current at the time of the call and keeps no state of
 * its own. RaycastAll asks UiTree directly instead, calling Collect for every query.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/UiSystem.h"

namespace sw {

bool EventSystem::IsPointerOverGameObject() {
    UiSystem* ui = UiSystem::Current();
    return ui && (ui->PointerOverUi() || ui->PointerConsumedThisFrame());
}

GameObject* EventSystem::HoveredObject() {
    UiSystem* ui = UiSystem::Current();
    return ui ? ui->HoveredObject() : nullptr;
}

GameObject* EventSystem::PressedObject() {
    UiSystem* ui = UiSystem::Current();
    return ui ? ui->PressedObject() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) {
    return UiTree::Raycast(UiTree::Collect(), screenPoint);
}

}  // namespace sw
