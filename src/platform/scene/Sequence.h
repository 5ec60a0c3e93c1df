// Timed sequences: C++20 coroutines started on a component.
//
//     engine::Sequence Blink() {
//         co_await engine::Wait(0.5f);       // scaled seconds
//         co_await engine::WaitReal(1.0f);   // real seconds, ignores the time scale
//         co_await engine::NextFrame();
//         co_await OtherSequence();          // nested: runs to its end first
//     }
//     component->StartSequence(Blink());
//
// A sequence runs until its first wait inside StartSequence, then resumes in
// the frame's sequence phase once its wait is over. It stops (its frame is
// destroyed, locals and all) when its component's object is deactivated or
// destroyed, when the component is destroyed, or by StopSequence. A wait of 0
// or less resumes on the next frame.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/base/Coroutine.h"

namespace engine {

struct SequenceState;  // scheduler bookkeeping, one per started sequence

class Sequence {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the sequence that awaits this one
        SequenceState* state = nullptr;        // set when started or awaited
        Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return bool(handle_); }

    // Awaiting a sequence from another runs it as a nested step.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
    void await_resume() noexcept {}

    // The promise type is the same for every sequence, so an awaiter can find the state.
    static SequenceState* StateOf(std::coroutine_handle<> h) {
        return Handle::from_address(h.address()).promise().state;
    }

private:
    Handle handle_;
};

struct WaitAwaiter {
    enum class Kind { Scaled, Real, Frame } kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return {WaitAwaiter::Kind::Scaled, seconds}; }
inline WaitAwaiter WaitReal(double seconds) { return {WaitAwaiter::Kind::Real, seconds}; }
inline WaitAwaiter NextFrame() { return {WaitAwaiter::Kind::Frame, 0}; }

// Identifies one started sequence; StopSequence with a finished or unknown id does nothing.
struct SequenceId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SequenceId&) const = default;
};

}  // namespace engine
