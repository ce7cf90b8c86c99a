// What the match server sets in a player's session on this connector: the play server and room
// of its match (null when the match is over), so its play.* requests reach that server.
'use strict';

module.exports = function (app) { return new Remote(app); };
function Remote(app) { this.app = app; }

Remote.prototype.setRoom = function (playerId, playServer, roomId, cb) {
  const sessions = this.app.get('sessionService').getByUid(playerId) || [];
  for (const s of sessions) {
    s.set('playServer', playServer);
    s.set('roomId', roomId);
  }
  cb(null, sessions.length);
};
