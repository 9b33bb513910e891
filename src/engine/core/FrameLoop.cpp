#include "engine/core/FrameLoop.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FramePacing.h"

namespace sw {

FrameLoop::FrameLoop(Engine& engine) : engine_(engine), last_(FramePacing::Clock().Now()), due_(last_) {}

void FrameLoop::Step() {
    FrameClock& clock = FramePacing::Clock();
    const double start = clock.Now();
    const double dt = std::clamp(start - last_, 0.0, kMaxFrameSeconds);
    last_ = start;
    engine_.Frame(static_cast<float>(dt));
    ++steps_;
    // The engine's own limit on a schedule, so the time between frames counts too; a slow
    // frame is not made up for by hurrying the next ones.
    const int target = FramePacing::targetFrameRate;
    if (target <= 0 || target >= 1000) {
        due_ = clock.Now();
        return;
    }
    due_ = std::max(due_ + 1.0 / target, clock.Now() - 1.0 / target);
    clock.SleepUntil(due_);
}

}  // namespace sw
