#pragma once

#include <memory>

namespace Core::EventSystem {

// Base of objects that subscribe their methods to events: a raise that is already running when the
// object is destroyed skips its handlers instead of calling into a dead object.
class EventListener {
public:
    EventListener() : alive_(std::make_shared<char>()) {}
    // A copy is another object with its own lifetime.
    EventListener(const EventListener&) : alive_(std::make_shared<char>()) {}
    EventListener& operator=(const EventListener&) { return *this; }
    ~EventListener() = default;

    std::weak_ptr<const void> Lifetime() const { return alive_; }

private:
    std::shared_ptr<char> alive_;
};

}  // namespace Core::EventSystem
