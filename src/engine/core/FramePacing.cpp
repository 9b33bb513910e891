/*
 * Keeps one shared clock that pacing reads and sleeps on, and picks the drawn frames from the
 * frame counter. The steady clock really blocks, while the manual one just jumps forward. A
 * reference from Clock() may dangle after SetClock or Reset, so fetch it anew.
 */
#include "engine/core/FramePacing.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Time.h"

namespace sw {

namespace {
using Steady = std::chrono::steady_clock;

double SteadySeconds() {
    return std::chrono::duration<double>(Steady::now().time_since_epoch()).count();
}

std::shared_ptr<FrameClock>& CurrentClock() {
    static std::shared_ptr<FrameClock> clock = std::make_shared<ManualFrameClock>();
    return clock;
}
}  // namespace

SteadyFrameClock::SteadyFrameClock() : origin_(SteadySeconds()) {}

double SteadyFrameClock::Now() {
    return SteadySeconds() - origin_;
}

void SteadyFrameClock::SleepUntil(double seconds) {
    // The kernel's timers wake within a fraction of a millisecond here, so no spin is needed
    // to land on time.
    const double wait = seconds - Now();
    // A NaN or infinite wait has no valid sleep duration, so it returns at once.
    if (wait <= 0 || !std::isfinite(wait)) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(wait, 1.0)));
}

void ManualFrameClock::SleepUntil(double seconds) {
    // Written negated so that NaN is turned away too, as now_ could not recover from it.
    if (!(seconds > now_)) return;
    slept_ += seconds - now_;
    ++sleeps_;
    now_ = seconds;
}

void ManualFrameClock::Advance(double seconds) {
    if (seconds > 0 && std::isfinite(seconds)) now_ += seconds;
}

bool FramePacing::WillRenderThisFrame() {
    // Clamping to 1 avoids a modulo by zero; an interval of 3 draws frames 0, 3, 6.
    const int n = std::max(1, renderFrameInterval);
    return Time::frameCount % n == 0;
}

FrameClock& FramePacing::Clock() {
    return *CurrentClock();
}

void FramePacing::SetClock(std::shared_ptr<FrameClock> clock) {
    // Null becomes a fresh manual clock, so Clock() can dereference unchecked.
    CurrentClock() = clock ? std::move(clock) : std::make_shared<ManualFrameClock>();
}

int FramePacing::SystemMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Multiplied as long long: 2097152 pages of 4096 bytes give 8192.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

void FramePacing::Reset() {
    vSyncCount = 1;
    targetFrameRate = -1;
    renderFrameInterval = 1;
    SetClock(nullptr);
}

}  // namespace sw
