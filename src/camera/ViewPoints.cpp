/*
 * Gathers local points at Awake and steps an index round them; the lookup converts to world space
 * on each call, so the views follow the object as it moves and turns.
 */
#include "camera/ViewPoints.h"

#include "engine/core/Log.h"

namespace sw {

void ViewPoints::Awake() {
    AllPoints = ViewVectors;
    for (const Ref<GameObject>& marker : ViewTransforms) {
        if (!marker) continue;
        // Parented first, so that LocalPosition below is measured in this object's space.
        marker->transform.SetParent(transform);
        AllPoints.push_back(marker->transform.LocalPosition());
    }
    if (AllPoints.empty()) Log::Error("Points is empty");
    CurrentPointIndex = 0;
}

void ViewPoints::SettNextPoint() {
    if (AllPoints.empty()) return;
    // With three points the index runs 0, 1, 2, 0.
    CurrentPointIndex = (CurrentPointIndex + 1) % static_cast<int>(AllPoints.size());
}

Vec3 ViewPoints::GetCurrentPoint() const {
    if (AllPoints.empty()) return transform->Position();
    return transform->TransformPoint(AllPoints[CurrentPointIndex]);
}

}  // namespace sw
