#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Core/EventSystem/EventListener.h"
#include "engine/scene/Object.h"

namespace Core::EventSystem {

// One handler of an event. Two callbacks are equal when they call the same method on the same object,
// the same free function, or were copied from the same functor callback (its token).
template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;

    Callback(void (*function)(Args...)) : fn_(function) {
        if (function) {
            kind_ = Kind::Free;
            static_assert(sizeof(function) <= sizeof(Key));
            std::memcpy(key_.data(), &function, sizeof(function));
        }
    }

    // The method runs on owner; when the owner is an engine object or an EventListener, a raise skips
    // it once the owner is destroyed.
    template <class C>
    Callback(C* owner, void (C::*method)(Args...)) {
        if (!owner || !method) return;
        kind_ = Kind::Method;
        owner_ = owner;
        type_ = &typeid(C);
        static_assert(sizeof(method) <= sizeof(Key), "member pointer too large for a handler key");
        std::memcpy(key_.data(), &method, sizeof(method));
        fn_ = [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); };
        if constexpr (std::is_base_of_v<EventListener, C>) BoundTo(owner->Lifetime());
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            engine::Ref<C> ref(owner);
            alive_ = [ref] { return static_cast<bool>(ref); };
        }
    }

    // A functor has no identity of its own: it gets a fresh token, and every copy of this callback
    // shares it. Keep the copy to remove it later.
    explicit Callback(Function function) : fn_(std::move(function)) {
        if (fn_) {
            static std::atomic<std::uint64_t> next{1};
            kind_ = Kind::Token;
            std::uint64_t token = next++;
            std::memcpy(key_.data(), &token, sizeof(token));
        }
    }

    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Callback> &&
             !std::is_same_v<std::decay_t<F>, Function> &&
             !std::is_pointer_v<std::decay_t<F>>) explicit Callback(F function)
        : Callback(Function(std::move(function))) {}

    // Ties the callback to a lifetime: once it expires the callback is skipped.
    Callback& BoundTo(std::weak_ptr<const void> lifetime) {
        lifetime_ = std::move(lifetime);
        bound_ = true;
        return *this;
    }

    explicit operator bool() const { return kind_ != Kind::None; }

    bool operator==(const Callback& other) const {
        return kind_ == other.kind_ && owner_ == other.owner_ && type_ == other.type_ && key_ == other.key_;
    }

    bool Expired() const { return (bound_ && lifetime_.expired()) || (alive_ && !alive_()); }

    void operator()(Args... args) const { fn_(std::forward<Args>(args)...); }

private:
    enum class Kind : std::uint8_t { None, Free, Method, Token };
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    Kind kind_ = Kind::None;
    const void* owner_ = nullptr;
    const std::type_info* type_ = nullptr;
    Key key_{};
    Function fn_;
    std::weak_ptr<const void> lifetime_;
    bool bound_ = false;
    std::function<bool()> alive_;
};

// A synchronous multicast event. Raising runs a snapshot of the handler list, so handlers added or
// removed during a raise take effect from the next one; a handler whose owner died meanwhile is skipped.
template <class... Args>
class GameEvent {
public:
    using Handler = Callback<Args...>;

    void Add(Handler handler) {
        if (!handler) return;
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        next->push_back(std::move(handler));
        list_ = std::move(next);
    }

    template <class C>
    void Add(C* owner, void (C::*method)(Args...)) {
        Add(Handler(owner, method));
    }

    // Removes the last handler equal to this one; nothing when none is equal.
    void Remove(const Handler& handler) {
        if (!list_ || !handler) return;
        for (std::size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i] == handler) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }

    template <class C>
    void Remove(C* owner, void (C::*method)(Args...)) {
        Remove(Handler(owner, method));
    }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) return;
        for (const Handler& handler : *snapshot) {
            if (handler.Expired()) continue;
            handler(args...);
        }
    }

    std::size_t Count() const { return list_ ? list_->size() : 0; }

    void Clear() { list_.reset(); }

private:
    using List = std::vector<Handler>;
    std::shared_ptr<const List> list_;
};

}  // namespace Core::EventSystem
