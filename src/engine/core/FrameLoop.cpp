#include "engine/core/FrameLoop.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FramePacing.h"

namespace sw {

FrameLoop::FrameLoop(Engine& engine) : engine_(engine), last_(FramePacing::Clock().Now()) {}

void FrameLoop::Step() {
    FrameClock& clock = FramePacing::Clock();
    const double start = clock.Now();
    const double dt = std::clamp(start - last_, 0.0, kMaxFrameSeconds);
    last_ = start;
    engine_.Frame(static_cast<float>(dt));
    ++steps_;
    // The engine's own limit, from the start of this frame: a slow frame is not made up for.
    const int target = FramePacing::targetFrameRate;
    if (target > 0 && target < 1000) FramePacing::Clock().SleepUntil(start + 1.0 / target);
}

}  // namespace sw
