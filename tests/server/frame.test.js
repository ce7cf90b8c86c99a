// A frame played to its end by two scripted players, every shot refereed by the server: a foul
// and ball in hand, refused shots that change nothing, a turn kept, a turn lost on the clock and
// the eight called and potted. The frame starts on a small table so that a few scripted shots
// finish it; the server's record is then replayed through the native library.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { start, sleep, serverDir } = require('./lib/cluster');
const { pair, record } = require('./lib/match');

const clockMs = 4000;
// Player 0 has solids, all down, and is on the eight, in line with the left side pocket (4);
// player 1 has two stripes left, the 9 in line with the right side pocket (5).
const position = {
  state: { shooter: 0, groups: [1, 2], isBreak: false, ballInHand: 0 },
  ballInfos: [
    { idx: 0, posx: 0, posy: 0 },
    { idx: 8, posx: -30000, posy: 0 },
    { idx: 9, posx: 30000, posy: 0 },
    { idx: 10, posx: -20000, posy: -50000 },
  ],
};
const miss = { hitInfo: { force: 20000, aimx: 0, aimy: -65536 } };
const potNine = { hitInfo: { force: 30000, aimx: 65536, aimy: 0 }, cuePlacement: { posx: 0, posy: 0 } };
const potEight = { hitInfo: { force: 30000, aimx: -65536, aimy: 0 }, cuePlacement: { posx: 0, posy: 0 }, calledPocket: 4 };

test('a frame refereed by the server from the first shot to the settle', async (t) => {
  const cluster = await start({ turnClockMs: clockMs, startPosition: position });
  t.after(() => cluster.stop());
  const { players: [p0, p1], roomId, success, opponentOf } = await pair(cluster, 'frame');
  assert.deepStrictEqual(success.players.map((p) => p.playerId), ['frame-0', opponentOf[0]]);
  assert.match(opponentOf[0], /^opponent-[0-9a-f]{16}$/, 'the opponent is known by an alias');
  assert.notStrictEqual(p0.connectorPort, p1.connectorPort, 'the gate spreads the players over both connectors');
  const hit = (p, turn, shot) => p.request('play.playHandler.hit', Object.assign({ roomId, turn }, shot));

  await t.test('a miss is a foul: the other player has ball in hand', async () => {
    const answer = await hit(p0, 1, miss);
    assert.strictEqual(answer.code, 200, JSON.stringify(answer));
    const relayed = await p1.next('play.hit');
    assert.deepStrictEqual(relayed.hitInfo, { force: 20000, aimx: 0, aimy: -65536, spinx: 0, spiny: 0 });
    assert.strictEqual(relayed.turn, 1);
    for (const p of [p0, p1]) {
      assert.strictEqual((await p.next('play.foul')).reason, 'Match/Foul_NoBallStruck');
      const over = await p.next('play.turnOver');
      assert.strictEqual(over.nextShooter, 1);
      assert.strictEqual(over.tableDigest, answer.shot.tableDigest);
      assert.strictEqual((await p.next('play.free_ball')).player, 1);
      const turn = await p.next('play.startTurn', (m) => m.turn === 2);
      assert.strictEqual(turn.shooter, 1);
      assert.strictEqual(turn.ballInHand, true);
      assert.strictEqual(turn.clockMs, clockMs);
    }
  });

  await t.test('shots the server refuses change nothing', async () => {
    const cases = [
      { name: 'out of turn', player: p0, turn: 2, shot: potEight, err: 403 },
      { name: 'a stale turn', player: p1, turn: 1, shot: potNine, err: 409 },
      { name: 'a turn from the future', player: p1, turn: 3, shot: potNine, err: 409 },
      { name: 'a force beyond full', player: p1, turn: 2, shot: { hitInfo: { force: 1e12, aimx: 1, aimy: 0 } }, err: 400 },
      { name: 'a placement inside the eight', player: p1, turn: 2,
        shot: { hitInfo: { force: 100, aimx: 1, aimy: 0 }, cuePlacement: { posx: -30000, posy: 100 } }, err: 400, reason: /cannot be placed/ },
      { name: 'a pocket the table lacks', player: p1, turn: 2, shot: Object.assign({}, potNine, { calledPocket: 9 }), err: 400 },
    ];
    const pushesBefore = [p0.pushes.length, p1.pushes.length];
    for (const c of cases) {
      const answer = await hit(c.player, c.turn, c.shot);
      assert.strictEqual(answer.err, c.err, `${c.name}: ${JSON.stringify(answer)}`);
      if (c.reason) assert.match(answer.reason, c.reason, c.name);
    }
    await sleep(200);
    assert.deepStrictEqual([p0.pushes.length, p1.pushes.length], pushesBefore, 'nothing was pushed for a refused shot');
    assert.strictEqual(record(cluster, roomId).entries.length, 1, 'no refused shot was recorded');
  });

  await t.test('a ball of the group potted keeps the turn', async () => {
    const answer = await hit(p1, 2, potNine);
    assert.strictEqual(answer.code, 200, JSON.stringify(answer));
    assert.strictEqual(answer.shot.decision.turnKept, true);
    const relayed = await p0.next('play.hit');
    assert.deepStrictEqual(relayed.cuePlacement, potNine.cuePlacement);
    const turn = await p0.next('play.startTurn', (m) => m.turn === 3);
    assert.strictEqual(turn.shooter, 1);
  });

  await t.test('the clock running out passes the turn as a foul with ball in hand', async () => {
    const started = Date.now();
    for (const p of [p0, p1]) {
      const forced = await p.next('play.forceFinishTurn', () => true, clockMs + 3000);
      assert.deepStrictEqual([forced.turn, forced.player, forced.nextShooter, forced.ballInHand], [3, 1, 0, true]);
    }
    assert.ok(Date.now() - started >= clockMs - 500, 'not before the clock ran out');
    const turn = await p0.next('play.startTurn', (m) => m.turn === 4);
    assert.strictEqual(turn.shooter, 0);
    assert.strictEqual(turn.onEight, true);
  });

  await t.test('the eight called and potted wins the frame', async () => {
    await p0.request('play.playHandler.selectHole', { roomId, pocket: 4 });
    assert.strictEqual((await p1.next('play.selectHole')).pocket, 4);
    const answer = await hit(p0, 4, potEight);
    assert.strictEqual(answer.code, 200, JSON.stringify(answer));
    assert.strictEqual(answer.shot.state.winner, 0);
    assert.strictEqual((await p0.next('play.win')).winnerId, 'frame-0');
    assert.strictEqual((await p1.next('play.lose')).winnerId, opponentOf[1]);
    for (const p of [p0, p1]) assert.strictEqual((await p.next('play.settle')).winner, 0);
    const after = await hit(p0, 5, potEight);
    assert.ok(after.err, 'no shot after the frame');
  });

  await t.test("the server's record replays to the same tables", async () => {
    const saved = record(cluster, roomId);
    assert.deepStrictEqual(saved.result, { winner: 0, reason: 'Match/End_EightPotted' });
    assert.deepStrictEqual(saved.entries.map((e) => e.kind), ['shot', 'shot', 'clock', 'shot']);
    const native = require(path.join(serverDir, 'app', 'lib', 'native'));
    const frame = native.createFrame({ id: 'replay', position });
    for (const entry of saved.entries) {
      const after = entry.kind === 'clock' ? native.timeFoul(frame.frame) : native.shoot(frame.frame, entry.shot);
      assert.strictEqual(after.tableDigest, entry.tableDigest, `turn ${entry.turn}`);
      if (entry.kind === 'shot') assert.deepStrictEqual(after.decision, entry.decision, `turn ${entry.turn}`);
    }
    assert.strictEqual(saved.matchRecord.shots.length, 3);
    native.destroy(frame.frame);
  });
});
