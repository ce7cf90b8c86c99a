// The match server's one state: the players waiting, in order, and the rooms being played (which
// play server holds each, who is in it). Pairs the first two waiting players; the first to have
// joined breaks.
'use strict';
const log = require('../../lib/log')('queue');

class Queue {
  constructor() {
    this.waiting = [];          // [{playerId, name, frontendId, key}]
    this.rooms = new Map();     // roomId -> {roomId, playServer, players: [playerId, playerId]}
    this.roomOf = new Map();    // playerId -> roomId
    this.players = new Map();   // playerId -> {name, frontendId, key}: where each is connected
    this.count = 0;
  }

  seen(playerId, name, frontendId, key) { this.players.set(playerId, { name, frontendId, key }); }

  roomFor(playerId) {
    const id = this.roomOf.get(playerId);
    return id ? this.rooms.get(id) : null;
  }

  isWaiting(playerId) { return this.waiting.some((w) => w.playerId === playerId); }

  join(playerId) {
    const p = this.players.get(playerId);
    if (!p || this.isWaiting(playerId)) return;
    this.waiting.push(Object.assign({ playerId }, p));
  }

  // key: only the connection that queued may take the player out (an older one closing late does not).
  leave(playerId, key) {
    const before = this.waiting.length;
    this.waiting = this.waiting.filter((w) => w.playerId !== playerId || (key && w.key !== key));
    return this.waiting.length !== before;
  }

  // The next pair, taken out of the queue, or null.
  pair() {
    if (this.waiting.length < 2) return null;
    return this.waiting.splice(0, 2);
  }

  open(playServer, pair) {
    const roomId = `room-${Date.now().toString(36)}-${++this.count}`;
    const room = { roomId, playServer, players: pair.map((p) => p.playerId) };
    this.rooms.set(roomId, room);
    for (const id of room.players) this.roomOf.set(id, roomId);
    return room;
  }

  close(roomId) {
    const room = this.rooms.get(roomId);
    if (!room) return null;
    this.rooms.delete(roomId);
    for (const id of room.players) if (this.roomOf.get(id) === roomId) this.roomOf.delete(id);
    return room;
  }

  // The play server with the fewest rooms among those running.
  leastLoaded(playServers) {
    if (playServers.length === 0) return null;
    const load = new Map(playServers.map((s) => [s.id, 0]));
    for (const r of this.rooms.values()) if (load.has(r.playServer)) load.set(r.playServer, load.get(r.playServer) + 1);
    let best = playServers[0].id;
    for (const [id, n] of load) if (n < load.get(best)) best = id;
    return best;
  }

  roomsOn(playServer) { return [...this.rooms.values()].filter((r) => r.playServer === playServer); }
}

let shared = null;
module.exports = {
  shared() {
    if (!shared) {
      shared = new Queue();
      log.info('the queue is open');
    }
    return shared;
  },
  Queue,
};
