// A scripted online-match server for the client's tests: one Node process speaking the Pomelo
// wire protocol on two loopback ports, a gate (which names the connector) and a connector that
// plays the match's rooms. It enters players (refusing other versions), pairs them from the
// queue, starts turns with a clock, relays shots, selectHole and talk, tells a player when the
// other drops and comes back, and answers a resume with the table. It does not referee: the
// test does, through the script routes (peer.script.*) a test client may call.
//
// Environment: PEER_GATE_PORT, PEER_CONNECTOR_PORT, PEER_GAME_VERSION, PEER_PHYSICS_VERSION,
// PEER_CLOCK_MS (45000), PEER_OFFLINE_WAIT_MS (60000), PEER_RACK (a JSON list of balls),
// PEER_PARENT_PID (exit when the test is gone).
'use strict';
const net = require('net');
const { Package, Message } = require('pomelo-protocol');

const env = process.env;
const gatePort = parseInt(env.PEER_GATE_PORT || '9527', 10);
const connectorPort = parseInt(env.PEER_CONNECTOR_PORT || '3010', 10);
const gameVersion = env.PEER_GAME_VERSION || '';
const physicsVersion = env.PEER_PHYSICS_VERSION || '';
const clockMs = parseInt(env.PEER_CLOCK_MS || '45000', 10);
const offlineWaitMs = parseInt(env.PEER_OFFLINE_WAIT_MS || '60000', 10);
const rack = JSON.parse(env.PEER_RACK || '[{"idx":0,"alive":1,"posx":0,"posy":0}]');
const kVersionMismatch = 426, kRefused = 403;

const parent = parseInt(env.PEER_PARENT_PID || '', 10);
if (parent > 0) {
  setInterval(() => { try { process.kill(parent, 0); } catch (e) { process.exit(1); } }, 500).unref();
}
function log(...args) { console.log('match-peer:', ...args); }

// ---- the wire ----
function serve(port, onMessage, onOpen, onClose) {
  const server = net.createServer((socket) => {
    let buffer = Buffer.alloc(0);
    const conn = { socket, send: (type, body) => socket.write(Package.encode(type, body)) };
    conn.push = (route, msg) => conn.send(Package.TYPE_DATA,
      Message.encode(0, Message.TYPE_PUSH, 0, route, Buffer.from(JSON.stringify(msg))));
    conn.answer = (id, msg) => conn.send(Package.TYPE_DATA,
      Message.encode(id, Message.TYPE_RESPONSE, 0, null, Buffer.from(JSON.stringify(msg))));
    socket.on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      while (buffer.length >= 4) {
        const length = (buffer[1] << 16) | (buffer[2] << 8) | buffer[3];
        if (buffer.length < 4 + length) break;
        const type = buffer[0];
        const body = buffer.subarray(4, 4 + length);
        buffer = buffer.subarray(4 + length);
        if (type === Package.TYPE_HANDSHAKE) {
          conn.send(Package.TYPE_HANDSHAKE, Buffer.from(JSON.stringify({ code: 200, sys: { heartbeat: 1 } })));
        } else if (type === Package.TYPE_HANDSHAKE_ACK) {
          if (onOpen) onOpen(conn);
        } else if (type === Package.TYPE_HEARTBEAT) {
          conn.send(Package.TYPE_HEARTBEAT);
        } else if (type === Package.TYPE_DATA) {
          let msg;
          try {
            const m = Message.decode(body);
            msg = { id: m.id, route: m.route, body: JSON.parse(Buffer.from(m.body).toString('utf8')) };
          } catch (e) {
            log('closing a session that sent a malformed message:', e.message);
            socket.destroy();
            return;
          }
          onMessage(conn, msg);
        }
      }
    });
    socket.on('error', () => {});
    socket.on('close', () => { if (onClose) onClose(conn); });
  });
  server.listen(port, '127.0.0.1');
}

serve(gatePort, () => {}, (conn) => {
  conn.push('server', { err: 0, host: '127.0.0.1', port: connectorPort });
});

// ---- the rooms ----
const players = new Map();  // playerId -> { id, name, conn, room }
let queue = [];
let rooms = 0;

function other(room, seat) { return room.players[1 - seat]; }
function toSeat(room, seat, route, msg) {
  const p = room.players[seat];
  if (p && p.conn && p.online) p.conn.push(route, msg);
}
function toBoth(room, route, msg) { toSeat(room, 0, route, msg); toSeat(room, 1, route, msg); }
function seatOf(room, player) { return room.players.indexOf(player); }

function startTurn(room, turn) {
  clearTimeout(room.clock);
  room.turn = Object.assign({ clockMs }, turn);
  toBoth(room, 'play.startTurn', room.turn);
  room.clock = setTimeout(() => {
    if (room.over) return;
    log('clock ran out in', room.id, 'turn', room.turn.turn);
    toBoth(room, 'play.forceFinishTurn', { turn: room.turn.turn });
    startTurn(room, { turn: room.turn.turn + 1, shooter: 1 - room.turn.shooter, ballInHand: true,
                      behindHeadString: false, groups: room.turn.groups || [0, 0] });
  }, room.turn.clockMs);
}

function settle(room, winner, extra) {
  room.over = true;
  clearTimeout(room.clock);
  clearTimeout(room.wait);
  toBoth(room, 'play.settle', Object.assign({ winner }, extra || {}));
  for (const p of room.players) p.room = null;
}

const handlers = {
  'connector.entryHandler.enter'(conn, body) {
    if (body.gameVersion !== gameVersion || body.physicsVersion !== physicsVersion) {
      return { err: kVersionMismatch,
               reason: `this server plays game ${gameVersion} with physics ${physicsVersion}` };
    }
    if (typeof body.playerId !== 'string' || !body.playerId) return { err: kRefused, reason: 'no player id' };
    let p = players.get(body.playerId);
    if (!p) { p = { id: body.playerId, name: body.name || '', room: null }; players.set(p.id, p); }
    p.conn = conn;
    p.online = true;
    conn.player = p;
    return { err: 0 };
  },
  'match.matchHandler.join'(conn) {
    const p = conn.player;
    if (!p) return { err: kRefused, reason: 'enter first' };
    if (!queue.includes(p)) queue.push(p);
    if (queue.length >= 2) {
      const pair = queue.splice(0, 2);
      const room = { id: 'room-' + (++rooms), players: pair, ready: [false, false], over: false };
      for (const q of pair) q.room = room;
      toBoth(room, 'match.success', { roomId: room.id, breaker: 0, rack,
                                      players: pair.map((q) => ({ playerId: q.id, name: q.name })) });
    }
    return { err: 0 };
  },
  'match.matchHandler.leave'(conn) {
    queue = queue.filter((q) => q !== conn.player);
    return { err: 0 };
  },
  'play.playHandler.ready'(conn, body, room, seat) {
    room.ready[seat] = true;
    if (room.ready[0] && room.ready[1] && !room.turn) {
      toBoth(room, 'play.ready', {});
      startTurn(room, { turn: 1, shooter: 0, ballInHand: true, behindHeadString: true, groups: [0, 0] });
    }
    return { err: 0 };
  },
  'play.playHandler.hit'(conn, body, room, seat) {
    if (!room.turn || room.turn.shooter !== seat) return { err: kRefused, reason: 'not your turn' };
    if (body.turn !== room.turn.turn) return { err: kRefused, reason: 'stale turn ' + body.turn };
    const hit = body.hitInfo || {};
    if (!(hit.force > 0 && hit.force <= 65536)) return { err: kRefused, reason: 'force out of range' };
    clearTimeout(room.clock);
    room.shots = (room.shots || 0) + 1;
    const relay = { turn: body.turn, shooter: seat, hitInfo: hit };
    if (body.cuePlacement) relay.cuePlacement = body.cuePlacement;
    if (body.calledPocket !== undefined) relay.calledPocket = body.calledPocket;
    room.lastHit = relay;
    toSeat(room, 1 - seat, 'play.hit', relay);
    return { err: 0 };
  },
  'play.playHandler.selectHole'(conn, body, room, seat) {
    toSeat(room, 1 - seat, 'play.selectHole', { pocket: body.pocket });
    return { err: 0 };
  },
  'play.playHandler.talk'(conn, body, room, seat) {
    toSeat(room, 1 - seat, 'play.talk', { messageId: body.messageId });
    return { err: 0 };
  },
  'play.playHandler.quit'(conn, body, room, seat) {
    toSeat(room, 1 - seat, 'play.quit', { playerId: conn.player.id });
    settle(room, 1 - seat, { reason: 'quit' });
    return { err: 0 };
  },
  'play.playHandler.resume'(conn, body, room, seat) {
    clearTimeout(room.wait);
    toSeat(room, 1 - seat, 'play.online', { playerId: conn.player.id });
    // In the shape the game's server sends: the frame's state as it keeps it.
    const t = room.turn || { turn: 0, shooter: 0, groups: [0, 0] };
    toSeat(room, seat, 'play.syncMapToOther', {
      roomId: room.id, turn: t.turn, ballInfos: room.table || rack, clockMs: t.clockMs || clockMs,
      state: { shooter: t.shooter, groups: t.groups || [0, 0], isBreak: t.turn <= 1,
               ballInHand: t.ballInHand ? (t.behindHeadString ? 2 : 1) : 0 } });
    return { err: 0 };
  },
  // ---- the script: the test referees ----
  // Pushes `payload` on `route` to `to` (a player id) or to both players of the caller's room.
  'peer.script.push'(conn, body, room) {
    if (body.to) {
      const p = players.get(body.to);
      if (p && p.conn) p.conn.push(body.route, body.payload);
    } else {
      toBoth(room, body.route, body.payload);
    }
    return { err: 0 };
  },
  // The ruling at rest: the table kept for resumes, turnOver to both, then the next turn.
  'peer.script.rule'(conn, body, room) {
    room.table = body.balls;
    toBoth(room, 'play.turnOver', body.turnOver);
    if (body.winner !== undefined) settle(room, body.winner);
    else startTurn(room, body.next);
    return { err: 0 };
  },
  // The state of the caller's room, for the test's checks.
  'peer.script.state'(conn, body, room) {
    return { err: 0, code: 200, room: room ? { id: room.id, turn: room.turn, shots: room.shots || 0,
                                               over: room.over, lastHit: room.lastHit || null } : null };
  },
};

const roomless = new Set(['connector.entryHandler.enter', 'match.matchHandler.join', 'match.matchHandler.leave']);

serve(connectorPort, (conn, msg) => {
  const handler = handlers[msg.route];
  let answer;
  if (!handler) {
    answer = { code: 500 };
  } else if (roomless.has(msg.route)) {
    answer = handler(conn, msg.body || {});
  } else {
    const p = conn.player;
    const room = p && p.room;
    if (!room || (msg.body.roomId !== undefined && msg.body.roomId !== room.id)) {
      answer = { err: kRefused, reason: 'not in that room' };
    } else {
      answer = handler(conn, msg.body || {}, room, seatOf(room, p));
    }
  }
  if (msg.id) conn.answer(msg.id, answer);
}, null, (conn) => {
  const p = conn.player;
  if (!p || p.conn !== conn) return;
  p.online = false;
  queue = queue.filter((q) => q !== p);
  const room = p.room;
  if (!room || room.over) return;
  const seat = seatOf(room, p);
  log(p.id, 'dropped from', room.id);
  toSeat(room, 1 - seat, 'play.offline', { playerId: p.id });
  clearTimeout(room.wait);
  room.wait = setTimeout(() => {
    if (p.online) return;
    log(p.id, 'did not come back to', room.id);
    toSeat(room, 1 - seat, 'play.win', {});
    settle(room, 1 - seat, { reason: 'offline' });
  }, offlineWaitMs);
});
log('gate', gatePort, 'connector', connectorPort);
