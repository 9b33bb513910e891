#include "app/WindowMode.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <system_error>

#include "engine/core/Engine.h"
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

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (true) {
        window.PumpEvents();
        if (window.ShouldClose() || Application::QuitRequested()) break;
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Frame(std::clamp(dt, 0.0f, 0.25f));  // a stall (dragging the window) is not a leap
    }
    return 0;
}

}  // namespace sw
