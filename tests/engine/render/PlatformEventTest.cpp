// The platform layer's event translation, fed hand-made SDL events (no window needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Window.h"

namespace sw::test {
namespace {

// A high-DPI window: 640 x 360 points, 1280 x 720 pixels.
const WindowMetrics kHiDpi{640, 360, 1280, 720};

// Feeds hand-built events through the window's static translation at two pixels per point. The
// return value is checked at once, while the resulting input state is read after
// Input::BeginFrame, so the order is send, begin frame, query.
class RenderPlatformEvents : public ::testing::Test {
  protected:
    // Input is global state, and the test framework builds a new fixture for each test, so
    // resetting here keeps keys and touches from leaking between tests.
    RenderPlatformEvents() { Input::Reset(); }
    WindowEvent Send(SDL_Event e) { return Window::TranslateEvent(&e, kHiDpi); }
    // Finger x and y are fractions of the window, measured from the top left. Touch id 1 stands
    // for an ordinary touch device, unlike SDL_MOUSE_TOUCHID, whose events are dropped.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
};

TEST_F(RenderPlatformEvents, MouseIsFedInPixelsFromTheBottomLeft) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 50;
    EXPECT_EQ(Send(move), WindowEvent::Input);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 50;
    Send(down);
    Input::BeginFrame();
    // Points are doubled to pixels, giving x = 200. The y of 50 points is 100 pixels from the top
    // and is flipped to 620 from the bottom.
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 200);
    EXPECT_FLOAT_EQ(Input::MousePosition().y, 720 - 100);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(RenderPlatformEvents, MouseEventsMadeUpFromTouchesAreIgnored) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    // SDL can report one touch a second time as a mouse event, and a mouse press as a touch.
    // Accepting both forms would count a single press twice, so the marked copies return None and
    // leave no input behind.
    down.button.which = SDL_TOUCH_MOUSEID;
    down.button.button = SDL_BUTTON_LEFT;
    EXPECT_EQ(Send(down), WindowEvent::None);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.which = SDL_TOUCH_MOUSEID;
    move.motion.x = 300;
    EXPECT_EQ(Send(move), WindowEvent::None);
    SDL_Event touchFromMouse = Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    touchFromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_EQ(Send(touchFromMouse), WindowEvent::None);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(RenderPlatformEvents, FingersBecomeTouchesInPixelsWithSmallIds) {
    // SDL finger ids can be large and arbitrary, so the game gets small ids handed out in order of
    // touch: 0 for this finger and 1 for the next.
    Send(Finger(SDL_FINGERDOWN, 1234567890123LL, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f));
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
    // The order of the touch list is not relied on; the pair is sorted by id before checking.
    if (t0.fingerId != 0) std::swap(t0, t1);
    EXPECT_EQ(t0.fingerId, 0);
    EXPECT_EQ(t1.fingerId, 1);
    // x is 0.25 * 1280 = 320, and y is 720 - 0.25 * 720 = 540.
    EXPECT_FLOAT_EQ(t0.position.x, 320);
    EXPECT_FLOAT_EQ(t0.position.y, 540);  // a quarter down from the top
    EXPECT_EQ(t0.phase, TouchPhase::Began);

    Send(Finger(SDL_FINGERUP, 1234567890123LL, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERMOTION, 42, 0.8f, 0.5f));
    Input::BeginFrame();
    bool sawEnd = false, sawMove = false;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        // A lifted finger is still listed for one frame with the Ended phase, and the other finger
        // keeps id 1 although id 0 has gone up.
        if (t.fingerId == 0) sawEnd = t.phase == TouchPhase::Ended;
        if (t.fingerId == 1) sawMove = t.phase == TouchPhase::Moved && t.position.x == 0.8f * 1280;
    }
    EXPECT_TRUE(sawEnd);
    EXPECT_TRUE(sawMove);

    Send(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f));  // takes the freed id
    Input::BeginFrame();
    // The new finger is found by its Began phase. Finger 42 still holds id 1, so the lowest free
    // id is 0.
    bool reused = false;
    for (int i = 0; i < Input::TouchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) reused = Input::GetTouch(i).fingerId == 0;
    EXPECT_TRUE(reused);
}

TEST_F(RenderPlatformEvents, KeysGoDownOnceAndF11AsksForFullscreen) {
    EXPECT_EQ(Send(Key(SDL_KEYDOWN, SDLK_c)), WindowEvent::Input);
    // Auto-repeat of a held key is dropped, so it cannot count as a second press.
    EXPECT_EQ(Send(Key(SDL_KEYDOWN, SDLK_c, true)), WindowEvent::None);
    // Pressing F11 is returned as a request for the caller to act on, while its release is plain
    // input.
    EXPECT_EQ(Send(Key(SDL_KEYDOWN, SDLK_F11)), WindowEvent::ToggleFullscreen);
    EXPECT_EQ(Send(Key(SDL_KEYUP, SDLK_F11)), WindowEvent::Input);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
    EXPECT_TRUE(Input::GetKey(KeyCode::C));
}

TEST_F(RenderPlatformEvents, KeyCodesMapToTheGamesNumbers) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode game;
    };
    // The pairs cover both ends of the digit, letter and function key ranges. Keypad 0 needs its
    // own row because SDL numbers it after keypad 9, not before 1. Caps Lock has no game key and
    // maps to None.
    const Case cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_DELETE, KeyCode::Delete},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_1, KeyCode::Keypad1},
        {SDLK_KP_9, KeyCode::Keypad9},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_KP_PLUS, KeyCode::KeypadPlus},
        {SDLK_KP_MINUS, KeyCode::KeypadMinus},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LALT, KeyCode::LeftAlt},
        {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(Window::KeyFromSdl(c.sdl), c.game) << "SDL key " << c.sdl;
}

TEST_F(RenderPlatformEvents, QuitAndCloseAskToStopAndWheelDirectionIsHonoured) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Send(quit), WindowEvent::Quit);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    // Closing the window gives the same result as a quit event, so callers handle one case.
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(Send(close), WindowEvent::Quit);
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_EQ(Send(resize), WindowEvent::Resized);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise field is filled in, so the scroll must come from it. The flipped direction
    // reverses the sign, turning 2 into -2.
    wheel.wheel.preciseY = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Send(wheel);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, -2);
}

}  // namespace
}  // namespace sw::test
