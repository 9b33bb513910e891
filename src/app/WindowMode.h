#pragma once
// The game in its window: opens it, builds an engine with input and rendering, runs frames
// until the window closes (or, for a screenshot, a set number of frames).

#include <filesystem>
#include <functional>
#include <string>

namespace sw {

class Engine;

struct WindowOptions {
    std::string title = "Spanwright";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // Set: render `frames` frames, save the last as this PNG and return (0 when it was saved).
    // Frames then advance a fixed 1/60 s so the picture is the same every run.
    std::filesystem::path screenshotPath;
    int frames = 30;
    // Extra systems (physics, audio ...), added after input and before rendering.
    std::function<void(Engine&)> addSystems;
};

// Exit code: 0 fine, 1 the window or OpenGL failed or the screenshot was not saved,
// 2 no display (one line on stderr says so).
int RunWindowed(const WindowOptions& opts, std::function<void(Engine&)> buildScene);

}  // namespace sw
