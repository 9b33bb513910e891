#pragma once
// Marks a steel bar in the templates; it has no state or behaviour of its own.

#include "engine/core/Engine.h"

namespace sw {

class SteelBeam : public Component {};

}  // namespace sw
