#pragma once
// An object the player can drag: each drag gesture records one snapshot in the undo history.

#include "engine/core/Engine.h"

namespace sw {

class ObjectsTransform : public Component {
  public:
    bool moving = false;

    // Moves the object by a world offset; the first move of a gesture records the snapshot.
    void Moving(Vec3 delta);
    // Ends the gesture, so the next move records a new snapshot.
    void StopMove() { moving = false; }
};

}  // namespace sw
