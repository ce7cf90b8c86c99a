// The game server under load, a report made by hand (CTest runs it small as server_load):
//
//   node tests/server/load.js --pairs 200 [--seconds 60] [--pace 2000]
//
// Starts its own cluster on loopback (1 gate, 2 connectors, 1 match, 2 play servers) and keeps
// `pairs` matches going between scripted players: every `pace` ms each match's shooter strikes a
// soft shot at the nearest ball (the cheap kind: the load is the servers', not the physics').
// Like the game's client, each match plays every shot on a table of its own (the native library
// in this process), where the bot also finds a legal spot for the cue ball in hand; a frame that
// ends is replaced by a new pair. It prints shots refereed per second, the 50th and 99th
// percentile from a play.hit request to the other player's push, the servers' CPU per refereed
// shot and each server's memory. Exit status 1 when a shot went unanswered or was refused, or a
// digest differed.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { start, sleep, serverDir } = require('./lib/cluster');
const { enter } = require('./lib/client');

function option(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  const v = at > 0 ? parseInt(process.argv[at + 1], 10) : NaN;
  return Number.isInteger(v) && v > 0 ? v : fallback;
}
const pairs = Math.min(option('pairs', 10), 1000);
const seconds = Math.min(option('seconds', 30), 600);
const pace = option('pace', 2000);

const native = require(path.join(serverDir, 'app', 'lib', 'native'));
const tally = { shots: 0, refused: 0, unanswered: 0, differing: 0, frames: 0, latencies: [], errors: [] };
let measuring = false;
let stopping = false;

// Where the cue ball may go when in hand: tried in turn on the match's own table.
const spots = [];
for (let y = -70000; y <= 70000; y += 7000) for (let x = -35000; x <= 35000; x += 7000) spots.push({ posx: x, posy: y });

function nearestBall(balls) {
  const cue = balls[0];
  let best = null;
  for (const b of balls.slice(1)) {
    if (b.alive !== 1) continue;
    const d = (b.posx - cue.posx) ** 2 + (b.posy - cue.posy) ** 2;
    if (!best || d < best.d) best = { b, d };
  }
  return best ? best.b : null;
}

function aimFrom(cue, target) {
  const dx = target.posx - cue.posx, dy = target.posy - cue.posy;
  const len = Math.hypot(dx, dy) || 1;
  const aimx = Math.round((dx / len) * 65536), aimy = Math.round((dy / len) * 65536);
  return { force: 9000, aimx: aimx || 1, aimy, spinx: 0, spiny: 0 };
}

// The shot the bot plays, found on its own table (`mirror`, a native frame); null when none fits.
function chooseShot(mirror, turn) {
  const state = native.state(mirror);
  const inHand = turn.ballInHand;
  const candidates = inHand ? spots : [null];
  for (const at of candidates) {
    const balls = state.ballInfos.map((b) => Object.assign({}, b));
    if (at) Object.assign(balls[0], at, { alive: 1 });
    const target = nearestBall(balls);
    if (!target) return null;
    const shot = { hitInfo: aimFrom(balls[0], target) };
    if (at) shot.cuePlacement = at;
    if (turn.onEight) shot.calledPocket = 0;
    const played = native.shoot(mirror, shot);
    if (!played.error) return { shot, played };
  }
  return null;
}

// One pair joins the queue at a time, so that its two players are paired with each other.
let joining = Promise.resolve();
function inTurn(task) {
  const run = joining.then(task);
  joining = run.catch(() => {});
  return run;
}

async function playOne(cluster, n) {
  const id = `load${n}-${Date.now().toString(36)}`;
  const p = [await enter(cluster.gatePort, `${id}-a`, cluster.versions), await enter(cluster.gatePort, `${id}-b`, cluster.versions)];
  const success = await inTurn(async () => {
    await p[0].request('match.matchHandler.join', {}, 30000);
    await p[1].request('match.matchHandler.join', {}, 30000);
    const found = await p[0].next('match.success', () => true, 30000);
    await p[1].next('match.success', () => true, 30000);
    return found;
  });
  const roomId = success.roomId;
  const mirror = native.createFrame({ id: roomId, breaker: success.breaker }).frame;
  await Promise.all(p.map((c) => c.request('play.playHandler.ready', { roomId }, 30000)));
  let turnNo = 1;
  try {
    while (!stopping) {
      const turn = await p[0].next('play.startTurn', (m) => m.turn === turnNo, 60000);
      await p[1].next('play.startTurn', (m) => m.turn === turnNo, 60000);
      await sleep(pace * (0.5 + Math.random()));  // the matches' shots spread over time, one per `pace` on average
      if (stopping) break;
      const chosen = chooseShot(mirror, turn);
      if (!chosen) { tally.errors.push(`no shot found at turn ${turnNo}`); break; }
      const shooter = p[turn.shooter], other = p[1 - turn.shooter];
      const sent = process.hrtime.bigint();
      const relayed = other.next('play.hit', (m) => m.turn === turnNo, 30000).then(() => process.hrtime.bigint());
      const answer = await shooter.request('play.playHandler.hit', Object.assign({ roomId, turn: turnNo }, chosen.shot), 30000)
        .catch(() => null);
      if (!answer) { tally.unanswered += 1; break; }
      if (answer.code !== 200) { tally.refused += 1; tally.errors.push(answer.reason); break; }
      const arrived = await relayed.catch(() => null);
      if (!arrived) { tally.unanswered += 1; break; }
      if (measuring) {
        tally.shots += 1;
        tally.latencies.push(Number(arrived - sent) / 1e6);
      }
      if (answer.shot.tableDigest !== chosen.played.tableDigest) tally.differing += 1;
      if (answer.shot.state.winner >= 0) { tally.frames += 1; break; }
      turnNo += 1;
    }
  } finally {
    native.destroy(mirror);
    await Promise.all(p.map((c) => c.close()));
  }
}

function cpuSeconds(pids) {
  let ticks = 0;
  for (const pid of pids) {
    try {
      const f = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      ticks += parseInt(f[11], 10) + parseInt(f[12], 10);
    } catch (e) { /* gone */ }
  }
  return ticks / 100;
}

function servers(cluster) {
  const out = execFileSync('ps', ['-o', 'pid=,args=', '--ppid', String(cluster.master.pid)]).toString();
  const list = [{ id: 'master', pid: cluster.master.pid }];
  for (const line of out.split('\n')) {
    const m = line.match(/^\s*(\d+).*id=(\S+)/);
    if (m) list.push({ id: m[2], pid: parseInt(m[1], 10) });
  }
  return list;
}

function rssMiB(pid) {
  try {
    const m = fs.readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/);
    return m ? (parseInt(m[1], 10) / 1024).toFixed(0) : '?';
  } catch (e) { return '?'; }
}

const percentile = (sorted, q) => sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;

(async () => {
  const cluster = await start({ turnClockMs: 600000, reconnectWaitMs: 600000 });
  const list = servers(cluster);
  const running = new Set();
  let made = 0;
  const keep = () => {
    while (!stopping && running.size < pairs) {
      const one = playOne(cluster, made++).catch((e) => { tally.errors.push(e.message); });
      running.add(one);
      one.finally(() => { running.delete(one); keep(); });
    }
  };
  keep();
  // Warm up while the pairs enter, then measure.
  await sleep(Math.min(20000, 3000 + pairs * 20));
  measuring = true;
  const cpu0 = cpuSeconds(list.map((s) => s.pid));
  const each0 = list.map((s) => cpuSeconds([s.pid]));
  const own0 = process.cpuUsage();
  const t0 = Date.now();
  await sleep(seconds * 1000);
  measuring = false;
  const elapsed = (Date.now() - t0) / 1000;
  const cpu = cpuSeconds(list.map((s) => s.pid)) - cpu0;
  const each = list.map((s, i) => `${s.id} ${((cpuSeconds([s.pid]) - each0[i]) / elapsed * 100).toFixed(0)}%`).join(', ');
  const own = process.cpuUsage(own0);
  const ownShare = ((own.user + own.system) / 1e6 / elapsed) * 100;
  const memory = list.map((s) => `${s.id} ${rssMiB(s.pid)} MiB`).join(', ');
  stopping = true;
  await Promise.race([Promise.all([...running]), sleep(pace * 2 + 5000)]);
  cluster.stop();
  const sorted = tally.latencies.sort((a, b) => a - b);
  console.log(`${pairs} matches for ${elapsed.toFixed(1)} s, a shot every ${pace} ms per match`);
  console.log(`shots refereed: ${tally.shots} (${(tally.shots / elapsed).toFixed(1)} a second), frames finished: ${tally.frames}`);
  console.log(`play.hit request to the other's push: p50 ${percentile(sorted, 0.5).toFixed(2)} ms, p99 ${percentile(sorted, 0.99).toFixed(2)} ms, max ${sorted.length ? sorted[sorted.length - 1].toFixed(2) : NaN} ms`);
  console.log(`servers' CPU: ${cpu.toFixed(2)} s, ${(tally.shots ? (cpu * 1000) / tally.shots : NaN).toFixed(2)} ms a refereed shot`);
  console.log(`each server's share of a core: ${each}; the load process's own: ${ownShare.toFixed(0)}%`);
  console.log(`memory: ${memory}`);
  console.log(`refused ${tally.refused}, unanswered ${tally.unanswered}, digests differing ${tally.differing}`);
  if (tally.errors.length) console.log(`first errors: ${[...new Set(tally.errors)].slice(0, 5).join(' | ')}`);
  const bad = tally.refused + tally.unanswered + tally.differing > 0 || tally.shots === 0;
  process.exit(bad ? 1 : 0);
})().catch((e) => { console.error(`load: ${e.stack || e}`); process.exit(1); });
