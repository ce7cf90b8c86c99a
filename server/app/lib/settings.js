// The server's settings, from the environment (the tests shorten the clocks):
//   BANKED_TURN_CLOCK_MS       a turn's clock (45000)
//   BANKED_RECONNECT_WAIT_MS   how long a dropped player is waited for (60000)
//   BANKED_ROOM_IDLE_MS        a match where nobody shot for this long ends with no result (600000)
//   BANKED_MATCH_LIBRARY       the native match library (the build's match/capi/libbanked_match_c.so)
//   BANKED_RESOURCES_DIR       the game's resources, for the table (the source tree's resources/)
//   BANKED_RECORDS_DIR         where the play servers write each match's record (records/ here)
//   BANKED_START_POSITION      a JSON file with a position every frame starts from instead of the
//                              rack ({"state", "ballInfos"}, as the native library reads it): for tests
//   BANKED_PARENT_PID          a process whose end ends every server (the test that started them)
//   BANKED_PID_FILE            where the master writes its pid (scripts/server.sh)
'use strict';
const path = require('path');

const root = path.resolve(__dirname, '..', '..', '..');

function ms(name, fallback) {
  const v = parseInt(process.env[name] || '', 10);
  return Number.isInteger(v) && v > 0 && v <= 3600 * 1000 ? v : fallback;
}

module.exports = {
  turnClockMs: ms('BANKED_TURN_CLOCK_MS', 45000),
  reconnectWaitMs: ms('BANKED_RECONNECT_WAIT_MS', 60000),
  roomIdleMs: ms('BANKED_ROOM_IDLE_MS', 600000),
  library: process.env.BANKED_MATCH_LIBRARY || path.join(root, 'build', 'match', 'capi', 'libbanked_match_c.so'),
  resources: process.env.BANKED_RESOURCES_DIR || path.join(root, 'resources'),
  recordsDir: process.env.BANKED_RECORDS_DIR || path.resolve(__dirname, '..', '..', 'records'),
  startPosition: process.env.BANKED_START_POSITION || '',
  parentPid: parseInt(process.env.BANKED_PARENT_PID || '', 10),
  pidFile: process.env.BANKED_PID_FILE || '',
};
