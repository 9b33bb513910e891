#pragma once
// Lets the first split marker found weld again in this run (clears its off flag).

#include "engine/core/Engine.h"

namespace sw {

class HydroControl : public Component {
public:
    void Disable();
};

}  // namespace sw
