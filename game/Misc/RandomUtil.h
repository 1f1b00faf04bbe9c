#pragma once

#include <random>
#include <string>
#include <string_view>

namespace Misc {

class RandomUtil {
public:
    static constexpr std::string_view str = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // length characters drawn uniformly from str.
    static std::string CreateRandomCode(int length);

    // The calling thread's generator, seeded once from the system's entropy; every default random draw uses
    // it. One per thread: the service draws from its worker threads.
    static std::mt19937_64& Generator();
};

}  // namespace Misc
