/*
 * Keeps started coroutines as tasks and resumes them when their waits are over. Start drives a new
 * task at once up to its first wait; after that the frame pass and the end-of-frame pass pick the
 * tasks that are ready. A co_await stores its wait in the task and suspends, which brings control
 * back to Drive. Nested routines share their caller's task and sit above it on the stack. Stopping
 * a task that is being resumed only marks it, and its frames are destroyed once the resume
 * returns.
 */
#include "engine/routine/Routine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

// One started routine together with the nested routines it awaits. The task owns the coroutine
// frames on its stack.
struct RoutineTask {
    std::uint64_t id = 0;
    const Component* owner = nullptr;
    std::vector<Routine::Handle> stack;  // innermost last
    Wait wait;
    // Set while Drive is working on the task; a coroutine may only be destroyed while suspended,
    // so Finish must not release the frames then.
    bool running = false;
    bool finished = false;
};

namespace {

// A plain bool stays readable after the static scheduler is destroyed, so late Stop and StopAll
// calls can return without touching it.
bool g_schedulerAlive = false;

struct Scheduler {
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    std::uint64_t nextId = 1;
    // Waits are stamped with this number and need a later pass: one begun between passes at 5 may
    // resume in pass 6.
    std::uint64_t pass = 1;
    bool sweeping = false;

    Scheduler() { g_schedulerAlive = true; }
    ~Scheduler() {
        g_schedulerAlive = false;
        for (auto& t : tasks)
            Release(*t);
    }

    static void Release(RoutineTask& t) {
        // Innermost first: a caller's frame outlives what it awaits.
        while (!t.stack.empty()) {
            t.stack.back().destroy();
            t.stack.pop_back();
        }
        t.finished = true;
    }

    void Finish(RoutineTask& t) {
        if (t.running) {
            t.finished = true;  // the driver releases it when the resume returns
        } else if (!t.finished || !t.stack.empty()) {
            Release(t);
        }
    }

    // Resumes the innermost frame again and again until the task waits for something other than a
    // child, ends or is stopped. Both a child's start and the return to its caller happen within
    // this loop, without waiting for another pass.
    void Drive(RoutineTask& t) {
        t.running = true;
        while (!t.finished && !t.stack.empty()) {
            Routine::Handle h = t.stack.back();
            // Cleared first, so the kind read after the resume was set by that resume.
            t.wait = {};
            h.resume();
            // The routine was stopped during its own resume; Release below destroys the frames.
            if (t.finished) break;
            if (h.done()) {
                // An error in a nested routine ends the whole task: its callers are not resumed
                // and so cannot catch it.
                if (auto error = h.promise().error) {
                    try {
                        std::rethrow_exception(error);
                    } catch (const std::exception& e) {
                        spdlog::error("routine ended by an exception: {}", e.what());
                    } catch (...) {
                        spdlog::error("routine ended by an unknown exception");
                    }
                    t.finished = true;
                    break;
                }
                t.stack.pop_back();
                h.destroy();
                continue;  // the caller goes on at once
            }
            if (t.wait.kind == WaitKind::Child) continue;  // start the nested routine now
            break;
        }
        t.running = false;
        if (t.finished || t.stack.empty()) Release(t);
    }

    bool Ready(RoutineTask& t, bool endOfFrame) {
        const Wait& w = t.wait;
        if (w.pass >= pass) return false;  // began during this pass
        // This comes before the frame test because an end-of-frame wait may resume in the frame it
        // began.
        if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
        // Even WaitSeconds(0) begun in frame 10 has to wait for frame 11.
        if (w.frame >= Time::FrameCount()) return false;
        switch (w.kind) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Seconds:
                // The margin absorbs rounding: a clock at 0.4999999 still satisfies a wait until
                // 0.5, instead of costing another frame.
                return Time::Elapsed() + 1e-6 >= w.until;
            case WaitKind::RealSeconds:
                return Time::UnscaledElapsed() + 1e-6 >= w.until;
            case WaitKind::Until:
                return w.condition && w.condition();
            default:
                return false;
        }
    }

    void RunPass(bool endOfFrame) {
        ++pass;
        sweeping = true;
        // Tasks started during the pass are appended and skipped by their wait's pass stamp.
        for (size_t i = 0; i < tasks.size(); ++i) {
            // A routine may start others and make the vector reallocate; the task itself is on the
            // heap, so this reference stays valid.
            RoutineTask& t = *tasks[i];
            if (t.finished || t.running) continue;
            if (Ready(t, endOfFrame)) Drive(t);
        }
        sweeping = false;
        // Erasing waits until the loop is over, since it would shift the indices.
        std::erase_if(tasks, [](const auto& t) { return t->finished && !t->running; });
    }

    RoutineTask* Find(std::uint64_t id) {
        for (auto& t : tasks)
            if (t->id == id && !t->finished) return t.get();
        return nullptr;
    }
};

Scheduler& S() {
    static Scheduler scheduler;
    return scheduler;
}

}  // namespace

void detail::SetWait(Routine::Handle h, Wait wait) {
    RoutineTask* t = h.promise().task;
    wait.frame = Time::FrameCount();
    wait.pass = S().pass;
    if (wait.kind == WaitKind::Seconds) wait.until = Time::Elapsed() + wait.seconds;
    if (wait.kind == WaitKind::RealSeconds) wait.until = Time::UnscaledElapsed() + wait.seconds;
    t->wait = std::move(wait);
}

// Takes the child's frame from the Routine object, whose destructor then has nothing to destroy.
// The child isn't resumed here: control returns to Drive, which finds it on top of the stack.
void Routine::await_suspend(Handle caller) {
    RoutineTask* t = caller.promise().task;
    Handle child = Release();
    child.promise().task = t;
    t->stack.push_back(child);
    t->wait = Wait{};
    t->wait.kind = WaitKind::Child;
}

namespace {
WaitAwaiter MakeWait(WaitKind kind, double seconds = 0, std::function<bool()> condition = {}) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.seconds = seconds;
    a.wait.condition = std::move(condition);
    return a;
}
}  // namespace

WaitAwaiter NextFrame() {
    return MakeWait(WaitKind::NextFrame);
}

WaitAwaiter WaitSeconds(float seconds) {
    return MakeWait(WaitKind::Seconds, seconds);
}

WaitAwaiter WaitRealSeconds(float seconds) {
    return MakeWait(WaitKind::RealSeconds, seconds);
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return MakeWait(WaitKind::Until, 0, std::move(condition));
}

WaitAwaiter EndOfFrame() {
    return MakeWait(WaitKind::EndOfFrame);
}

RoutineHandle Routines::Start(Component& owner, Routine routine) {
    Scheduler& s = S();
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = s.nextId++;
    task->owner = &owner;
    task->stack.push_back(h);
    // Must be set before Drive, because the first co_await finds its task through the promise.
    h.promise().task = task.get();
    RoutineTask* raw = task.get();
    s.tasks.push_back(std::move(task));
    // Copied now because the task may be erased before the return.
    const RoutineHandle handle{raw->id};
    s.Drive(*raw);
    // During a pass RunPass does the erasing. Tasks still being driven further up the call stack
    // are spared by the running test.
    if (!s.sweeping) std::erase_if(s.tasks, [](const auto& t) { return t->finished && !t->running; });
    return handle;
}

void Routines::Stop(RoutineHandle handle) {
    if (!g_schedulerAlive || !handle) return;
    if (RoutineTask* t = S().Find(handle.id)) S().Finish(*t);
}

void Routines::StopAll(const Component& owner) {
    if (!g_schedulerAlive) return;
    Scheduler& s = S();
    // Goes by index because destroying a frame runs the destructors of its locals, which may start
    // routines and grow the list.
    for (size_t i = 0; i < s.tasks.size(); ++i) {
        RoutineTask& t = *s.tasks[i];
        if (t.owner == &owner && !t.finished) s.Finish(t);
    }
}

// False as soon as a routine is stopped, even while its code is still executing.
bool Routines::IsRunning(RoutineHandle handle) {
    return g_schedulerAlive && handle && S().Find(handle.id);
}

int Routines::Count() {
    if (!g_schedulerAlive) return 0;
    int n = 0;
    for (auto& t : S().tasks)
        n += !t->finished;
    return n;
}

void Routines::RunFramePass() {
    S().RunPass(false);
}

void Routines::RunEndOfFramePass() {
    S().RunPass(true);
}

void Routines::Reset() {
    if (!g_schedulerAlive) return;
    for (auto& t : S().tasks)
        S().Finish(*t);
    std::erase_if(S().tasks, [](const auto& t) { return t->finished && !t->running; });
}

}  // namespace engine
