#pragma once
// A marker component that templates may carry; it has no fields and does nothing.

#include "engine/core/Engine.h"

namespace sw {

class AnchorDetect : public Component {};

}  // namespace sw
