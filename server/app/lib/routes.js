// Which play server a client's play.* request goes to: the one holding its match, as the match
// server set it in the session; without one, any, which answers that the player is in no room.
'use strict';
const crc = require('crypto');

exports.play = function (session, msg, app, cb) {
  const servers = app.getServersByType('play');
  if (!servers || servers.length === 0) return cb(new Error('no play server is running'));
  const chosen = session.get('playServer');
  if (chosen && servers.some((s) => s.id === chosen)) return cb(null, chosen);
  const key = String(session.uid || session.id);
  const n = crc.createHash('md5').update(key).digest().readUInt32LE(0);
  cb(null, servers[n % servers.length].id);
};
