#pragma once
// A marker component that templates may carry; it has no fields and does nothing.

#include "engine/core/Engine.h"

namespace sw {

class TouchSnap : public Component {};

}  // namespace sw
