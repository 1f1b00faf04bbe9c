// The libFuzzer entry of one fuzz program: it is linked with exactly one target.
#include <cstdio>
#include <cstdlib>

#include "targets/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzz::Targets().size() != 1) {
        std::fprintf(stderr, "a fuzz program holds one target, this one %zu\n", fuzz::Targets().size());
        std::abort();
    }
    fuzz::UseBuiltAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Targets().front().run({data, size});
    return 0;
}
