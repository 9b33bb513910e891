#pragma once
// Extra pointer notices beyond the ones every component has: a component that inherits one of
// these also takes part in clicks (press and release on the same object) and drags. An object
// with such a component is where a press stops on its way up the hierarchy.

#include "engine/ui/PointerEvent.h"

namespace sw {

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};

// Called every frame the pointer moves while the press that began on this object is held.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};

}  // namespace sw
