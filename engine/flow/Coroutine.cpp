/*
 * Turns each co_await in a Task into a record on its promise: the kind of wait and the time, frame
 * or sequence id that ends it. The awaits here always suspend, even for a zero delay, and resuming
 * is left to whoever reads the record. Task is the sole owner of its coroutine handle.
 */
#include "engine/flow/Coroutine.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

long CurrentFrame() { return Engine::Exists() ? Engine::Get().impl().frameCount : 0; }

// End-of-frame waits resume at step 9 of the running frame; awaited at step 9 itself or between
// frames, they resume at step 9 of the next frame.
long EndOfFrameTarget() {
    if (!Engine::Exists()) return 1;
    const Engine::Impl& e = Engine::Get().impl();
    // In frame 10, a wait begun at step 5 targets frame 10; one begun at step 9 targets frame 11.
    return (e.inFrame && e.step < 9) ? e.frameCount : e.frameCount + 1;
}

}  // namespace

void Task::promise_type::unhandled_exception() {
    // The rethrow below only sorts the exception by type for the log; it does not reach the code
    // that resumed the sequence.
    wait = WaitKind::None;
    try {
        throw;
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("Timed sequence stopped by an exception: ") + ex.what());
    } catch (...) {
        Debug::LogError("Timed sequence stopped by an unknown exception");
    }
}

co::suspend_always Task::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    // Negative delays count as zero.
    resumeAt = Time::time() + (w.seconds > 0 ? w.seconds : 0);
    return {};
}

co::suspend_always Task::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    resumeFrame = CurrentFrame() + 1;
    return {};
}

co::suspend_always Task::promise_type::await_transform(WaitForFixedUpdate) {
    return await_transform(NextFrame{});
}

co::suspend_always Task::promise_type::await_transform(WaitForEndOfFrame) {
    wait = WaitKind::EndOfFrame;
    resumeFrame = EndOfFrameTarget();
    return {};
}

co::suspend_always Task::promise_type::await_transform(Coroutine c) {
    wait = WaitKind::Sequence;
    waitFor = c.id;
    return {};
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        // The old coroutine must be destroyed before its handle is overwritten, and the source
        // emptied so that only one Task destroys the new one.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

}  // namespace engine
