#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

// A list of handlers that can be added and removed while it is being raised. Handlers are
// removed by the id Add returned, since std::function cannot be compared.
template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint32_t;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() {
        if (state_) state_->dead = true;
    }

    Id Add(Handler handler) {
        auto& s = State();
        const Id id = ++s.lastId;
        s.handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    bool Remove(Id id) {
        if (!state_) return false;
        auto& hs = state_->handlers;
        for (auto it = hs.begin(); it != hs.end(); ++it) {
            if (it->id == id) {
                hs.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        if (state_) state_->handlers.clear();
    }
    bool Empty() const { return !state_ || state_->handlers.empty(); }
    std::size_t Size() const { return state_ ? state_->handlers.size() : 0; }

    // Handlers added while raising wait for the next raise; removed ones are skipped. A handler
    // may destroy the signal's owner: the rest are then skipped without touching it.
    void Emit(Args... args) {
        if (Empty()) return;
        auto state = state_;
        auto snapshot = state->handlers;
        for (auto& entry : snapshot) {
            if (state->dead) return;
            if (!state->Contains(entry.id)) continue;
            (*entry.fn)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> fn;
    };
    struct Shared {
        std::vector<Entry> handlers;
        Id lastId = 0;
        bool dead = false;
        bool Contains(Id id) const {
            for (const auto& e : handlers)
                if (e.id == id) return true;
            return false;
        }
    };

    Shared& State() {
        if (!state_) state_ = std::make_shared<Shared>();
        return *state_;
    }

    std::shared_ptr<Shared> state_;
};

}  // namespace engine::ui
