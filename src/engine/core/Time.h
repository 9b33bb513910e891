#pragma once
// Frame and simulation clocks. Scaled time stops when timeScale is 0 (and with it physics and
// the routines that wait on it); real time always runs.

namespace sw {

struct Time {
    static inline float deltaTime = 0;          // scaled frame time (fixedDeltaTime inside a physics step)
    static inline float unscaledDeltaTime = 0;  // real frame time
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;
    // Fast-forward: a frame asks for this many times the simulated time it would at this time
    // scale, so more fixed steps run per frame at the same step length (1 = off).
    static inline int fastForward = 1;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    // The next frame runs its frame handlers first and then exactly one physics step (with
    // nothing left over for the frames after): what frame handlers do in reaction to a switch
    // then all reaches the physics before its next step, at any frame rate.
    static inline bool handOverFrame = false;
    static inline double time = 0;          // scaled seconds since start (fixedTime inside a physics step)
    static inline double fixedTime = 0;     // scaled seconds at the current physics step
    static inline double unscaledTime = 0;  // real seconds of frames since start
    static inline double realtimeSinceStartup = 0;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        fixedDeltaTime = 0.02f;
        timeScale = 1;
        fastForward = 1;
        handOverFrame = false;
        maximumDeltaTime = 1.0f / 3.0f;
        time = fixedTime = unscaledTime = realtimeSinceStartup = 0;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace sw
