#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/ui/Element.h"

namespace Tolvane::UI::Library {

// The completion of a hide that waits for a style transition. A show that comes while the hide
// still runs cancels it, so the old hide's end cannot close the widget that was just reopened.
class PendingHide {
public:
    // Runs done when the element's transitions have finished (at once when nothing transitions),
    // unless Cancel or another After comes first, or the element is gone.
    void After(engine::ui::Element& element, std::function<void()> done) {
        const std::uint64_t token = ++*serial_;
        std::weak_ptr<std::uint64_t> serial = serial_;
        std::weak_ptr<void> life = element.LifeToken();
        element.AfterTransitions([serial, token, life, done = std::move(done)] {
            auto s = serial.lock();
            if (!s || *s != token || life.expired()) return;
            done();
        });
    }
    void Cancel() { ++*serial_; }

private:
    std::shared_ptr<std::uint64_t> serial_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace Tolvane::UI::Library
