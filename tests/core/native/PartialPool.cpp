// Exports only the first entry point of the physics library.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::int32_t InitPhysics_1_0() { return 1; }
