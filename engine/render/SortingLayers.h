#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named drawing layers, back to front. A layer not in the list draws as "Default".
class SortingLayers {
public:
    static void Set(std::vector<std::string> backToFront);
    static int IndexOf(std::string_view name);
    static void Reset();  // back to just "Default"
};

}  // namespace engine
