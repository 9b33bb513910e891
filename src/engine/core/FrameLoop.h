#pragma once
// The frame loop of an interactive session: each step hands the engine the real time since
// the last one, measured on FramePacing's clock, then holds FramePacing::targetFrameRate.
// The window runs it on the steady clock; tests run it on a manual clock.

namespace sw {

class Engine;

class FrameLoop {
  public:
    // A stall longer than this (a dragged window, a debugger) counts as this much.
    static constexpr double kMaxFrameSeconds = 0.25;

    explicit FrameLoop(Engine& engine);
    void Step();
    int Steps() const { return steps_; }

  private:
    Engine& engine_;
    double last_;
    double due_;  // when the engine's own limit lets the next frame start
    int steps_ = 0;
};

}  // namespace sw
