#pragma once
// Nudges the grid and the unlocked-node markers out of place for a tenth of a second so their
// triggers are re-entered (a hook for a control or an animation event).

#include <vector>

#include "engine/core/Engine.h"

namespace sw {

class SnapMove : public Component {
public:
    Ref<GameObject> Snap;                // "SnapPointsContainer"
    std::vector<Ref<GameObject>> Snap2;  // objects tagged "TrigTag"

    void Move();

private:
    Routine WaitForIt(float seconds);
};

}  // namespace sw
