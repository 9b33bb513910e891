#pragma once
// A stage's list of its vehicles. The reset actions are bound to interface controls and do
// nothing: the run supervisors clear their own finish flags.

#include "engine/core/Engine.h"

namespace sw {

class VehicleControl : public Component {
public:
    Ref<GameObject> Vehicle1;
    Ref<GameObject> Vehicle2;
    Ref<GameObject> Vehicle3;

    void ResetFinished() {}
    void ResetFinished2() {}
};

}  // namespace sw
