// Loads the physics library built beside these tests before any test asks for it by name. The
// core opens it by name, which the test binary's run path normally resolves; under the address
// sanitizer the loader attributes that call to the sanitizer's runtime and ignores the run path.
// A library already loaded is found by its name, so loading it once by file is enough.
#include <dlfcn.h>

#include <cstdio>

namespace {

const bool kPreloaded = [] {
    if (dlopen(BANKED_POOL_LIBRARY_FILE, RTLD_NOW | RTLD_GLOBAL) == nullptr) {
        std::fprintf(stderr, "cannot preload %s: %s\n", BANKED_POOL_LIBRARY_FILE, dlerror());
        return false;
    }
    return true;
}();

}  // namespace
