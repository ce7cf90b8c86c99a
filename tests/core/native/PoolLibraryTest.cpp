/*
 * Checks that the physics library opens with its entry points bound, and that a failed open
 * returns null and logs what was missing.
 */
#include "core/native/PoolLibrary.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace banked::core {
namespace {

TEST(PoolLibrary, OpensTheRealLibraryByName) {
    const PoolLibrary* lib = PoolLibrary::Shared();
    ASSERT_NE(lib, nullptr);
    int h = lib->InitPhysics_1_0();
    EXPECT_GT(h, 0);
    EXPECT_EQ(lib->DestroyPhysics(h), 0);
}

TEST(PoolLibrary, MissingLibraryIsLoggedByName) {
    LogCapture capture;
    EXPECT_EQ(PoolLibrary::Open("pool_no_such_version"), nullptr);
    EXPECT_TRUE(capture.ContainsAt(LogLevel::Error, "libpool_no_such_version.so"));
}

// The partial library exports InitPhysics_1_0 only, so loading succeeds and binding stops at
// DestroyPhysics; no half-bound library is returned.
TEST(PoolLibrary, MissingEntryPointIsLoggedByName) {
    LogCapture capture;
    EXPECT_EQ(PoolLibrary::Open(PARTIAL_POOL_FILE), nullptr);
    EXPECT_TRUE(capture.ContainsAt(LogLevel::Error, "DestroyPhysics"));
}

}  // namespace
}  // namespace banked::core
