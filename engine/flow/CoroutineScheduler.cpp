/*
 * Keeps started sequences in a map by id and resumes them when what they wait for has come. Start
 * runs the first step itself; later steps come from RunFrameStep and RunEndOfFrame, which gather
 * ready ids and pass them to Resume. A step leaves its new wait in the frame's promise, where the
 * readiness checks read it. A step may start, stop or finish other sequences, so ids are looked up
 * again before use, and StopId only flags a running sequence, which Resume then frees.
 */
#include "engine/flow/CoroutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

CoroutineScheduler::~CoroutineScheduler() { Clear(); }

Coroutine CoroutineScheduler::Start(Component* owner, Task task) {
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) return {};
    Task::Handle h = task.Release();
    if (!h) return {};
    const uint64_t id = nextId_++;
    Seq& s = seqs_[id];
    s.handle = h;
    s.owner = owner;
    ++owner->runningSequences;
    // The first step can already end the sequence and erase its node, so s must not be used after
    // this. The id is returned even then; awaiting it goes on at once, since it is no longer in
    // the map.
    Resume(id);
    return Coroutine{id};
}

void CoroutineScheduler::Stop(const Component* owner, Coroutine c) {
    auto it = seqs_.find(c.id);
    if (it == seqs_.end() || it->second.owner.get() != owner) return;
    StopId(c.id);
}

void CoroutineScheduler::StopOwner(const Component* owner) {
    // Collected first, because StopId can erase nodes and would break the walk over the map.
    std::vector<uint64_t> ids;
    for (auto& [id, s] : seqs_)
        if (s.owner.get() == owner) ids.push_back(id);
    for (uint64_t id : ids) StopId(id);
}

void CoroutineScheduler::StopId(uint64_t id) {
    auto it = seqs_.find(id);
    if (it == seqs_.end()) return;
    // Never free a frame from inside itself: the running step ends at its next suspension.
    if (it->second.running) it->second.stopRequested = true;
    else Erase(id);
}

void CoroutineScheduler::Erase(uint64_t id) {
    auto node = seqs_.extract(id);
    if (node.empty()) return;
    Seq& s = node.mapped();
    if (Component* c = s.owner.get()) --c->runningSequences;
    // Destroying the frame runs the destructors of its locals, which may reach the scheduler
    // again; the node is already out of the map.
    if (s.handle) s.handle.destroy();
}

bool CoroutineScheduler::WaitsOnEndedSequence(const Seq& s) const {
    const auto& p = s.handle.promise();
    // Ids are not reused, so an id missing from the map has finished or been stopped.
    return p.wait == Task::WaitKind::Sequence && seqs_.count(p.waitFor) == 0;
}

void CoroutineScheduler::Resume(uint64_t id) {
    for (;;) {
        auto it = seqs_.find(id);
        if (it == seqs_.end()) return;
        Seq& s = it->second;  // map nodes stay put while others come and go
        if (s.running) return;
        Component* owner = s.owner.get();
        if (s.stopRequested || !owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
            Erase(id);
            return;
        }
        s.pass = pass_;
        s.running = true;
        s.handle.promise().wait = Task::WaitKind::None;
        s.handle.resume();
        // A stop during the step only set stopRequested, because running was true, so s is still
        // valid here.
        s.running = false;
        if (s.stopRequested) {
            Erase(id);
            return;
        }
        if (s.handle.done()) {
            // Erased before its waiters run, so that one awaiting this id again finds it ended.
            Erase(id);
            ResumeWaitersOf(id);
            return;
        }
        if (!WaitsOnEndedSequence(s)) return;
        // Awaited a sequence that already ended: go on at once.
    }
}

void CoroutineScheduler::ResumeWaitersOf(uint64_t id) {
    std::vector<uint64_t> waiters;
    for (auto& [wid, s] : seqs_) {
        const auto& p = s.handle.promise();
        if (!s.running && p.wait == Task::WaitKind::Sequence && p.waitFor == id) waiters.push_back(wid);
    }
    for (uint64_t w : waiters) Resume(w);
}

bool CoroutineScheduler::ReadyInStep(const Seq& s, double now, long frame) {
    const auto& p = s.handle.promise();
    switch (p.wait) {
        // Rounding may leave now just short of resumeAt, so a wait may end up to kEpsilon early.
        case Task::WaitKind::Seconds: return now + Time::kEpsilon >= p.resumeAt;
        case Task::WaitKind::NextFrame: return frame >= p.resumeFrame;
        default: return false;
    }
}

// A sequence waiting on a live one adds nothing, since the awaited one brings its own time. Waits
// until 12.5 and 14 give 12.5; a NextFrame wait beside them gives now.
double CoroutineScheduler::NextDue(double now) const {
    double next = std::numeric_limits<double>::infinity();
    for (auto& [id, s] : seqs_) {
        if (s.running) continue;
        const auto& p = s.handle.promise();
        if (p.wait == Task::WaitKind::Seconds) next = std::min(next, p.resumeAt);
        else if (p.wait != Task::WaitKind::Sequence || WaitsOnEndedSequence(s)) return now;
    }
    return next;
}

void CoroutineScheduler::RunFrameStep(double now, long frame) {
    ++pass_;
    ready_.clear();
    for (auto& [id, s] : seqs_) {
        if (s.running) continue;
        // A sequence whose awaited sequence was stopped goes on at this step.
        if (ReadyInStep(s, now, frame) || WaitsOnEndedSequence(s)) ready_.push_back(id);
    }
    for (size_t i = 0; i < ready_.size(); ++i) {
        auto it = seqs_.find(ready_[i]);
        // An earlier resume in this pass may have erased this sequence or changed its wait, so it
        // is tested again.
        if (it == seqs_.end() || it->second.running || it->second.pass == pass_) continue;
        if (!ReadyInStep(it->second, now, frame) && !WaitsOnEndedSequence(it->second)) continue;
        Resume(ready_[i]);
    }
}

void CoroutineScheduler::RunEndOfFrame(long frame) {
    ++pass_;
    ready_.clear();
    for (auto& [id, s] : seqs_) {
        const auto& p = s.handle.promise();
        if (!s.running && p.wait == Task::WaitKind::EndOfFrame && frame >= p.resumeFrame) ready_.push_back(id);
    }
    for (size_t i = 0; i < ready_.size(); ++i) {
        auto it = seqs_.find(ready_[i]);
        if (it == seqs_.end() || it->second.running || it->second.pass == pass_) continue;
        const auto& p = it->second.handle.promise();
        if (p.wait != Task::WaitKind::EndOfFrame || frame < p.resumeFrame) continue;
        Resume(ready_[i]);
    }
}

void CoroutineScheduler::PurgeDead() {
    if (seqs_.empty()) return;
    std::vector<uint64_t> dead;
    for (auto& [id, s] : seqs_)
        if (!s.owner) dead.push_back(id);
    for (uint64_t id : dead) StopId(id);
}

void CoroutineScheduler::Clear() {
    // Frame destructors may call back into the scheduler, so one node is taken out at a time and
    // the map is looked at afresh.
    while (!seqs_.empty()) {
        auto node = seqs_.extract(seqs_.begin());
        if (node.mapped().handle) node.mapped().handle.destroy();
    }
}

}  // namespace engine
