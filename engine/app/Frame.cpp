#include "engine/app/Frame.h"

#include <algorithm>
#include <vector>

#include "engine/app/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

struct Hook {
    Frame::HookId id;
    FramePhase phase;
    int order;
    std::string name;
    std::function<void()> fn;
    bool removed = false;
};

struct Hooks {
    std::vector<Hook> list;
    Frame::HookId nextId = 1;
    int running = 0;
};

Hooks& H() {
    static Hooks hooks;
    return hooks;
}

void RunHooks(FramePhase phase, bool beforeComponents) {
    Hooks& h = H();
    // The count stays right even when a hook throws, so the list is compacted again afterwards.
    struct Running {
        Hooks& h;
        explicit Running(Hooks& hooks) : h(hooks) { ++h.running; }
        ~Running() {
            if (--h.running == 0) std::erase_if(h.list, [](const Hook& x) { return x.removed; });
        }
    } running(h);
    // Index loop: a hook may add or remove hooks; additions are sorted in but run from the next frame on.
    const size_t count = h.list.size();
    for (size_t i = 0; i < count && i < h.list.size(); ++i) {
        Hook& hook = h.list[i];
        if (hook.removed || hook.phase != phase || (hook.order < 0) != beforeComponents) continue;
        auto fn = hook.fn;  // the hook may remove itself while running
        fn();
    }
}

}  // namespace

Frame::HookId Frame::AddHook(FramePhase phase, int order, std::string name, std::function<void()> fn) {
    Hooks& h = H();
    Hook hook{h.nextId++, phase, order, std::move(name), std::move(fn)};
    if (h.running > 0) {
        // Appending keeps the running loop's indices valid; the list is re-sorted once it is idle.
        h.list.push_back(std::move(hook));
    } else {
        auto at = std::upper_bound(h.list.begin(), h.list.end(), hook, [](const Hook& a, const Hook& b) {
            return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
        });
        h.list.insert(at, std::move(hook));
    }
    return h.nextId - 1;
}

void Frame::RemoveHook(HookId id) {
    Hooks& h = H();
    for (auto& hook : h.list)
        if (hook.id == id) hook.removed = true;
    if (h.running == 0) std::erase_if(h.list, [](const Hook& x) { return x.removed; });
}

void Frame::ResetHooks() {
    H().list.clear();
}

void Frame::Step(float unscaledDelta) {
    Hooks& h = H();
    if (h.running == 0)
        std::stable_sort(h.list.begin(), h.list.end(), [](const Hook& a, const Hook& b) {
            return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
        });
    Time::BeginFrame(unscaledDelta);
    SceneManager::RunStarts();
    SceneManager::FlushDestroyed();

    const int steps = Time::TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        {
            struct InFixedStep {
                InFixedStep() { Time::SetInFixedStep(true); }
                ~InFixedStep() { Time::SetInFixedStep(false); }
            } inStep;
            RunHooks(FramePhase::FixedUpdate, true);
            SceneManager::RunFixedUpdate();
            RunHooks(FramePhase::FixedUpdate, false);
        }
        SceneManager::FlushDestroyed();
    }

    SceneManager::RunStarts();
    RunHooks(FramePhase::Update, true);
    SceneManager::RunUpdate();
    Routines::RunFramePass();
    Tweens::Update();
    RunHooks(FramePhase::Update, false);
    SceneManager::FlushDestroyed();

    RunHooks(FramePhase::LateUpdate, true);
    SceneManager::RunLateUpdate();
    RunHooks(FramePhase::LateUpdate, false);
    SceneManager::FlushDestroyed();

    RunHooks(FramePhase::Render, true);
    RunHooks(FramePhase::Render, false);

    Routines::RunEndOfFramePass();
    RunHooks(FramePhase::EndOfFrame, true);
    RunHooks(FramePhase::EndOfFrame, false);
    SceneManager::FlushDestroyed();
    SceneManager::AdvanceLoads();
}

}  // namespace engine
