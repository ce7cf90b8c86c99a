#pragma once
// Control of the scripted stand-in library, reached with dlsym from the tests.
#include <cstdint>
#include <string>
#include <vector>

struct ScriptedPoolState {
    std::vector<std::int32_t> records;  // the next tick's contacts, 14 ints each
    std::int32_t result = 1;
    std::int32_t chekAnswer = -1;
    std::vector<std::int32_t> chekAnswers;  // answered first, one per ChekBall, before chekAnswer
    std::vector<std::string> calls;         // "SetRotate 3 1 0 0 0", ...
    std::vector<std::int32_t> destroyed;
    std::int32_t nextHandle = 1;
};

extern "C" ScriptedPoolState* ScriptedPool_State();
