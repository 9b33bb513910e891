#pragma once
// A ring of viewpoints around an object (a vehicle for the demo controller): fixed points in its
// own space and the places of marker objects, visited in turn.

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class ViewPoints : public Component {
  public:
    std::vector<Vec3> ViewVectors;                // local points
    std::vector<Ref<GameObject>> ViewTransforms;  // markers, taken under this object
    std::vector<Vec3> AllPoints;                  // local points, the vectors first
    int CurrentPointIndex = 0;

    // The next view, back to the first after the last.
    void SettNextPoint();
    // The current view in world space (this object's position when there is none).
    Vec3 GetCurrentPoint() const;

    void Awake() override;
};

}  // namespace sw
