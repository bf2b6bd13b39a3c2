// libFuzzer's entry for one target, chosen when the binary is built
// (FUZZ_TARGET_NAME, e.g. "pcx_picture").
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The program's start-up lines would drown libFuzzer's own (on stderr).
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzTarget* target = [] {
        const FuzzTarget* t = findFuzzTarget(FUZZ_TARGET_NAME);
        if (t == nullptr) {
            std::fprintf(stderr, "no fuzz target %s\n", FUZZ_TARGET_NAME);
            std::abort();
        }
        return t;
    }();
    return target->entry(data, size);
}
