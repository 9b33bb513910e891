#pragma once
// The game window and its OpenGL 3.3 context; the platform layer (the only code that talks to
// SDL). It reports its drawable size in pixels to Screen (high-DPI aware), turns window,
// mouse, touch and key events into Input feeds, toggles fullscreen on F11 and raises a close
// request when the player closes the window. One window at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/Input.h"

namespace sw {

struct WindowConfig {
    std::string title = "Spanwright";
    int width = 1280;  // window size in screen points (pixels on a normal-DPI screen)
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
};

// Sizes the event translation needs: SDL reports the mouse in window points, touches as
// fractions of the window, and we feed Input drawable pixels.
struct WindowMetrics {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
};

// What one event meant besides any Input it fed.
enum class WindowEvent { None, Input, Quit, Resized, ToggleFullscreen };

class Window {
  public:
    Window();
    ~Window();  // closes
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether a window can be opened: false when neither DISPLAY nor WAYLAND_DISPLAY is set
    // (unless SDL_VIDEODRIVER picks a driver), or when SDL's video fails to start. `reason`
    // says which.
    static bool DisplayAvailable(std::string* reason = nullptr);

    bool Open(const WindowConfig& config, std::string* error = nullptr);
    void Close();
    bool IsOpen() const;

    // Handles every waiting event: feeds Input, follows resizes, F11, close requests.
    void PumpEvents();
    bool ShouldClose() const { return shouldClose_; }
    void RequestClose() { shouldClose_ = true; }

    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    bool IsFullscreen() const;
    void SetTitle(std::string_view title);
    void SetVSync(bool on);

    void SwapBuffers();
    void DrawableSize(int& width, int& height) const;
    WindowMetrics Metrics() const;

    // The open window, or null.
    static Window* Current();

    // Turns one SDL_Event (passed untyped so this header needs no SDL) into Input feeds.
    // Mouse events that SDL makes up from touches are ignored: the touch itself is fed.
    static WindowEvent TranslateEvent(const void* sdlEvent, const WindowMetrics& metrics);
    // The game's key code for an SDL key code (None when the game has no such key).
    static KeyCode KeyFromSdl(int32_t sdlKey);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool shouldClose_ = false;
};

}  // namespace sw
