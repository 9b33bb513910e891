/*
 * Casts one ray per frame and turns the change since the last frame into mouse notices. When the
 * interface has the pointer no ray is cast and nothing counts as under it, so a hovered object
 * gets its exit notice.
 */
#include "engine/ui/ColliderPointer.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace sw {

namespace {

void Send(GameObject* go, void (Component::*notice)()) {
    if (!go) return;
    // Listed first because a notice may add or remove components; each is tested again before its
    // turn, as an earlier notice may have disabled it.
    std::vector<Component*> live;
    for (auto& c : go->Components())
        if (c->IsActiveAndEnabled()) live.push_back(c.get());
    for (Component* c : live)
        if (c->IsAlive() && c->IsActiveAndEnabled()) (c->*notice)();
}

}  // namespace

void ColliderPointerSystem::OnFrameBegin() {
    if (!enabled) return;
    GameObject* under = nullptr;
    UiSystem* ui = UiSystem::Current();
    bool interfaceHasIt = (ui && ui->PointerConsumedThisFrame()) || EventSystem::PointerOverUi();
    if (!interfaceHasIt) {
        if (Camera* cam = Camera::Main()) {
            RaycastHit hit;
            if (Physics::Raycast(cam->ScreenPointToRay(Input::MousePosition()), hit) && hit.collider)
                under = hit.collider->gameObject;
        }
    }
    if (hovered_.get() != under) {
        Send(hovered_, &Component::OnMouseExit);
        hovered_ = under;
        Send(under, &Component::OnMouseEnter);
    }
    Send(under, &Component::OnMouseOver);
    if (Input::GetMouseButtonDown(0) && under) {
        pressed_ = under;
        Send(under, &Component::OnMouseDown);
    }
    // Goes to the remembered object even when the pointer has since moved off it.
    if (Input::GetMouseButtonUp(0) && pressed_) {
        Send(pressed_, &Component::OnMouseUp);
        pressed_.reset();
    }
}

}  // namespace sw
