/*
 * Loads the physics library with dlopen and fills a table of function pointers that callers use in
 * place of linked functions. Open returns either a table with each entry point resolved or
 * nothing, so callers need not test single pointers. Shared keeps one such table for the process,
 * and the destructor closes the handle its table owns.
 */
#include "core/native/PoolLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace banked::core {
namespace {

constexpr const char* kTag = "PoolLibrary";

template <typename Fn>
bool Resolve(void* handle, const char* symbol, Fn& out, std::string_view library) {
    dlerror();
    void* address = dlsym(handle, symbol);
    if (!address) {
        LogError(kTag, "physics library " + std::string(library) + " lacks the entry point " + symbol);
        return false;
    }
    out = reinterpret_cast<Fn>(address);
    return true;
}

}  // namespace

PoolLibrary::~PoolLibrary() {
    if (handle_) dlclose(handle_);
}

std::unique_ptr<PoolLibrary> PoolLibrary::Open(std::string_view name) {
    std::string file(name);
    // A bare name such as pool_1_0 becomes libpool_1_0.so; a name with a slash goes to dlopen
    // unchanged.
    if (file.find('/') == std::string::npos) file = "lib" + file + ".so";
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        LogError(kTag,
                 "cannot open the physics library " + file + ": " + (reason ? reason : "unknown error"));
        return nullptr;
    }
    auto lib = std::make_unique<PoolLibrary>(Key{});
    // The table owns the handle from here, so an early return below closes it through the
    // destructor.
    lib->handle_ = handle;
// The member name doubles as the exported symbol, so the two must be spelled alike.
#define BANKED_POOL_RESOLVE(fn) \
    if (!Resolve(handle, #fn, lib->fn, file)) return nullptr;
    BANKED_POOL_RESOLVE(InitPhysics_1_0)
    BANKED_POOL_RESOLVE(DestroyPhysics)
    BANKED_POOL_RESOLVE(InitBallNew)
    BANKED_POOL_RESOLVE(SetBallLockRotation)
    BANKED_POOL_RESOLVE(setBallKinematicsParams)
    BANKED_POOL_RESOLVE(CreateWall)
    BANKED_POOL_RESOLVE(setWallKinematicsParams)
    BANKED_POOL_RESOLVE(CreateCircle)
    BANKED_POOL_RESOLVE(CreateHole)
    BANKED_POOL_RESOLVE(setHoleParams)
    BANKED_POOL_RESOLVE(ResetAllBall)
    BANKED_POOL_RESOLVE(SetBall)
    BANKED_POOL_RESOLVE(SetRotate)
    BANKED_POOL_RESOLVE(FreeBall)
    BANKED_POOL_RESOLVE(ChekBall)
    BANKED_POOL_RESOLVE(HitBall)
    BANKED_POOL_RESOLVE(UpdateFrameNew)
    BANKED_POOL_RESOLVE(UpdateInfoNew)
    BANKED_POOL_RESOLVE(GetBallInfo)
    BANKED_POOL_RESOLVE(GetRotate)
    BANKED_POOL_RESOLVE(GetBallInfoAll)
    BANKED_POOL_RESOLVE(GetRotateAll)
#undef BANKED_POOL_RESOLVE
    return lib;
}

const PoolLibrary* PoolLibrary::Shared() {
    // Set once, so a failed open is kept as well and not tried again.
    static const std::unique_ptr<PoolLibrary> shared = Open(kName);
    return shared.get();
}

}  // namespace banked::core
