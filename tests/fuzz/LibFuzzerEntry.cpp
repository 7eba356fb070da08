// The libFuzzer entry of a fuzz executable, which links exactly one target.
#ifdef SKARVEL_FUZZ_ENGINE

#include <cstdio>
#include <cstdlib>

#include "engine/console/Console.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzz::Targets().size() != 1) {
        std::fprintf(stderr, "a fuzz executable links exactly one target, not %zu\n", fuzz::Targets().size());
        std::abort();
    }
    engine::Console::set_Echo(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::Targets().front().entry(data, size);
    return 0;
}

#endif
