#pragma once

#include <string>
#include <string_view>

namespace Misc {

class RandomUtil {
public:
    static constexpr std::string_view str = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // length characters drawn uniformly from str.
    static std::string CreateRandomCode(int length);
};

}  // namespace Misc
