#include "app/WindowMode.h"

#include <algorithm>
#include <iostream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/FramePacing.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/services/Application.h"

namespace sw {

int RunWindowed(const WindowOptions& opts, std::function<void(Engine&)> buildScene) {
    std::string why;
    if (!Window::DisplayAvailable(&why)) {
        std::cerr << "spanwright: no display available (set DISPLAY or use --headless)\n";
        return 2;
    }
    const bool screenshot = !opts.screenshotPath.empty();
    WindowConfig config;
    config.title = opts.title;
    config.width = opts.width;
    config.height = opts.height;
    config.fullscreen = opts.fullscreen;
    config.vsync = opts.vsync && !screenshot;  // a screenshot run need not wait for the display

    Window window;  // outlives the engine: the renderer's GL objects go first
    std::string error;
    if (!window.Open(config, &error)) {
        std::cerr << "spanwright: cannot open the game window: " << error << "\n";
        return 1;
    }

    Engine engine;
    // Frames are paced on the real clock; a scene that sets no pace of its own gets the
    // display's usual 60 rather than as many frames as the processor can make. A screenshot
    // run steps fixed frames on the engine's manual clock and waits for nothing.
    FramePacing::vSyncCount = config.vsync ? 1 : 0;
    if (!screenshot) {
        FramePacing::SetClock(std::make_shared<SteadyFrameClock>());
        FramePacing::targetFrameRate = 60;
    }
    engine.AddSystem<InputSystem>();
    if (opts.addSystems) opts.addSystems(engine);
    RenderSystem* render = engine.AddSystem<RenderSystem>(Backend::OpenGL);
    if (render->Kind() != Backend::OpenGL) {
        std::cerr << "spanwright: OpenGL 3.3 is not available for the game window\n";
        return 1;
    }
    if (buildScene) buildScene(engine);

    if (screenshot) {
        std::error_code ec;
        std::filesystem::remove(opts.screenshotPath, ec);  // an old picture must not pass for a new one
        const int frames = std::max(opts.frames, 1);
        for (int i = 0; i < frames && !window.ShouldClose(); ++i) {
            window.PumpEvents();
            if (i == frames - 1) ScreenCapture::CaptureScreenshot(opts.screenshotPath);
            engine.Frame(1.0f / 60.0f);
        }
        if (!std::filesystem::exists(opts.screenshotPath, ec)) {
            std::cerr << "spanwright: the screenshot " << opts.screenshotPath.string() << " was not saved\n";
            return 1;
        }
        return 0;
    }

    FrameLoop loop(engine);
    int vsync = FramePacing::vSyncCount;
    const double started = FramePacing::Clock().Now();
    while (true) {
        window.PumpEvents();
        if (window.ShouldClose() || Application::QuitRequested()) break;
        loop.Step();
        if (FramePacing::vSyncCount != vsync) {
            vsync = FramePacing::vSyncCount;
            window.SetVSync(vsync > 0 && opts.vsync);
        }
    }
    const double seconds = FramePacing::Clock().Now() - started;
    if (seconds > 0)
        Log::Write("Frames: " + std::to_string(loop.Steps()) + " run, " +
                   std::to_string(render->Stats().frames) + " drawn in " + std::to_string(seconds) + " s");
    return 0;
}

}  // namespace sw
