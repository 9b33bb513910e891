#pragma once
// The one owner of the simulation time scale: the phase switch, pause and the slow-motion
// controls all set it here. Slow motion scales how much simulated time a frame asks for, never
// the physics step (0.02 s): a run in slow motion takes the same steps, and so ends the same
// way, as at full speed; it only takes longer to watch.

namespace sw {

class SlowMotion {
  public:
    static constexpr float kMaxTimeScale = 100;

    // Clamped to 0 .. kMaxTimeScale; a value that is not a number is ignored.
    static void SetTimeScale(float scale);
    static float TimeScale();
};

}  // namespace sw
