#pragma once
// Timed routines (coroutines) started by components:
//
//   Routine WaitForIt2(float t) { co_await WaitForSeconds{t}; AllowSnap = true; }
//   StartCoroutine(WaitForIt2(0.2f), "WaitForIt2");
//
// A routine runs at once up to its first co_await. Waits are in scaled time (they stop while
// the time scale is 0), the next frame, or the end of the frame. A scaled-time wait begun in a
// physics step (FixedUpdate, a physics notice, or a routine resumed there) ends after the
// physics step that reaches its time, so what it does lands between the same two steps at any
// frame rate; one begun in frame code ends with the frame's routines. A routine ends with its
// component (destroyed) or when the component's object is deactivated, or when stopped by name.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace sw {

struct RoutineWait {
    enum Kind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };
    Kind kind = None;
    double until = 0;       // Seconds / RealSeconds
    int afterFrame = 0;     // NextFrame: resumes in a frame later than this one
    std::function<bool()> predicate;  // Until
    // A Seconds wait that began inside a physics step resumes on the simulation clock: after
    // the first step that reaches its time, whatever the frame rate.
    bool onStep = false;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// co_await WaitForSeconds{0.2f}: scaled seconds.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await WaitForSecondsRealtime{1}: real seconds, not affected by the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the next frame, after the frame handlers.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await EndOfFrame{}: resumes after this frame has been rendered.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await WaitUntil{[&]{ return done; }}: checked once a frame, after the frame handlers.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace sw
