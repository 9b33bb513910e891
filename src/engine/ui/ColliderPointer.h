#pragma once
// The pointer on the world: when no interface widget takes the pointer, the collider under it
// (a ray from the main camera, every layer, triggers included) gets the mouse notices on its
// object's components: OnMouseEnter, OnMouseOver every frame while under the pointer,
// OnMouseExit, OnMouseDown when the button goes down on it, and OnMouseUp (to the object that was
// pressed) when it is released. Add it after the UiSystem.

#include "engine/core/Engine.h"

namespace sw {

class ColliderPointerSystem : public EngineSystem {
public:
    void OnFrameBegin() override;
    GameObject* Hovered() const { return hovered_; }
    // Off, it casts no ray and sends nothing (a headless session with no pointer left).
    bool enabled = true;

private:
    Ref<GameObject> hovered_;
    Ref<GameObject> pressed_;
};

}  // namespace sw
