#pragma once
// Drives the real engine without a window: physics, null rendering and sound, input and the
// interface run as in the game; tests advance frames or simulated seconds with a fixed frame
// time, tap and drag at world points through the main camera, and read the log.

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"

namespace sw::test {

class Harness {
public:
    explicit Harness(float frameSeconds = 0.02f);
    ~Harness();

    Engine& engine() { return engine_; }

    void Frames(int n);
    // Advances `seconds` of frames (scaled time permitting).
    void Seconds(float seconds);

    // The pointer at a world point of the z = 0 plane, seen through the main camera.
    Vec2 ScreenOf(Vec3 world) const;
    void PressAt(Vec3 world);
    void MoveTo(Vec3 world);
    void ReleaseAt(Vec3 world);
    // Press at `from`, a frame, move to `to` over a few frames, release, a frame.
    void Drag(Vec3 from, Vec3 to, int moveFrames = 2);
    void Tap(Vec3 world);

    bool LogContains(const std::string& fragment) const;
    int LogCount(const std::string& fragment) const;

    // A fresh folder for this test's files, removed with the harness.
    const std::filesystem::path& TempDir();

private:
    Engine engine_;
    float dt_;
    std::filesystem::path temp_;
};

}  // namespace sw::test
