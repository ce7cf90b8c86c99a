// What the match server asks of a play server: open a room for a pair, and a player's
// connection dropped.
'use strict';
const rooms = require('../rooms');

module.exports = function (app) { return new Remote(app); };
function Remote(app) { this.app = app; }

Remote.prototype.createRoom = function (seating, cb) {
  cb(null, rooms.open(this.app, seating));
};

Remote.prototype.offline = function (roomId, playerId, key, cb) {
  const room = rooms.get(roomId);
  if (room) {
    const index = room.indexOf(playerId);
    if (index >= 0) room.offline(index, key);
  }
  cb(null);
};
