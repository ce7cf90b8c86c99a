// connector.entryHandler.enter {playerId, name, gameVersion, physicsVersion}: the player's entry.
// The versions must be the server's own (two builds with other physics would never agree on a
// shot); the player id is bound to the session; a player still in a match is told its room, to
// resume it (play.playHandler.resume).
'use strict';
const native = require('../../../lib/native');
const checks = require('../../../lib/checks');
const { codes, ok, refuse } = require('../../../lib/answers');
const log = require('../../../lib/log')('entry');
const rpc = require('../../../lib/rpc');

const ROUTE = 'connector.entryHandler.enter';
const idPattern = /^[A-Za-z0-9_.-]+$/;
const namePattern = /^[^\u0000-\u001f\u007f]+$/;

module.exports = function (app) { return new Handler(app); };
function Handler(app) {
  this.app = app;
  this.versions = native.versions();
}

function sessionKey(app, session) { return `${app.getServerId()}#${session.id}`; }

Handler.prototype.enter = function (msg, session, next) {
  const app = this.app;
  const problem = checks.body(msg) ||
    checks.text(msg.playerId, 'playerId', 64, idPattern) ||
    checks.text(msg.name, 'name', 32, namePattern) ||
    checks.text(msg.gameVersion, 'gameVersion', 32) ||
    checks.text(msg.physicsVersion, 'physicsVersion', 32);
  if (problem) return next(null, refuse(ROUTE, session.uid, codes.BAD_REQUEST, problem));
  const mine = this.versions;
  if (msg.gameVersion !== mine.game || msg.physicsVersion !== mine.physics) {
    return next(null, refuse(ROUTE, msg.playerId, codes.VERSION,
      `this server plays game ${mine.game} with physics ${mine.physics}; ` +
      `your game is ${msg.gameVersion} with physics ${msg.physicsVersion}: update the game`));
  }
  const entered = rpc(app, 'match', 'matchRemote', 'entered');
  if (!entered) return next(null, refuse(ROUTE, msg.playerId, codes.UNAVAILABLE, 'the match server is not running: try again soon'));
  if (session.uid && session.uid !== msg.playerId)
    return next(null, refuse(ROUTE, session.uid, codes.BUSY, `this connection entered as ${session.uid} already`));

  const bind = (done) => {
    if (session.uid) return done();
    // The same player on an older connection here: that one is let go, this one goes on.
    const sessions = app.get('sessionService');
    const old = sessions.getByUid(msg.playerId);
    if (old && old.length > 0) {
      log.info(`${msg.playerId} entered again: the older connection is closed`);
      sessions.kick(msg.playerId, 'entered again elsewhere', () => session.bind(msg.playerId, done));
    } else {
      session.bind(msg.playerId, done);
    }
  };
  bind((err) => {
    if (err) return next(null, refuse(ROUTE, msg.playerId, codes.BUSY, `cannot bind ${msg.playerId}: ${err.message || err}`));
    session.set('name', msg.name);
    session.set('key', sessionKey(app, session));
    session.on('closed', onClosed.bind(null, app));
    entered(session, msg.playerId, msg.name, app.getServerId(), session.get('key'),
      (rpcErr, room) => {
        if (rpcErr) log.error(`the match server could not be asked about ${msg.playerId}: ${rpcErr.message || rpcErr}`);
        if (room && room.playServer) {
          session.set('playServer', room.playServer);
          session.set('roomId', room.roomId);
        }
        session.pushAll(() => next(null, ok('player', {
          playerId: msg.playerId, name: msg.name, versions: mine,
          room: room && room.roomId ? { roomId: room.roomId } : null,
        })));
      });
  });
};

// The connection dropped: the queue forgets the player and its match (if any) is told.
function onClosed(app, session) {
  if (!session || !session.uid) return;
  const left = rpc(app, 'match', 'matchRemote', 'left');
  if (!left) return log.error(`the match server is not running: it was not told that ${session.uid} left`);
  left(session, session.uid, session.get('key'), (err) => {
    if (err) log.error(`the match server was not told that ${session.uid} left: ${err.message || err}`);
  });
}
