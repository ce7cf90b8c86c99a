// A connector that dies takes its players' connections with it and no session says so: their
// matches are told they dropped, and a player who does not come back through the other
// connector loses when the wait is over.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { start } = require('./lib/cluster');
const { pair } = require('./lib/match');

const waitMs = 2000;

test('a connector killed mid-match', async (t) => {
  const cluster = await start({ reconnectWaitMs: waitMs });
  t.after(() => cluster.stop());
  const { players: [p0, p1], opponentOf } = await pair(cluster, 'cut');
  const connectorOf = (p) => (p.connectorPort === cluster.base + 3 ? 'connector-server-1' : 'connector-server-2');
  assert.notStrictEqual(connectorOf(p0), connectorOf(p1));
  process.kill(cluster.pidOf(connectorOf(p1)), 'SIGKILL');
  await p1.closedPromise();
  assert.strictEqual((await p0.next('play.offline', () => true, 10000)).playerId, opponentOf[0]);
  const won = await p0.next('play.win', () => true, waitMs + 5000);
  assert.deepStrictEqual([won.winnerId, won.reason], ['cut-0', 'offline']);
});
