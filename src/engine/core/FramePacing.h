#pragma once
// How fast frames come and which of them are drawn. The platform layer honours these: the
// window's loop waits for the target frame rate, sets vertical sync from vSyncCount and draws
// only every renderFrameInterval-th frame. Game logic runs every frame whatever the interval.
//
// The clock the pacing waits on is replaceable: the window uses the system's steady clock,
// headless runs and tests a manual one whose sleeps return at once (advancing it), so pacing
// code runs the same without costing real time.

#include <memory>

namespace sw {

class FrameClock {
  public:
    virtual ~FrameClock() = default;
    // Seconds since some fixed start.
    virtual double Now() = 0;
    // Blocks until Now() >= `seconds` (returns at once when it already is).
    virtual void SleepUntil(double seconds) = 0;
};

// The system's monotonic clock; sleeps block the calling thread.
class SteadyFrameClock : public FrameClock {
  public:
    SteadyFrameClock();
    double Now() override;
    void SleepUntil(double seconds) override;

  private:
    double origin_;
};

// Time moves only when told to or when something sleeps on it.
class ManualFrameClock : public FrameClock {
  public:
    double Now() override { return now_; }
    void SleepUntil(double seconds) override;
    void Advance(double seconds);
    // Total seconds spent in SleepUntil.
    double Slept() const { return slept_; }
    int Sleeps() const { return sleeps_; }

  private:
    double now_ = 0;
    double slept_ = 0;
    int sleeps_ = 0;
};

struct FramePacing {
    // 0: no vertical sync; 1: wait for every display refresh (where the driver offers it).
    static inline int vSyncCount = 1;
    // The frame rate the window's loop holds; 0 or less: as fast as frames come.
    static inline int targetFrameRate = -1;
    // Draw every n-th frame (1 draws all). Frames are numbered by Time::frameCount.
    static inline int renderFrameInterval = 1;

    // Whether the frame now running is to be drawn.
    static bool WillRenderThisFrame();
    static FrameClock& Clock();
    // Installs `clock` (nullptr: a fresh manual clock).
    static void SetClock(std::shared_ptr<FrameClock> clock);
    // The device's system memory in MB (0 when unknown).
    static int SystemMemoryMB();
    // Back to the defaults above and a fresh manual clock (every new engine starts so).
    static void Reset();
};

}  // namespace sw
