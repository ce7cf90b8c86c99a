// The rooms this play server holds, by id. A room that ends leaves the map and the match server
// is told, so both players' sessions forget it.
'use strict';
const Room = require('./room');
const log = require('../../lib/log')('rooms');
const rpc = require('../../lib/rpc');

const rooms = new Map();

function open(app, seating) {
  if (rooms.has(seating.roomId)) return { error: `room ${seating.roomId} is open already` };
  const room = new Room(app, seating, (ended) => {
    rooms.delete(ended.id);
    const roomEnded = rpc(app, 'match', 'matchRemote', 'roomEnded');
    if (!roomEnded) return log.error(`the match server is not running: it was not told that ${ended.id} ended`);
    roomEnded(null, ended.id, (err) => {
      if (err) log.error(`the match server was not told that ${ended.id} ended: ${err.message || err}`);
    });
  });
  const problem = room.open();
  if (problem) return { error: problem };
  rooms.set(seating.roomId, room);
  return { roomId: seating.roomId };
}

module.exports = { open, get: (id) => rooms.get(id), size: () => rooms.size };
