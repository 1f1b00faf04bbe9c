#pragma once

#include <functional>

namespace Service {

// The save a purchase asks for afterwards: the scene's save manager, without the cloud. A test or
// tool without one installs its own.
struct PurchaseSave {
    static inline std::function<void()> hook;
    static void WithoutCloud();
};

}  // namespace Service
