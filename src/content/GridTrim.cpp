/*
 * Walks the snap nodes below its object, inactive ones included, and destroys those outside all
 * build rectangles; edges count as inside, and an empty list keeps every node.
 */
#include "content/GridTrim.h"

#include "stage/SnapControl.h"

namespace sw {

void GridTrim::Start() {
    if (areas.empty()) return;
    for (auto* node : gameObject->GetComponentsInChildren<SnapControl>(true)) {
        Vec3 p = node->transform->Position();
        bool inside = false;
        for (const StageRect& r : areas)
            if (p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y) inside = true;
        if (!inside) Destroy(node->gameObject);
    }
}

}  // namespace sw
