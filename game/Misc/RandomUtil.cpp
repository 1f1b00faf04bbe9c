#include "Misc/RandomUtil.h"

#include <array>
#include <random>

namespace Misc {

// Seeded from the system's entropy, so that no two calls (or two runs) hand out the same code.
std::mt19937_64& RandomUtil::Generator() {
    static thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::array<std::random_device::result_type, 8> words;
        for (auto& w : words)
            w = device();
        std::seed_seq seed(words.begin(), words.end());
        return std::mt19937_64(seed);
    }();
    return generator;
}

std::string RandomUtil::CreateRandomCode(int length) {
    std::uniform_int_distribution<std::size_t> pick(0, str.size() - 1);
    std::string code;
    for (int i = 0; i < length; ++i)
        code += str[pick(Generator())];
    return code;
}

}  // namespace Misc
