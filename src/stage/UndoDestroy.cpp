/*
 * Passes the destruction on to the beam's Destroyer; an unset Beam falls back to the parent
 * object.
 */
#include "stage/UndoDestroy.h"

#include "stage/Destroyer.h"

namespace sw {

void UndoDestroy::OnDestroy() {
    GameObject* beam = Beam ? Beam.get() : (transform->Parent() ? transform->Parent()->gameObject : nullptr);
    if (!beam) return;
    if (auto* d = beam->GetComponent<Destroyer>()) d->ForUndoOnly();
}

}  // namespace sw
