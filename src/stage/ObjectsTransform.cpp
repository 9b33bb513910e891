/*
 * Shifts the object by each drag offset, registering the undo command before the first shift,
 * while the object still stands where the drag began.
 */
#include "stage/ObjectsTransform.h"

#include <memory>

#include "stage/Operations.h"

namespace sw {

void ObjectsTransform::Moving(Vec3 delta) {
    if (!moving) {
        moving = true;
        Operations::RegisterUndo(std::make_shared<GameObjectCommand>(gameObject));
    }
    transform->Translate(delta);
}

}  // namespace sw
