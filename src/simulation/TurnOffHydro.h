#pragma once
// Lets every split marker weld again in this run (clears their off flags).

#include "engine/core/Engine.h"

namespace sw {

class TurnOffHydro : public Component {
public:
    void ToOff();
};

}  // namespace sw
