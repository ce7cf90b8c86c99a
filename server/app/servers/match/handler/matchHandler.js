// match.matchHandler.join {} / leave {}: the queue of players waiting for an opponent.
'use strict';
const queue = require('../queue');
const matchmaker = require('../matchmaker');
const checks = require('../../../lib/checks');
const { codes, ok, refuse } = require('../../../lib/answers');

module.exports = function (app) { return new Handler(app); };
function Handler(app) { this.app = app; }

Handler.prototype.join = function (msg, session, next) {
  const route = 'match.matchHandler.join';
  if (!session.uid) return next(null, refuse(route, null, codes.NOT_ENTERED, 'enter first (connector.entryHandler.enter)'));
  const problem = checks.body(msg);
  if (problem) return next(null, refuse(route, session.uid, codes.BAD_REQUEST, problem));
  const q = queue.shared();
  const room = q.roomFor(session.uid);
  if (room) return next(null, refuse(route, session.uid, codes.BUSY, `already in the match ${room.roomId}`));
  q.seen(session.uid, session.get('name') || session.uid, session.frontendId, session.get('key'));
  q.join(session.uid);
  next(null, ok('queue', { waiting: true }));
  matchmaker.tryPair(this.app);
};

Handler.prototype.leave = function (msg, session, next) {
  const route = 'match.matchHandler.leave';
  if (!session.uid) return next(null, refuse(route, null, codes.NOT_ENTERED, 'enter first (connector.entryHandler.enter)'));
  const left = queue.shared().leave(session.uid);
  next(null, ok('queue', { waiting: false, left }));
};
