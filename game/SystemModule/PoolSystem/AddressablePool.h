#pragma once

#include <string>

namespace SystemModule::PoolSystem {

// A pool whose template is looked up by key when the pool manager is created.
struct AddressablePool {
    std::string addressableKey;
    int size = 1;
};

}  // namespace SystemModule::PoolSystem
