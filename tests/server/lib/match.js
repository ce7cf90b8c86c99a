// Two scripted players entered, paired and ready: the match as a test starts it.
'use strict';
const fs = require('fs');
const path = require('path');
const { enter } = require('./client');

// Players named `${prefix}-0` (who joins first and breaks) and `${prefix}-1`.
async function pair(cluster, prefix) {
  const p0 = await enter(cluster.gatePort, `${prefix}-0`, cluster.versions);
  const p1 = await enter(cluster.gatePort, `${prefix}-1`, cluster.versions);
  for (const p of [p0, p1]) if (p.entry.code !== 200) throw new Error(`${p.playerId} could not enter: ${JSON.stringify(p.entry)}`);
  await p0.request('match.matchHandler.join', {});
  await p1.request('match.matchHandler.join', {});
  const success = await p0.next('match.success');
  const success1 = await p1.next('match.success');
  const roomId = success.roomId;
  await p0.request('play.playHandler.ready', { roomId });
  await p1.request('play.playHandler.ready', { roomId });
  const first = await p0.next('play.startTurn');
  await p1.next('play.startTurn');
  // What each player was told the other's id is (an alias, never the id itself).
  const opponentOf = [success.players[1].playerId, success1.players[0].playerId];
  return { players: [p0, p1], roomId, success, opponentOf, first };
}

function record(cluster, roomId) {
  return JSON.parse(fs.readFileSync(path.join(cluster.records, `${roomId}.json`), 'utf8'));
}

module.exports = { pair, record };
