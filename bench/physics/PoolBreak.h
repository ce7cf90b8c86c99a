#pragma once
// Our break on the standard table through the C interface, counting its work from the contact
// records the game reads after every tick.
#include <cstdint>
#include <vector>

#include "BreakWork.h"
#include "fixtures/physics/StandardTable.h"

namespace bench {

struct PoolTable {
    explicit PoolTable(const nlohmann::json& table);
    ~PoolTable();
    PoolTable(const PoolTable&) = delete;
    PoolTable& operator=(const PoolTable&) = delete;

    int h;
    pool::test::TableGeometry g;
    int minx = 0, miny = 0, maxx = 0, maxy = 0;  // the cushions' outer box
    std::vector<std::int32_t> records;           // a tick's contact records, reused
};

// Rack, full power straight up the table, tick to rest.
BreakWork PoolBreak(PoolTable& t);
// The same break once more, counting the balls moving as each tick begins (the balls the tick
// steps): reading them costs about a tick, so the timed break leaves it out.
long PoolBallSteps(PoolTable& t);

}  // namespace bench
