#pragma once
// The frame limiter: a frame rate chosen from the device's memory, held by blocking the main
// thread at the end of every frame until the next one is due. Frames are budgeted from a fixed
// schedule, so after a short stall the frames behind it follow without waiting until the
// schedule is caught up.

#include "engine/core/Engine.h"

namespace sw {

class FrameRateManager : public Component {
  public:
    // Further behind the schedule than this (a suspended machine, a stopped debugger) and the
    // schedule starts again from now, instead of running unpaced until it has caught up.
    static constexpr double kMaxLagSeconds = 1.0;

    int MaxRate = 9999;  // handed to the engine's own limit: in effect none
    float TargetFrameRate = 60;
    double currentFrameTime = 0;  // clock time at which the next frame is due
    int systemMemorySize = 0;     // MB
    int Quality = 0;              // 1 small, 2 medium, 3 large; 0 until set

    // (Re)configures and (re)starts the limiter.
    void ChangeFrame_OfftCar();
    // The device class of a memory size: 29, 35 or 50 frames a second, quality 1 to 3.
    // Exactly 3000 MB keeps the values it is given.
    static void ClassForMemory(int megabytes, float& targetFrameRate, int& quality);

    void Awake() override;
    void OnDestroy() override;

  private:
    Routine WaitForNextFrame();
    int engineRateBefore_ = 0;
    bool configured_ = false;
};

}  // namespace sw
