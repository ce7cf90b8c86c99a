#pragma once
// A fixture for tests against the scripted stand-in library (ScriptedPool): the test writes the
// contacts and answers the world gives and reads back the calls it received.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/native/PoolLibrary.h"
#include "tests/core/native/ScriptedPool.h"

namespace banked::core {

class ScriptedWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        lib_ = PoolLibrary::Open(SCRIPTED_POOL_FILE);
        ASSERT_NE(lib_, nullptr);
        handle_ = dlopen(SCRIPTED_POOL_FILE, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(handle_, nullptr);
        auto state = reinterpret_cast<ScriptedPoolState* (*)()>(dlsym(handle_, "ScriptedPool_State"));
        ASSERT_NE(state, nullptr);
        s_ = state();
        *s_ = ScriptedPoolState{};
    }
    void TearDown() override {
        if (handle_) dlclose(handle_);
    }

    bool Called(const std::string& line) const {
        return std::find(s_->calls.begin(), s_->calls.end(), line) != s_->calls.end();
    }
    // The calls whose line starts with name, in order.
    std::vector<std::string> CallsOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& line : s_->calls)
            if (line.rfind(name + " ", 0) == 0) out.push_back(line);
        return out;
    }

    std::unique_ptr<PoolLibrary> lib_;
    void* handle_ = nullptr;
    ScriptedPoolState* s_ = nullptr;
};

}  // namespace banked::core
