#pragma once
// Whether an object is on its way out. Destruction takes effect at the end of the frame, but
// for the editor's bookkeeping an object whose removal has been asked for has already gone.

#include "engine/core/Engine.h"

namespace sw {

// `go`, or an object above it, is destroyed or about to be.
inline bool IsLeaving(const GameObject* go) {
    if (!go || !go->IsAlive()) return true;
    for (const Transform* t = &go->transform; t; t = t->Parent())
        if (t->gameObject->IsDestroyPending()) return true;
    return false;
}

inline bool IsLeaving(const Component* c) {
    return !c || !c->IsAlive() || c->IsDestroyed() || IsLeaving(c->gameObject);
}

}  // namespace sw
