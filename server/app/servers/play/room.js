// One match on a play server: two players, the frame (held by the native library, which plays
// every shot to rest and judges it), the turns and their clock, the players' connections and
// the record. Nothing a client says about a shot's outcome is read: the server plays the shot
// from the table it holds.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const native = require('../../lib/native');
const settings = require('../../lib/settings');
const recordFile = require('./recordFile');
const log = require('../../lib/log')('room');

const BALL_IN_HAND_BEHIND_HEAD_STRING = 2;
// A player's id is all it shows to enter and resume, so it is never sent to the opponent: each
// player sees its own id and, for the opponent, an alias only this server process can make.
const aliasSecret = crypto.randomBytes(16);

class Room {
  // seating: {roomId, breaker, players: [{playerId, name, frontendId, key}]}; done(error or null)
  constructor(app, seating, onEnd) {
    this.app = app;
    this.id = seating.roomId;
    this.breaker = seating.breaker === 1 ? 1 : 0;
    this.players = seating.players.map((p) => ({ playerId: p.playerId, name: p.name, sid: p.frontendId, key: p.key,
                                               online: true, ready: false }));
    this.onEnd = onEnd;
    this.turn = 0;
    this.phase = 'ready';  // ready: waiting for both players' play.ready; turn: a shot awaited; over
    this.clock = null;
    this.waits = [null, null];  // a dropped player's wait
    this.frame = 0;
    this.state = null;
    this.lastShotAt = Date.now();
    this.record = { roomId: this.id, server: app.getServerId(), versions: native.versions(), breaker: this.breaker,
                    players: this.players.map((p) => ({ playerId: p.playerId, name: p.name })),
                    startedAt: new Date().toISOString(), entries: [], result: null };
  }

  open() {
    const request = { id: this.id, breaker: this.breaker };
    if (settings.startPosition) {
      try {
        request.position = JSON.parse(fs.readFileSync(settings.startPosition, 'utf8'));
      } catch (err) {
        return `the start position ${settings.startPosition} cannot be read: ${err.message}`;
      }
    }
    const made = native.createFrame(request);
    if (made.error) return made.error;
    this.frame = made.frame;
    this.state = made;
    this.record.rack = made.ballInfos;
    this.record.startState = made.state;
    this.save();
    for (let i = 0; i < 2; ++i) {
      this.push(i, 'match.success', {
        roomId: this.id, players: this.playersFor(i), breaker: this.breaker, rack: made.ballInfos,
        tableDigest: made.tableDigest, state: made.state, clockMs: settings.turnClockMs,
        reconnectWaitMs: settings.reconnectWaitMs,
      });
    }
    return null;
  }

  // The id of seat `subject` as seat `recipient` is told it.
  idFor(subject, recipient) {
    const id = this.players[subject].playerId;
    if (subject === recipient) return id;
    const hash = crypto.createHmac('sha256', aliasSecret).update(`${this.id}/${id}`).digest('hex');
    return `opponent-${hash.slice(0, 16)}`;
  }

  playersFor(recipient) {
    return this.players.map((p, i) => ({ playerId: this.idFor(i, recipient), name: p.name }));
  }

  indexOf(playerId) { return this.players.findIndex((p) => p.playerId === playerId); }
  shooter() { return this.state.state.shooter; }

  push(index, route, msg) {
    const p = this.players[index];
    if (!p || !p.online || !p.sid) return;
    this.app.get('channelService').pushMessageByUids(route, msg, [{ uid: p.playerId, sid: p.sid }], (err) => {
      if (err) log.error(`${this.id}: push ${route} to ${p.playerId} failed: ${err.message || err}`);
    });
  }
  pushAll(route, msg) { for (let i = 0; i < 2; ++i) this.push(i, route, msg); }
  pushOther(index, route, msg) { this.push(1 - index, route, msg); }

  save() { recordFile.write(this.id, this.record); }

  // --- the turns ---

  ready(index) {
    this.players[index].ready = true;
    if (this.phase !== 'ready' || !this.players.every((p) => p.ready)) return;
    this.pushAll('play.ready', { roomId: this.id });
    this.startTurn();
  }

  turnMessage() {
    const s = this.state.state;
    return { roomId: this.id, turn: this.turn, shooter: s.shooter, clockMs: settings.turnClockMs,
             ballInHand: s.ballInHand !== 0, behindHeadString: s.ballInHand === BALL_IN_HAND_BEHIND_HEAD_STRING,
             onEight: s.onEight, groups: s.groups, isBreak: s.isBreak, tableDigest: this.state.tableDigest };
  }

  startTurn() {
    this.turn += 1;
    this.phase = 'turn';
    this.pushAll('play.prepareStartTurn', { roomId: this.id, turn: this.turn, shooter: this.shooter() });
    this.runClock();
  }

  // The turn's clock, from full: at a turn's start and when a dropped player is back.
  runClock() {
    this.stopClock();
    this.pushAll('play.startTurn', this.turnMessage());
    const turn = this.turn;
    this.clock = setTimeout(() => this.clockRanOut(turn), settings.turnClockMs);
  }

  stopClock() {
    if (this.clock) clearTimeout(this.clock);
    this.clock = null;
  }

  clockRanOut(turn) {
    this.clock = null;
    if (this.phase !== 'turn' || turn !== this.turn) return;
    // Two players who stay connected and never shoot would pass turns on the clock for ever.
    if (Date.now() - this.lastShotAt >= settings.roomIdleMs) {
      const reason = `no shot for ${Math.round(settings.roomIdleMs / 1000)} s: the match ends with no result`;
      this.pushAll('play.settle', { roomId: this.id, winner: -1, noResult: true, reason });
      return this.finish(-1, 'idle', false);
    }
    const shooter = this.shooter();
    const after = native.timeFoul(this.frame);
    if (after.error) return log.error(`${this.id}: the turn lost on time was refused: ${after.error}`);
    this.state = after;
    this.record.entries.push({ turn, kind: 'clock', shooter, state: after.state, tableDigest: after.tableDigest });
    this.save();
    const s = after.state;
    this.pushAll('play.forceFinishTurn', { roomId: this.id, turn, player: shooter, nextShooter: s.shooter,
                                           ballInHand: true, behindHeadString: s.ballInHand === BALL_IN_HAND_BEHIND_HEAD_STRING });
    this.pushAll('play.free_ball', { roomId: this.id, player: s.shooter,
                                     behindHeadString: s.ballInHand === BALL_IN_HAND_BEHIND_HEAD_STRING });
    this.startTurn();
  }

  // A shot, already checked for its shape and turn by the handler. Answers {error} or the ruling.
  hit(index, msg, shot) {
    const played = native.shoot(this.frame, shot);
    if (played.error) return played;
    this.stopClock();
    const turn = this.turn;
    this.state = played;
    this.lastShotAt = Date.now();
    const d = played.decision;
    this.record.entries.push({ turn, kind: 'shot', shooter: index, shot, decision: d, events: played.events,
                               tableDigest: played.tableDigest });
    this.pushOther(index, 'play.hit', Object.assign({ roomId: this.id, turn, shooter: index }, shot));
    this.save();
    if (d.foul !== 0) this.pushAll('play.foul', { roomId: this.id, turn, player: index, foul: d.foul, reason: played.foulKey });
    if (played.state.winner >= 0) {
      this.pushAll('play.turnOver', this.turnOver(turn, played));
      this.finish(played.state.winner, played.frameEndKey || 'Match/End', true);
    } else {
      this.pushAll('play.turnOver', this.turnOver(turn, played));
      const s = played.state;
      if (s.ballInHand !== 0)
        this.pushAll('play.free_ball', { roomId: this.id, player: s.shooter,
                                         behindHeadString: s.ballInHand === BALL_IN_HAND_BEHIND_HEAD_STRING });
      this.startTurn();
    }
    return { turn, decision: d, tableDigest: played.tableDigest, state: played.state };
  }

  turnOver(turn, played) {
    return { roomId: this.id, turn, nextShooter: played.state.shooter, decision: played.decision,
             foulKey: played.foulKey, frameEndKey: played.frameEndKey, tableDigest: played.tableDigest,
             state: played.state };
  }

  selectHole(index, pocket) { this.pushOther(index, 'play.selectHole', { roomId: this.id, player: index, pocket }); }
  // A quick message to the other player; false (nothing sent) within a second of the last one,
  // so that no client can flood its opponent.
  talk(index, messageId) {
    const now = Date.now();
    const p = this.players[index];
    if (p.lastTalk && now - p.lastTalk < 1000) return false;
    p.lastTalk = now;
    this.pushOther(index, 'play.talk', { roomId: this.id, player: index, messageId });
    return true;
  }

  quit(index) {
    if (this.phase === 'over') return;
    const after = native.concede(this.frame, index);
    if (!after.error) this.state = after;
    this.record.entries.push({ turn: this.turn, kind: 'quit', player: index });
    this.pushOther(index, 'play.quit', { roomId: this.id, player: index, playerId: this.idFor(index, 1 - index) });
    this.finish(1 - index, 'quit', true);
  }

  // --- connections ---

  offline(index, key) {
    const p = this.players[index];
    if (!p || this.phase === 'over' || (key && p.key !== key)) return;
    p.online = false;
    p.sid = null;
    this.stopClock();
    this.pushOther(index, 'play.offline', { roomId: this.id, playerId: this.idFor(index, 1 - index) });
    this.record.entries.push({ turn: this.turn, kind: 'offline', player: index });
    this.save();
    if (this.waits[index]) clearTimeout(this.waits[index]);
    this.waits[index] = setTimeout(() => this.waitOver(index), settings.reconnectWaitMs);
  }

  waitOver(index) {
    this.waits[index] = null;
    if (this.phase === 'over' || this.players[index].online) return;
    if (!this.players[1 - index].online) return this.finish(-1, 'abandoned', false);
    native.concede(this.frame, index);
    this.finish(1 - index, 'offline', true);
  }

  resume(index, sid, key) {
    const p = this.players[index];
    const wasOffline = !p.online;
    p.online = true;
    p.sid = sid;
    p.key = key;
    if (this.waits[index]) clearTimeout(this.waits[index]);
    this.waits[index] = null;
    if (wasOffline) {
      this.record.entries.push({ turn: this.turn, kind: 'online', player: index });
      this.save();
      this.pushOther(index, 'play.online', { roomId: this.id, playerId: this.idFor(index, 1 - index) });
    }
    this.push(index, 'play.syncMapToOther', this.syncMessage(index));
    // Back from a drop, the turn goes on with its clock from full once both are here; a player
    // who only asks for the table again (its own disagreed) leaves the clock as it runs.
    if (wasOffline && this.phase === 'turn' && this.players.every((q) => q.online)) this.runClock();
    return this.syncMessage(index);
  }

  syncMessage(recipient) {
    return { roomId: this.id, turn: this.turn, phase: this.phase, players: this.playersFor(recipient), breaker: this.breaker,
             ballInfos: this.state.ballInfos, tableDigest: this.state.tableDigest, state: this.state.state,
             clockMs: settings.turnClockMs };
  }

  // --- the end ---

  // winner -1: no result (both gone). counted: a result the record keeps.
  finish(winner, reason, counted) {
    if (this.phase === 'over') return;
    this.phase = 'over';
    this.stopClock();
    for (const w of this.waits) if (w) clearTimeout(w);
    this.waits = [null, null];
    if (winner >= 0) {
      for (let i = 0; i < 2; ++i) {
        const result = { roomId: this.id, winner, winnerId: this.idFor(winner, i), reason };
        this.push(i, i === winner ? 'play.win' : 'play.lose', result);
        this.push(i, 'play.settle', Object.assign({ shots: this.state.shots, noResult: false }, result));
      }
    }
    this.record.result = counted ? { winner, reason } : null;
    this.record.abandoned = !counted;
    this.record.endedAt = new Date().toISOString();
    const full = native.record(this.frame);
    if (!full.error) this.record.matchRecord = full;
    this.save();
    native.destroy(this.frame);
    log.info(`${this.id} ended: ${counted ? `${this.players[winner].playerId} wins (${reason})` : reason}`);
    this.onEnd(this);
  }
}

module.exports = Room;
