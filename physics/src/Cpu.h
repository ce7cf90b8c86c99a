#pragma once
// What the processor offers beyond the x86-64 baseline, asked once as the library loads.

namespace pool {

#if defined(__x86_64__)
// Asked while the library loads, possibly before the compiler's own probe of the processor has
// run, so the probe is run first.
inline const bool kHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

}  // namespace pool
