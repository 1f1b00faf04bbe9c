/*
 * Moves shown values towards their targets. The cascade calls StartTransitions to open or redirect
 * runs, AdvanceTransitions writes each run's value into shown_ and queues what finished, and
 * FlushTransitionEvents sends the events and then the waiting callbacks. An element leaves
 * transitioning_ when its last run ends; its entry is blanked first and erased after the loop.
 */
#include "engine/ui/Panel.h"

#include <algorithm>
#include <vector>

// Transitions: started by the cascade, advanced each frame, their end events sent after layout.
namespace engine::ui {
void Panel::TrackTransitions(Element& e) {
    if (std::find(transitioning_.begin(), transitioning_.end(), &e) == transitioning_.end())
        transitioning_.push_back(&e);
}

// Each animatable property whose target changed starts from the value on screen, or ends at once when
// it has no transition or cannot be interpolated; one retargeted to where it is going keeps running.
void Panel::StartTransitions(Element& e, const ComputedStyle& oldShown, const ComputedStyle& oldTarget,
                             ComputedStyle& shownNow, float parentFont) {
    for (int pi = 0; pi < kPropertyCount; ++pi) {
        const auto p = static_cast<Property>(pi);
        if (!IsAnimatable(p)) continue;
        const StyleValue next = GetStyleValue(e.target_, p);
        auto running = std::find_if(e.transitions_.begin(), e.transitions_.end(),
                                    [p](const auto& t) { return t.property == p; });
        if (running != e.transitions_.end() && running->to == next) {
            // shownNow already holds the new target, so the value on screen is put back, or the
            // element would jump to the end.
            SetStyleValue(shownNow, p, GetStyleValue(oldShown, p), parentFont);
            continue;
        }
        // A running transition that gets this far has a different target, so it counts as changed.
        const bool changed = running != e.transitions_.end() || !(GetStyleValue(oldTarget, p) == next);
        if (!changed) continue;
        const StyleValue from = GetStyleValue(oldShown, p);
        auto spec = FindTransition(e.target_, p);
        StyleValue probe;
        // The lerp at 0 only tests whether the two values can be blended. A run from 100 to 200
        // turned back at 150 restarts as 150 to 100 with time 0.
        if (spec && !(from == next) && LerpStyleValue(from, next, 0, probe)) {
            Element::RunningTransition t{p, from, next, *spec, 0};
            if (running != e.transitions_.end())
                *running = std::move(t);
            else
                e.transitions_.push_back(std::move(t));
            SetStyleValue(shownNow, p, from, parentFont);
        } else if (running != e.transitions_.end()) {
            // shownNow keeps the new target here, so the property lands at once.
            e.transitions_.erase(running);
        }
    }
}

void Panel::AdvanceTransitions(float dt) {
    for (std::size_t i = 0; i < transitioning_.size(); ++i) {
        Element* e = transitioning_[i];
        if (!e) continue;
        const float parentFont = e->parent_ ? e->parent_->target_.fontSize : e->target_.fontSize;
        for (std::size_t k = 0; k < e->transitions_.size();) {
            auto& t = e->transitions_[k];
            t.time += dt;
            StyleValue value = t.from;
            bool done = false;
            // During the delay the start value holds. With delay 0.1 and duration 0.4, time 0.3
            // gives u = 0.5; a zero duration finishes as soon as the delay is over.
            if (t.time >= t.spec.delay) {
                const float run = t.time - t.spec.delay;
                const float u = t.spec.duration > 0 ? run / t.spec.duration : 1.f;
                if (u >= 1) {
                    value = t.to;
                    done = true;
                } else {
                    LerpStyleValue(t.from, t.to, ApplyEasing(t.spec.easing, u), value);
                }
            }
            SetStyleValue(e->shown_, t.property, value, parentFont);
            if (AffectsLayout(t.property)) layoutDirty_ = true;
            if (done) {
                pendingEnds_.push_back({e, {e, t.property, t.spec.duration}});
                e->transitions_.erase(e->transitions_.begin() + static_cast<std::ptrdiff_t>(k));
            } else {
                ++k;
            }
        }
        if (e->transitions_.empty()) {
            if (!e->afterTransitions_.empty()) pendingSettled_.push_back(e);
            transitioning_[i] = nullptr;
        }
    }
    std::erase(transitioning_, nullptr);
}

void Panel::FlushTransitionEvents() {
    for (std::size_t i = 0; i < pendingEnds_.size(); ++i) {
        Element* e = pendingEnds_[i].element;
        if (e) e->onTransitionEnd.Emit(pendingEnds_[i].event);
    }
    pendingEnds_.clear();
    for (std::size_t i = 0; i < pendingSettled_.size(); ++i) {
        Element* e = pendingSettled_[i];
        // A transition started in the meantime keeps the callbacks waiting for its own end.
        if (!e || !e->transitions_.empty()) continue;
        // Taken out first, so a callback can register another for a later run, and detaching the
        // element does not disturb this loop.
        auto fns = std::move(e->afterTransitions_);
        e->afterTransitions_.clear();
        for (auto& [id, fn] : fns)
            fn();
    }
    pendingSettled_.clear();
    // Orphans added by the handlers above run now; those added by an orphan callback wait for the
    // next flush.
    auto orphans = std::move(orphanCallbacks_);
    orphanCallbacks_.clear();
    for (auto& fn : orphans)
        fn();
}
}  // namespace engine::ui
