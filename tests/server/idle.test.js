// Two players who stay connected and never shoot: the clock passes the turn again and again,
// until the match has seen no shot for the idle limit and ends with no result.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { start, sleep } = require('./lib/cluster');
const { pair, record } = require('./lib/match');

test('a match nobody shoots in ends with no result', async (t) => {
  const cluster = await start({ turnClockMs: 400, roomIdleMs: 1000 });
  t.after(() => cluster.stop());
  const { players: [p0, p1], roomId } = await pair(cluster, 'idle');
  for (const p of [p0, p1]) {
    const settled = await p.next('play.settle', () => true, 5000);
    assert.deepStrictEqual([settled.noResult, settled.winner], [true, -1]);
  }
  assert.ok(p0.routes().filter((r) => r === 'play.forceFinishTurn').length >= 1, 'turns were lost on the clock first');
  await sleep(100);
  const saved = record(cluster, roomId);
  assert.strictEqual(saved.result, null);
  assert.strictEqual((await p0.request('play.playHandler.ready', { roomId })).err, 404, 'the room is gone');
});
