/*
 * Runs the engine for tests with a fixed frame time and null sound and drawing. Pointer calls turn
 * world points into screen points and feed them to Input, and the systems see them when a frame
 * runs. PressAt, MoveTo and ReleaseAt therefore need a call to Frames after them, while Drag and
 * Tap run their own.
 */
#include "Harness.h"

#include <random>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/ColliderPointer.h"
#include "engine/ui/UiSystem.h"

namespace sw::test {

Harness::Harness(float frameSeconds) : dt_(frameSeconds) {
    // The log is shared by the whole process, so it is emptied here to keep lines of earlier tests
    // out of LogContains and LogCount.
    Log::Clear();
    engine_.AddSystem<SceneLoadSystem>();
    engine_.AddSystem<InputSystem>();
    engine_.AddSystem<UiSystem>();
    engine_.AddSystem<PhysicsSystem>();
    engine_.AddSystem<ColliderPointerSystem>();
    engine_.AddSystem<AudioSystem>(AudioMode::Null);
    engine_.AddSystem<RenderSystem>(Backend::Null);
}

Harness::~Harness() {
    if (!temp_.empty()) {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the program.
        std::error_code ec;
        std::filesystem::remove_all(temp_, ec);
    }
}

void Harness::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(dt_);
}

// Adding 0.5 rounds to the nearest frame, so 0.3 s at 0.02 s gives 15 frames even if the division
// lands just under 15.
void Harness::Seconds(float seconds) { Frames(static_cast<int>(seconds / dt_ + 0.5f)); }

Vec2 Harness::ScreenOf(Vec3 world) const {
    Camera* cam = Camera::Main();
    // Without a main camera, world x and y serve as screen coordinates.
    if (!cam) return {world.x, world.y};
    Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void Harness::PressAt(Vec3 world) {
    Input::FeedMouseMove(ScreenOf(world));
    Input::FeedMouseButton(0, true);
}

void Harness::MoveTo(Vec3 world) { Input::FeedMouseMove(ScreenOf(world)); }

void Harness::ReleaseAt(Vec3 world) {
    Input::FeedMouseMove(ScreenOf(world));
    Input::FeedMouseButton(0, false);
}

void Harness::Drag(Vec3 from, Vec3 to, int moveFrames) {
    PressAt(from);
    Frames(1);
    for (int i = 1; i <= moveFrames; ++i) {
        // With two move frames, t is 0.5 and then 1, so the pointer stops halfway and then at
        // `to`; the whole drag takes four frames.
        float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        MoveTo(from + (to - from) * t);
        Frames(1);
    }
    ReleaseAt(to);
    Frames(1);
}

void Harness::Tap(Vec3 world) {
    PressAt(world);
    Frames(1);
    ReleaseAt(world);
    Frames(1);
}

bool Harness::LogContains(const std::string& fragment) const { return Log::Contains(fragment); }
int Harness::LogCount(const std::string& fragment) const { return Log::Count(fragment); }

const std::filesystem::path& Harness::TempDir() {
    // The folder is made on the first call and reused after that. The random number keeps runs at
    // the same time apart.
    if (temp_.empty()) {
        std::random_device rd;
        temp_ = std::filesystem::temp_directory_path() / ("spanwright-test-" + std::to_string(rd()));
        std::filesystem::create_directories(temp_);
    }
    return temp_;
}

}  // namespace sw::test
