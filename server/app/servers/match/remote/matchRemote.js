// What the connectors and play servers tell the match server: a player entered (where it is
// connected now; answers its room, if it is in a match), a player's connection closed, a room ended.
'use strict';
const queue = require('../queue');
const matchmaker = require('../matchmaker');

module.exports = function (app) { return new Remote(app); };
function Remote(app) { this.app = app; }

Remote.prototype.entered = function (playerId, name, frontendId, key, cb) {
  const q = queue.shared();
  q.seen(playerId, name, frontendId, key);
  const room = q.roomFor(playerId);
  cb(null, room ? { roomId: room.roomId, playServer: room.playServer } : null);
};

Remote.prototype.left = function (playerId, key, cb) {
  matchmaker.dropped(this.app, playerId, key);
  cb(null);
};

Remote.prototype.roomEnded = function (roomId, cb) {
  const q = queue.shared();
  const room = q.close(roomId);
  if (room) {
    for (const id of room.players) {
      const p = matchmaker.where(q, id);
      if (p && p.frontendId) matchmaker.setRoom(this.app, p, null, null);
      else q.players.delete(id);
    }
  }
  cb(null);
};
