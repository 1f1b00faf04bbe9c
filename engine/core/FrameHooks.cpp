#include "engine/core/FrameHooks.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Hook {
    FrameHooks::HookId id;
    FramePhase phase;
    int order;
    std::string name;
    std::function<void()> fn;
    bool removed = false;
};

struct Hooks {
    std::vector<Hook> list;
    FrameHooks::HookId nextId = 1;
    int running = 0;
};

Hooks& H() {
    static Hooks hooks;
    return hooks;
}

bool RunsBefore(const Hook& a, const Hook& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
}

}  // namespace

FrameHooks::HookId FrameHooks::Add(FramePhase phase, int order, std::string name, std::function<void()> fn) {
    Hooks& h = H();
    Hook hook{h.nextId++, phase, order, std::move(name), std::move(fn)};
    if (h.running > 0) {
        // Appending keeps the running loop's indices valid; the list is re-sorted once it is idle.
        h.list.push_back(std::move(hook));
    } else {
        h.list.insert(std::upper_bound(h.list.begin(), h.list.end(), hook, RunsBefore), std::move(hook));
    }
    return h.nextId - 1;
}

void FrameHooks::Remove(HookId id) {
    Hooks& h = H();
    for (auto& hook : h.list)
        if (hook.id == id) hook.removed = true;
    if (h.running == 0) std::erase_if(h.list, [](const Hook& x) { return x.removed; });
}

void FrameHooks::Settle() {
    Hooks& h = H();
    if (h.running == 0) std::stable_sort(h.list.begin(), h.list.end(), RunsBefore);
}

void FrameHooks::Run(FramePhase phase, bool beforeComponents) {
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

void FrameHooks::Reset() {
    H().list.clear();
}

}  // namespace engine
