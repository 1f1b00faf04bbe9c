#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;
struct RoutineTask;

// A routine: a coroutine that runs across frames on a component.
//
//   engine::Routine Blink(Label* label) {
//       for (;;) { label->Toggle(); co_await engine::WaitSeconds(0.5f); }
//   }
//   component->StartRoutine(Blink(label));
//
// Inside, co_await one of the waits below, or another Routine (it runs in place, its caller goes on when it
// ends). Waits for frames, seconds and conditions resume after the frame's component updates; EndOfFrame
// resumes after rendering. An exception leaving a routine is logged and ends that routine.
// A lambda routine gets what it needs as parameters: its captures die with the lambda object, before the
// routine has run to its end.
class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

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

    // co_await of a nested routine.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle caller);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, Child, NextFrame, Seconds, RealSeconds, Until, EndOfFrame };

struct Wait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;               // Seconds / RealSeconds: how long, from the co_await on
    double until = 0;                 // the clock reading to reach, set when the wait begins
    std::function<bool()> condition;  // Until
    std::uint64_t frame = 0;          // frame in which the wait began
    std::uint64_t pass = 0;           // scheduler pass in which it began
};

namespace detail {
void SetWait(Routine::Handle h, Wait wait);
}

// The awaitable waits. One can be kept and awaited again (a manager's interval made at start-up): each
// co_await counts its time from then on.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, wait); }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
WaitAwaiter NextFrame();
// Resumes in the first frame at least `seconds` of game time (scaled) after the co_await; never in the
// same frame.
WaitAwaiter WaitSeconds(float seconds);
// The same in real time: time scale and pauses of the game clock don't matter.
WaitAwaiter WaitRealSeconds(float seconds);
// Tests the condition once a frame from the next frame on; resumes when it holds.
WaitAwaiter WaitUntil(std::function<bool()> condition);
// Resumes after this frame's rendering.
WaitAwaiter EndOfFrame();

// The scheduler behind Component::StartRoutine; frame phases call RunFramePass/RunEndOfFramePass.
class Routines {
public:
    static RoutineHandle Start(Component& owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(const Component& owner);
    static bool IsRunning(RoutineHandle handle);
    static int Count();

    static void RunFramePass();
    static void RunEndOfFramePass();
    // Ends every routine (tests).
    static void Reset();
};

}  // namespace engine
