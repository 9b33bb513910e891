// The platform layer: the only file that talks to SDL.
#include "engine/render/Window.h"

#include <algorithm>
#include <SDL.h>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace sw {

namespace {
// Set near the end of a successful Open and cleared by Close only when it points at the window
// being closed, so a second window that fails to open leaves the first one registered.
Window* g_window = nullptr;

// A variable that exists but is empty counts as unset.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL finger ids are large and arbitrary; the game wants small ones, reused once a finger lifts.
std::map<SDL_FingerID, int>& Fingers() {
    // Kept between calls, because a finger's down, motion and up events can arrive in different
    // PumpEvents rounds and must find the same slot.
    static std::map<SDL_FingerID, int> fingers;
    return fingers;
}

// Returns the finger's slot, or gives a new finger the lowest free one: with slots 0 and 2 held,
// the next finger gets 1. `isNew` lets the caller start a touch whose down event it did not see.
int FingerSlot(SDL_FingerID id, bool& isNew) {
    auto& f = Fingers();
    auto it = f.find(id);
    isNew = it == f.end();
    if (!isNew) return it->second;
    int slot = 0;
    // Ends after at most one try more than there are known fingers, since n fingers cannot hold
    // all of the slots 0..n.
    for (;;) {
        bool taken = false;
        for (auto& entry : f)
            if (entry.second == slot) taken = true;
        if (!taken) break;
        ++slot;
    }
    f[id] = slot;
    return slot;
}

// Scales window points to drawable pixels and flips y, because SDL counts down from the top and
// Input is fed positions counted up from the bottom. With a 1280x720 window and a 2560x1440
// drawable, (100, 50) becomes (200, 1340).
Vec2 MousePixels(int x, int y, const WindowMetrics& m) {
    // A window size of zero uses scale 1 instead of dividing by zero.
    float sx = m.windowWidth > 0 ? static_cast<float>(m.drawableWidth) / m.windowWidth : 1.0f;
    float sy = m.windowHeight > 0 ? static_cast<float>(m.drawableHeight) / m.windowHeight : 1.0f;
    return {x * sx, m.drawableHeight - y * sy};
}

// SDL numbers the middle button 2 and the right one 3, so subtracting one from everything would
// swap them; the first three are mapped by hand.
int MouseButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return sdlButton - 1;  // X1 -> 3, X2 -> 4
    }
}
}  // namespace

// Keeps SDL types out of the header. A context exists only together with its window.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs to delete it.
Window::~Window() {
    Close();
}

Window* Window::Current() {
    return g_window;
}

// Has a lasting effect: on success SDL's video system stays running. Open depends on that, and
// Close shuts it down again.
bool Window::DisplayAvailable(std::string* reason) {
    if (!EnvSet("SDL_VIDEODRIVER") && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
        if (reason) *reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    // SDL counts its starts, so an already running video system is not started again; the single
    // quit in Close then balances the single start.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // A display server under load can refuse a connection for a moment (seen with Xvfb right
    // after the previous window closed): try a few times before calling it absent.
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        // Only SDL_VIDEODRIVER is set here, so there is no display server to wait for and one
        // attempt is enough.
        if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) break;
        // Waits 50, 100, 200, 400 and then 800 ms a time, just under four seconds in all if each
        // of the eight attempts fails.
        SDL_Delay(50u << std::min(attempt, 4));
    }
    if (reason) *reason = std::string("the video system did not start: ") + SDL_GetError();
    return false;
}

bool Window::Open(const WindowConfig& config, std::string* error) {
    // The message is built before this runs, so SDL_GetError still describes the failed call and
    // not something Close did while undoing the partial open.
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        Close();
        return false;
    };
    if (IsOpen()) return fail("a window is already open");
    if (g_window) return fail("another window is already open");
    std::string why;
    // Touches are fed as touches; SDL must not also turn the mouse into fake touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!DisplayAvailable(&why)) return fail("no display available: " + why);

    // These attributes are global to SDL and are read when a window and context are created, so
    // leftovers are cleared and the new values set before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // the scene draws off screen; this is a fallback
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // The desktop variant keeps the current display mode, so the configured size does not decide
    // the fullscreen resolution.
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl_->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     config.width, config.height, flags);
    if (!impl_->window) return fail(std::string("cannot create the window: ") + SDL_GetError());
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    // The context must be current before SetVSync, because the swap interval belongs to the
    // current context.
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    g_window = this;
    shouldClose_ = false;
    SetVSync(config.vsync);

    // Screen is filled in here so that code running before the first PumpEvents already sees real
    // sizes.
    int dw = 0, dh = 0;
    DrawableSize(dw, dh);
    Screen::width = dw;
    Screen::height = dh;
    Screen::fullScreen = IsFullscreen();
    float ddpi = 0;
    // Without a usable reading Screen::dpi keeps the value it had.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(impl_->window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        Screen::dpi = ddpi;
    // Fingers left from an earlier window may never send their up event, and would hold their
    // slots for good.
    Fingers().clear();
    return true;
}

// The context goes before the window it was made for. A second call finds both pointers null and
// has nothing left to release.
void Window::Close() {
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    // Noted before the pointer is cleared; it decides whether the video system is shut down.
    bool wasOpen = impl_->window != nullptr;
    impl_->context = nullptr;
    impl_->window = nullptr;
    if (g_window == this) g_window = nullptr;
    if (wasOpen) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::IsOpen() const {
    return impl_->window != nullptr;
}

void Window::SetFullscreen(bool on) {
    if (!impl_->window) return;
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Fullscreen could not be switched: ") + SDL_GetError());
    // Read back from SDL instead of copied from `on`, so a refused switch leaves the true state.
    Screen::fullScreen = IsFullscreen();
}

bool Window::IsFullscreen() const {
    // SDL's desktop-fullscreen flag includes this bit, so one test covers both kinds of
    // fullscreen.
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetTitle(std::string_view title) {
    // A string_view need not end in a zero byte, so a terminated copy is passed.
    if (impl_->window) SDL_SetWindowTitle(impl_->window, std::string(title).c_str());
}

void Window::SetVSync(bool on) {
    // Without a context the request is dropped, not remembered; Open applies its own config value.
    if (!impl_->context) return;
    // Adaptive sync first (tears rather than stalls when a frame is late), then plain.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::SwapBuffers() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

// Gives 0 by 0 when no window is open.
void Window::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &width, &height);
}

WindowMetrics Window::Metrics() const {
    WindowMetrics m;
    if (!impl_->window) return m;
    SDL_GetWindowSize(impl_->window, &m.windowWidth, &m.windowHeight);
    SDL_GL_GetDrawableSize(impl_->window, &m.drawableWidth, &m.drawableHeight);
    return m;
}

void Window::PumpEvents() {
    if (!impl_->window) return;
    // One snapshot serves the whole batch of events and is refreshed after each size change, so
    // mouse and touch positions later in the batch are scaled by the new size.
    WindowMetrics m = Metrics();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (TranslateEvent(&e, m)) {
            case WindowEvent::Quit:
                // Only raises the flag; the remaining events are still handled, and the window
                // stays open until its owner closes it.
                shouldClose_ = true;
                break;
            case WindowEvent::ToggleFullscreen:
                ToggleFullscreen();
                m = Metrics();
                break;
            case WindowEvent::Resized:
                m = Metrics();
                break;
            default:
                break;
        }
    }
    // A zero size is not passed on, so Screen keeps the last real one.
    if (m.drawableWidth > 0 && m.drawableHeight > 0) {
        Screen::width = m.drawableWidth;
        Screen::height = m.drawableHeight;
    }
}

KeyCode Window::KeyFromSdl(int32_t k) {
    // Printable keys, Backspace, Tab, Return, Escape and Delete share their ASCII numbers
    // with the game's key codes.
    if (k == SDLK_BACKSPACE || k == SDLK_TAB || k == SDLK_RETURN || k == SDLK_ESCAPE || k == SDLK_DELETE ||
        (k >= 32 && k < 127))
        return static_cast<KeyCode>(k);
    // Relies on KeyCode listing F1 to F12 in a row as SDL does: F5 is SDLK_F1 + 4 and becomes
    // KeyCode::F1 + 4.
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    // SDL places keypad 0 after keypad 9, so it falls outside this range and is handled in the
    // switch.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            return KeyCode::None;
    }
}

// Static, so it cannot act on a window itself: fullscreen, resize and quit go back as a result for
// PumpEvents to carry out. The finger slots are the one piece of state it keeps between events.
WindowEvent Window::TranslateEvent(const void* sdlEvent, const WindowMetrics& m) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_QUIT:
            return WindowEvent::Quit;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return WindowEvent::Quit;
                // One resize can raise both events; the second merely makes PumpEvents read the
                // same size again.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    return WindowEvent::Resized;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Input::FeedFocusLost();
                    return WindowEvent::Input;
                default:
                    return WindowEvent::None;
            }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return WindowEvent::None;
            Input::FeedMouseMove(MousePixels(e.motion.x, e.motion.y, m));
            return WindowEvent::Input;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return WindowEvent::None;
            // The position goes first, so a click lands where it happened even if no motion event
            // preceded it.
            Input::FeedMouseMove(MousePixels(e.button.x, e.button.y, m));
            Input::FeedMouseButton(MouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            return WindowEvent::Input;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return WindowEvent::None;
            // With flipped scrolling SDL reports negated amounts; a -1 is turned back into 1 here.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::FeedScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            return WindowEvent::Input;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return WindowEvent::None;  // held keys go down once
            bool down = e.type == SDL_KEYDOWN;
            KeyCode key = KeyFromSdl(e.key.keysym.sym);
            if (key == KeyCode::None) return WindowEvent::None;
            Input::FeedKey(key, down);
            // F11 also reaches Input like other keys. Only the press toggles, otherwise the
            // release would switch straight back.
            return down && key == KeyCode::F11 ? WindowEvent::ToggleFullscreen : WindowEvent::Input;
        }
        case SDL_TEXTINPUT:
            Input::FeedText(e.text.text);
            return WindowEvent::Input;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return WindowEvent::None;
            bool isNew = false;
            int id = FingerSlot(e.tfinger.fingerId, isNew);
            // Touch positions are fractions from the top left: (0.5, 0.25) on a 2000x1000 drawable
            // becomes (1000, 750).
            Vec2 p{e.tfinger.x * m.drawableWidth, (1.0f - e.tfinger.y) * m.drawableHeight};
            TouchPhase phase = TouchPhase::Moved;
            // A motion from an unknown finger, such as one already down when Open cleared the
            // slots, starts a touch so that Input sees a beginning.
            if (e.type == SDL_FINGERDOWN || (isNew && e.type == SDL_FINGERMOTION)) phase = TouchPhase::Began;
            if (e.type == SDL_FINGERUP) {
                phase = TouchPhase::Ended;
                // `id` is a copy, so the Ended touch still carries its slot while the next new
                // finger may already reuse it.
                Fingers().erase(e.tfinger.fingerId);
            }
            Input::FeedTouch(id, p, phase);
            return WindowEvent::Input;
        }
        default:
            return WindowEvent::None;
    }
}

}  // namespace sw
