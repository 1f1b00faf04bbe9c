/*
 * Counts time for the items of tracked elements and runs those that are due, each at most once per
 * pass. Actions may detach elements or add schedules, so the list is walked by index and blanked
 * entries are erased at the end.
 */
#include "engine/ui/Panel.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Scheduled items: repeating actions on elements, run at the start of each frame.
namespace engine::ui {
void Panel::TrackSchedule(Element& e) {
    if (std::find(scheduled_.begin(), scheduled_.end(), &e) == scheduled_.end()) scheduled_.push_back(&e);
}

void Panel::RunSchedules(float dt) {
    for (std::size_t i = 0; i < scheduled_.size(); ++i) {
        Element* e = scheduled_[i];
        if (!e) continue;
        // The entry is compared before e is touched, as an action may have detached it.
        for (std::size_t k = 0; scheduled_[i] == e && k < e->scheduled_.size();) {
            ScheduledItem& item = *e->scheduled_[k];
            if (item.stopped_) {
                e->scheduled_.erase(e->scheduled_.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            ++k;
            if (item.paused_) continue;
            item.elapsed_ += dt;
            const float due = item.started_ ? item.interval_ : item.delay_;
            if (item.elapsed_ + 1e-6f < due) continue;
            // Keeps the overshoot but drops missed runs: at interval 0.5, reaching 1.2 runs once
            // and leaves 0.2.
            item.elapsed_ = item.interval_ > 0 ? std::fmod(item.elapsed_ - due, item.interval_) : 0;
            item.started_ = true;
            // Copied so that the action may destroy its own item.
            auto action = item.action_;
            action();
        }
        if (scheduled_[i] == e && e->scheduled_.empty()) scheduled_[i] = nullptr;
    }
    std::erase(scheduled_, nullptr);
}
}  // namespace engine::ui
