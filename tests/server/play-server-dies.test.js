// A play server that dies mid-match: both players are told, the match ends with no result, and
// both may queue again; the matches of the other play server go on.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { start } = require('./lib/cluster');
const { pair, record } = require('./lib/match');

test('a play server killed mid-match', async (t) => {
  const cluster = await start();
  t.after(() => cluster.stop());
  const doomed = await pair(cluster, 'doomed');
  const spared = await pair(cluster, 'spared');
  const server = record(cluster, doomed.roomId).server;
  assert.notStrictEqual(record(cluster, spared.roomId).server, server, 'the two matches are on the two play servers');
  const [p0, p1] = doomed.players;
  const broke = await p0.request('play.playHandler.hit', { roomId: doomed.roomId, turn: 1, hitInfo: { force: 65536, aimx: 0, aimy: 65536 } });
  assert.strictEqual(broke.code, 200);

  const pid = cluster.pidOf(server);
  assert.ok(pid > 0, `the pid of ${server}`);
  process.kill(pid, 'SIGKILL');
  for (const p of [p0, p1]) {
    const told = await p.next('match.matchError', () => true, 15000);
    assert.strictEqual(told.roomId, doomed.roomId);
    assert.match(told.reason, /no result/);
    const settled = await p.next('play.settle');
    assert.deepStrictEqual([settled.roomId, settled.noResult, settled.winner], [doomed.roomId, true, -1]);
  }
  assert.strictEqual(record(cluster, doomed.roomId).result, null, 'no result was recorded');
  assert.ok(!p0.routes().includes('play.win') && !p1.routes().includes('play.win'));

  // Both are free to play again, and the other server's match goes on.
  assert.strictEqual((await p0.request('match.matchHandler.join', {})).code, 200);
  assert.strictEqual((await p0.request('match.matchHandler.leave', {})).code, 200);
  const [s0, s1] = spared.players;
  await s0.request('play.playHandler.talk', { roomId: spared.roomId, messageId: 5 });
  assert.strictEqual((await s1.next('play.talk')).messageId, 5);
});
