/*
 * Forwards a tagged trigger entry to the button's click event; without a ButtonTarget nothing
 * happens.
 */
#include "outcome/DestroyRoad2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"

namespace sw {

void DestroyRoad2D::OnTriggerEnter2D(Collider2D* other) {
    if (other && other->CompareTag("RoadDestroy") && ButtonTarget) ButtonTarget->onClick.Invoke();
}

}  // namespace sw
