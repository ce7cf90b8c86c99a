// play.playHandler.*: a player's requests about its match. Each is refused (an error answer,
// logged, nothing changed) unless it names a room here that the sender plays in; a shot also
// needs the sender's turn, the current turn number and values in range.
'use strict';
const rooms = require('../rooms');
const checks = require('../../../lib/checks');
const { codes, ok, refuse } = require('../../../lib/answers');

const roomPattern = /^[A-Za-z0-9_-]+$/;

module.exports = function (app) { return new Handler(app); };
function Handler(app) { this.app = app; }

// The room and the sender's seat in it, or the refusal to answer.
function seat(method, msg, session) {
  const route = `play.playHandler.${method}`;
  const fail = (code, reason) => ({ refusal: refuse(route, session.uid, code, reason) });
  if (!session.uid) return fail(codes.NOT_ENTERED, 'enter first (connector.entryHandler.enter)');
  const problem = checks.body(msg) || checks.text(msg.roomId, 'roomId', 64, roomPattern);
  if (problem) return fail(codes.BAD_REQUEST, problem);
  const room = rooms.get(msg.roomId);
  if (!room) return fail(codes.NO_ROOM, `no room ${msg.roomId} is being played here`);
  const index = room.indexOf(session.uid);
  if (index < 0) return fail(codes.NOT_YOURS, `${session.uid} does not play in ${msg.roomId}`);
  if (room.phase === 'over') return fail(codes.STALE_TURN, `${msg.roomId} is over`);
  return { room, index, fail };
}

Handler.prototype.ready = function (msg, session, next) {
  const s = seat('ready', msg, session);
  if (s.refusal) return next(null, s.refusal);
  s.room.ready(s.index);
  next(null, ok('room', { roomId: s.room.id }));
};

Handler.prototype.hit = function (msg, session, next) {
  const s = seat('hit', msg, session);
  if (s.refusal) return next(null, s.refusal);
  const { room, index } = s;
  const problem = checks.hit(msg);
  if (problem) return next(null, s.fail(codes.BAD_REQUEST, problem).refusal);
  if (room.phase !== 'turn') return next(null, s.fail(codes.STALE_TURN, `${room.id} is not playing a turn (${room.phase})`).refusal);
  if (room.shooter() !== index) return next(null, s.fail(codes.NOT_YOURS, `turn ${room.turn} is the other player's`).refusal);
  if (msg.turn !== room.turn) return next(null, s.fail(codes.STALE_TURN, `turn ${msg.turn} is not the current turn ${room.turn}`).refusal);
  if (!room.players.every((p) => p.online)) return next(null, s.fail(codes.STALE_TURN, 'the other player is offline: the turn waits').refusal);
  const answer = room.hit(index, msg, checks.shotOf(msg));
  if (answer.error) return next(null, s.fail(codes.BAD_REQUEST, answer.error).refusal);
  next(null, ok('shot', answer));
};

Handler.prototype.selectHole = function (msg, session, next) {
  const s = seat('selectHole', msg, session);
  if (s.refusal) return next(null, s.refusal);
  const problem = checks.int(msg.pocket, 'pocket', 0, 5);
  if (problem) return next(null, s.fail(codes.BAD_REQUEST, problem).refusal);
  if (s.room.shooter() !== s.index) return next(null, s.fail(codes.NOT_YOURS, 'only the shooter calls the pocket').refusal);
  s.room.selectHole(s.index, msg.pocket);
  next(null, ok('hole', { pocket: msg.pocket }));
};

Handler.prototype.talk = function (msg, session, next) {
  const s = seat('talk', msg, session);
  if (s.refusal) return next(null, s.refusal);
  const problem = checks.int(msg.messageId, 'messageId', 0, 63);
  if (problem) return next(null, s.fail(codes.BAD_REQUEST, problem).refusal);
  if (!s.room.talk(s.index, msg.messageId))
    return next(null, s.fail(codes.TOO_MANY, 'one quick message a second at most').refusal);
  next(null, ok('talk', { messageId: msg.messageId }));
};

Handler.prototype.quit = function (msg, session, next) {
  const s = seat('quit', msg, session);
  if (s.refusal) return next(null, s.refusal);
  s.room.quit(s.index);
  next(null, ok('quit', { roomId: s.room.id }));
};

Handler.prototype.resume = function (msg, session, next) {
  const s = seat('resume', msg, session);
  if (s.refusal) return next(null, s.refusal);
  next(null, ok('sync', s.room.resume(s.index, session.frontendId, session.get('key'))));
};
