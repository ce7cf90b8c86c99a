// Pairs waiting players and gives each pair's match to a play server: the room is set in both
// players' sessions on their connectors, then the play server opens it and sends match.success.
// A play server that stops ends its matches with no result: both players get play.settle with
// noResult, and match.matchError.
'use strict';
const queue = require('./queue');
const log = require('../../lib/log')('matchmaker');
const rpc = require('../../lib/rpc');

function push(app, route, msg, players) {
  const targets = players.filter((p) => p && p.frontendId).map((p) => ({ uid: p.playerId, sid: p.frontendId }));
  if (targets.length === 0) return;
  app.get('channelService').pushMessageByUids(route, msg, targets, (err) => {
    if (err) log.error(`push ${route} failed: ${err.message || err}`);
  });
}

function setRoom(app, player, playServer, roomId, cb) {
  const set = rpc(app, 'connector', 'connectorRemote', 'setRoom');
  if (!set) {
    log.error(`no connector is known: the room of ${player.playerId} is not set`);
    return cb && cb();
  }
  set.toServer(player.frontendId, player.playerId, playServer, roomId, (err) => {
    if (err) log.error(`cannot set the room of ${player.playerId} on ${player.frontendId}: ${err.message || err}`);
    if (cb) cb();
  });
}

function where(q, playerId) {
  const p = q.players.get(playerId);
  return p ? Object.assign({ playerId }, p) : null;
}

// Ends a room the match server can no longer reach through its play server.
function lose(app, room, reason) {
  const q = queue.shared();
  if (!q.close(room.roomId)) return;
  const players = room.players.map((id) => where(q, id));
  for (const p of players) if (p && p.frontendId) setRoom(app, p, null, null);
  // The frame's result is none: the client's settle says so; matchError says why, for the queue.
  push(app, 'play.settle', { roomId: room.roomId, winner: -1, noResult: true, reason }, players);
  push(app, 'match.matchError', { roomId: room.roomId, reason }, players);
  for (const p of players) if (p && !p.frontendId) q.players.delete(p.playerId);
  log.error(`room ${room.roomId} ended with no result: ${reason}`);
}

function tryPair(app) {
  const q = queue.shared();
  for (let pair = q.pair(); pair; pair = q.pair()) {
    const playServer = q.leastLoaded(app.getServersByType('play') || []);
    if (!playServer) {
      push(app, 'match.matchError', { reason: 'no play server is running' }, pair);
      log.error('a pair is waiting but no play server is running');
      continue;
    }
    const room = q.open(playServer, pair);
    let left = pair.length;
    const opened = () => {
      if (--left > 0) return;
      const seating = { roomId: room.roomId, breaker: 0,
                     players: pair.map((p) => ({ playerId: p.playerId, name: p.name, frontendId: p.frontendId, key: p.key })) };
      const create = rpc(app, 'play', 'playRemote', 'createRoom');
      if (!create) return lose(app, room, 'no play server is known');
      create.toServer(playServer, seating, (err, answer) => {
        if (err || !answer || answer.error) lose(app, room, `the play server could not open the match: ${err ? err.message || err : answer && answer.error}`);
        else log.info(`room ${room.roomId} on ${playServer}: ${room.players.join(' v ')}`);
      });
    };
    for (const p of pair) setRoom(app, p, playServer, room.roomId, opened);
  }
}

// Servers that stopped: every room of a play server ends with no result; every player connected
// through a connector is taken as dropped (its connection went with the process, and no session
// will say so), so its match waits for it and the queue forgets it.
function serverGone(app, ids) {
  const q = queue.shared();
  for (const id of ids) {
    for (const room of q.roomsOn(id)) lose(app, room, 'the play server of this match stopped: the match ends with no result');
    for (const [playerId, where] of q.players) {
      if (where.frontendId !== id) continue;
      log.error(`${playerId} was connected through ${id}, which stopped`);
      dropped(app, playerId, where.key);
    }
  }
}

// A player's connection is gone: out of the queue, and its match (if any) told. Only the
// connection the player last entered with counts: an older one closing says nothing.
function dropped(app, playerId, key) {
  const q = queue.shared();
  q.leave(playerId, key);
  const room = q.roomFor(playerId);
  const seen = q.players.get(playerId);
  if (seen && seen.key === key) seen.frontendId = null;
  // A player in no match is forgotten once its connection is gone: the map holds the connected
  // and those a match waits for, not everyone who ever played.
  if (!room && seen && seen.frontendId === null) q.players.delete(playerId);
  const offline = rpc(app, 'play', 'playRemote', 'offline');
  if (room && seen && seen.frontendId === null && offline) {
    offline.toServer(room.playServer, room.roomId, playerId, key, (err) => {
      if (err) log.error(`${room.playServer} was not told that ${playerId} dropped: ${err.message || err}`);
    });
  }
}

module.exports = { tryPair, serverGone, dropped, lose, push, where, setRoom };
