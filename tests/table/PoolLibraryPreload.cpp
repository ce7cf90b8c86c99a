// Loads the physics library built beside these tests before any test asks for it by name (the
// core opens it by name; a library already loaded is found by its name).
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
