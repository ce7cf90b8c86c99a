// Connections that drop: the other player is told, the match waits (a short wait here), a player
// back in time resumes at the same turn with the same table, one who never comes back loses,
// and a match both players left ends with no result. Leaving on purpose concedes.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { start, sleep, serverDir } = require('./lib/cluster');
const { enter } = require('./lib/client');
const { pair, record } = require('./lib/match');

const waitMs = 2500;
const breakShot = { hitInfo: { force: 65536, aimx: 0, aimy: 65536 } };

test('disconnects, resumes and concessions', async (t) => {
  const cluster = await start({ reconnectWaitMs: waitMs });
  t.after(() => cluster.stop());

  await t.test('a player back within the wait resumes at the same turn with the same table', async () => {
    const { players: [p0, p1], roomId, opponentOf } = await pair(cluster, 'resume');
    const broke = await p0.request('play.playHandler.hit', Object.assign({ roomId, turn: 1 }, breakShot));
    assert.strictEqual(broke.code, 200, JSON.stringify(broke));
    const relayed = await p1.next('play.hit');
    assert.deepStrictEqual(relayed.hitInfo, Object.assign({ spinx: 0, spiny: 0 }, breakShot.hitInfo));
    const seen = await p1.next('play.turnOver');
    assert.strictEqual(seen.tableDigest, broke.shot.tableDigest, 'both ends hold the same table');
    const turn2 = await p1.next('play.startTurn', (m) => m.turn === 2);

    await p1.close();
    assert.strictEqual((await p0.next('play.offline')).playerId, opponentOf[0]);
    const back = await enter(cluster.gatePort, 'resume-1', cluster.versions);
    assert.deepStrictEqual(back.entry.player.room, { roomId }, 'entry says which match to resume');
    const resumed = await back.request('play.playHandler.resume', { roomId });
    assert.strictEqual(resumed.code, 200, JSON.stringify(resumed));
    const sync = await back.next('play.syncMapToOther');
    assert.strictEqual(sync.turn, 2);
    assert.strictEqual(sync.tableDigest, broke.shot.tableDigest);
    assert.strictEqual(sync.ballInfos.length, 16);
    assert.strictEqual((await p0.next('play.online')).playerId, opponentOf[0]);
    assert.strictEqual(sync.players[1].playerId, 'resume-1', 'the player who is back sees its own id');
    // The turn goes on, its clock from full, and the shooter's shot is played.
    const again = await back.next('play.startTurn', (m) => m.turn === 2);
    assert.strictEqual(again.shooter, turn2.shooter);
    const shooter = again.shooter === 0 ? p0 : back;
    const answer = await shooter.request('play.playHandler.hit',
      { roomId, turn: 2, hitInfo: { force: 30000, aimx: 0, aimy: 65536 }, cuePlacement: turn2.ballInHand ? { posx: 0, posy: -60000 } : undefined });
    assert.strictEqual(answer.code, 200, JSON.stringify(answer));
    const other = shooter === p0 ? back : p0;
    assert.strictEqual((await other.next('play.hit')).turn, 2);
    await p0.request('play.playHandler.quit', { roomId });
    await back.next('play.win');
    // The game's own record of the frame, written by the server, replays shot for shot.
    const saved = record(cluster, roomId);
    assert.strictEqual(saved.matchRecord.shots.length, 2);
    assert.strictEqual(saved.matchRecord.concededBy, 0);
    const native = require(path.join(serverDir, 'app', 'lib', 'native'));
    assert.deepStrictEqual(native.replay(saved.matchRecord), { same: true, shotsPlayed: 2, firstDifference: -1, difference: '' });
    await back.close();
    await p0.close();
  });

  await t.test('asking for the table again while online sends it and leaves the clock alone', async () => {
    const { players: [p0, p1], roomId, first } = await pair(cluster, 'resync');
    const turns = () => [p0, p1].map((p) => p.routes().filter((r) => r === 'play.startTurn').length);
    const before = turns();
    const answer = await p1.request('play.playHandler.resume', { roomId });
    assert.strictEqual(answer.code, 200);
    const sync = await p1.next('play.syncMapToOther');
    assert.deepStrictEqual([sync.turn, sync.tableDigest], [1, first.tableDigest]);
    await sleep(300);
    assert.deepStrictEqual(turns(), before, 'no turn restarted');
    assert.ok(!p0.routes().includes('play.online'), 'the other was not told of a return');
    await p0.request('play.playHandler.quit', { roomId });
    await p0.close();
    await p1.close();
  });

  await t.test('a player who does not come back loses when the wait is over', async () => {
    const { players: [p0, p1], roomId } = await pair(cluster, 'gone');
    await p1.close();
    await p0.next('play.offline');
    const started = Date.now();
    const won = await p0.next('play.win', () => true, waitMs + 4000);
    assert.ok(Date.now() - started >= waitMs - 300, 'not before the wait is over');
    assert.deepStrictEqual([won.winnerId, won.reason], ['gone-0', 'offline']);
    const settled = await p0.next('play.settle');
    assert.deepStrictEqual([settled.winner, settled.noResult], [0, false]);
    await sleep(100);
    assert.deepStrictEqual(record(cluster, roomId).result, { winner: 0, reason: 'offline' });
    // The match is over for the server too: the winner may queue again.
    assert.strictEqual((await p0.request('match.matchHandler.join', {})).code, 200);
    await p0.request('match.matchHandler.leave', {});
    await p0.close();
  });

  await t.test('a match both players left ends with no result', async () => {
    const { players: [p0, p1], roomId } = await pair(cluster, 'both');
    await p1.close();
    await p0.next('play.offline');
    await p0.close();
    await sleep(waitMs + 800);
    const saved = record(cluster, roomId);
    assert.strictEqual(saved.result, null);
    assert.strictEqual(saved.abandoned, true);
  });

  await t.test('quitting concedes the match', async () => {
    const { players: [p0, p1], roomId, opponentOf } = await pair(cluster, 'quit');
    assert.strictEqual((await p1.request('play.playHandler.quit', { roomId })).code, 200);
    assert.strictEqual((await p0.next('play.quit')).playerId, opponentOf[0]);
    assert.strictEqual((await p0.next('play.win')).reason, 'quit');
    assert.strictEqual((await p1.next('play.lose')).winnerId, opponentOf[1]);
    assert.strictEqual((await p1.request('play.playHandler.ready', { roomId })).err, 404, 'the room is gone');
    await p0.close();
    await p1.close();
  });
});
