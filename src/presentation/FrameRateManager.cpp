/*
 * Paces the main thread with a coroutine that sleeps at the end of each frame until the due time
 * in currentFrameTime. Configuring picks the rate, lifts the engine's own limit and restarts that
 * coroutine; destruction puts the limit back. The rate is read again each frame, so a change
 * counts from the next wait.
 */
#include "presentation/FrameRateManager.h"

#include <cmath>

#include "engine/core/FramePacing.h"

namespace sw {

void FrameRateManager::ClassForMemory(int megabytes, float& targetFrameRate, int& quality) {
    if (megabytes <= 2999) {
        targetFrameRate = 29;
        quality = 1;
    } else if (megabytes == 3000) {
        return;
    } else if (megabytes <= 5000) {
        targetFrameRate = 35;
        quality = 2;
    } else {
        targetFrameRate = 50;
        quality = 3;
    }
}

void FrameRateManager::Awake() {
    ChangeFrame_OfftCar();
}

void FrameRateManager::ChangeFrame_OfftCar() {
    // Two loops at once would both advance currentFrameTime, so the old one has to stop first.
    StopCoroutine("WaitForNextFrame");
    // Saved on the first call only; a second call would read back MaxRate and lose the engine's
    // own limit.
    if (!configured_) engineRateBefore_ = FramePacing::targetFrameRate;
    configured_ = true;
    FramePacing::vSyncCount = 0;
    FramePacing::targetFrameRate = MaxRate;
    currentFrameTime = FramePacing::Clock().Now();
    systemMemorySize = FramePacing::SystemMemoryMB();
    ClassForMemory(systemMemorySize, TargetFrameRate, Quality);
    StartCoroutine(WaitForNextFrame(), "WaitForNextFrame");
}

void FrameRateManager::OnDestroy() {
    // The engine gets its own limit back: a scene after this one may set none.
    if (configured_ && FramePacing::targetFrameRate == MaxRate)
        FramePacing::targetFrameRate = engineRateBefore_;
}

Routine FrameRateManager::WaitForNextFrame() {
    while (true) {
        co_await EndOfFrame{};
        // A zero, negative, NaN or infinite rate leaves the frame unpaced; the wait above still
        // yields, so the loop doesn't spin.
        if (!(TargetFrameRate > 0) || !std::isfinite(TargetFrameRate)) continue;
        FrameClock& clock = FramePacing::Clock();
        // At 50 frames a second this adds 0.02 s to the last due time, not to now, so small
        // oversleeps don't add up.
        currentFrameTime += 1.0 / TargetFrameRate;
        const double now = clock.Now();
        if (currentFrameTime < now - kMaxLagSeconds) currentFrameTime = now;
        clock.SleepUntil(currentFrameTime);
    }
}

}  // namespace sw
