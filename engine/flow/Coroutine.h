#pragma once
// Timed sequences as C++20 coroutines. A sequence is a member function returning Task; a
// component starts it with StartCoroutine and owns it. Inside, a sequence awaits one of:
//   co_await WaitForSeconds(s);   // first frame whose game time reached start + s
//   co_await NextFrame();         // the next frame's sequence step
//   co_await WaitForEndOfFrame(); // after this frame's render and end-of-frame destruction
//   co_await someCoroutine;       // a Coroutine returned by StartCoroutine, until it ends
//                                 // (at once when it has already ended; in the same step when it
//                                 // completes; at the next sequence step when it was stopped)
// An exception escaping a sequence is logged as an error and ends that sequence.
// Parameters of a sequence must be taken by value: the frame outlives the caller's arguments.
#include <cstdint>

#include "engine/flow/CoroutineStd.h"

namespace engine {

class CoroutineScheduler;

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct NextFrame {};
struct WaitForEndOfFrame {};
// Resumes at the next fixed physics step; the engine has none, so it behaves as NextFrame.
struct WaitForFixedUpdate {};

// Id of a started sequence; awaitable from another sequence. 0 = none.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

class Task {
public:
    enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Sequence };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;   // game time, for Seconds
        uint64_t waitFor = 0;  // sequence id, for Sequence
        long resumeFrame = 0;  // frame number, for NextFrame / EndOfFrame

        Task get_return_object() { return Task(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        co::suspend_always await_transform(WaitForSeconds w);
        co::suspend_always await_transform(NextFrame);
        co::suspend_always await_transform(WaitForEndOfFrame);
        co::suspend_always await_transform(WaitForFixedUpdate);
        co::suspend_always await_transform(Coroutine c);
    };
    using Handle = co::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    // Hands the frame over to the scheduler.
    Handle Release() { auto h = handle_; handle_ = {}; return h; }

private:
    Handle handle_{};
};

}  // namespace engine
