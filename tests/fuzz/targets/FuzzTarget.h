#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A fuzz target: one function over arbitrary bytes that must neither crash, hang nor leak whatever the
// bytes. Refusing bad input with the reader's own error is fine; any other exception escapes and counts as
// a finding. libFuzzer runs one target per program; the replay test runs them all over the kept inputs.
namespace fuzz {

using Input = std::span<const std::uint8_t>;

struct Target {
    const char* name;
    void (*run)(Input);
};

std::vector<Target>& Targets();
bool Register(const char* name, void (*run)(Input));

inline std::string_view Text(Input data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

// The built assets (fonts, tables, templates) a target reads, found beside the program.
void UseBuiltAssets();

}  // namespace fuzz

#define TOLVANE_FUZZ_TARGET(name)                                                                      \
    static void FuzzTarget_##name(fuzz::Input);                                                        \
    [[maybe_unused]] static const bool kRegistered_##name = fuzz::Register(#name, &FuzzTarget_##name); \
    static void FuzzTarget_##name(fuzz::Input data)
