// A whole server set for one test file: the master and every server it starts (1 gate, 2
// connectors, 1 match, 2 play servers), on free loopback ports, with the test's clocks and a
// records folder of its own. Every server watches this process and ends with it; stop() ends
// them at once (BANKED_KEEP_SERVER_LOGS=1 keeps the records folder with the servers' log).
'use strict';
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const { spawn, execFileSync } = require('child_process');
const { enter } = require('./client');

const serverDir = path.join(__dirname, '..', '..', '..', 'server');

function portFree(port) {
  return new Promise((resolve) => {
    const s = net.createServer();
    s.once('error', () => resolve(false));
    s.listen(port, '127.0.0.1', () => s.close(() => resolve(true)));
  });
}

// Ten consecutive free ports.
async function freeBase() {
  for (let tries = 0; tries < 50; ++tries) {
    const base = 20000 + Math.floor(Math.random() * 4000) * 10;
    let free = true;
    for (let i = 0; i < 10 && free; ++i) free = await portFree(base + i);
    if (free) return base;
  }
  throw new Error('no ten free ports in a row');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The native library's versions, as the server reports them (read from a child, so this process
// does not load the library itself).
function serverVersions(env) {
  const out = execFileSync(process.execPath,
    ['-e', "process.stdout.write(JSON.stringify(require('./app/lib/native').versions()))"],
    { cwd: serverDir, env });
  return JSON.parse(out.toString());
}

// A port found free may be taken by another test before the servers bind it: then the cluster
// is started again on other ports.
async function start(options = {}) {
  if (!fs.existsSync(path.join(serverDir, 'node_modules', 'pomelo')))
    throw new Error(`the server's packages are not installed in ${serverDir}: run scripts/deps.sh`);
  for (let attempt = 1; ; ++attempt) {
    try {
      return await startOnce(options);
    } catch (err) {
      if (!err.portTaken || attempt >= 3) throw err;
    }
  }
}

async function startOnce(options) {
  const base = await freeBase();
  const records = fs.mkdtempSync(path.join(os.tmpdir(), 'banked-records-'));
  const env = Object.assign({}, process.env, {
    BANKED_SERVER_BASE_PORT: String(base),
    BANKED_PARENT_PID: String(process.pid),
    BANKED_RECORDS_DIR: records,
    BANKED_TURN_CLOCK_MS: String(options.turnClockMs || 45000),
    BANKED_RECONNECT_WAIT_MS: String(options.reconnectWaitMs || 60000),
    BANKED_ROOM_IDLE_MS: String(options.roomIdleMs || 600000),
  });
  if (process.env.BANKED_MATCH_LIBRARY) env.BANKED_MATCH_LIBRARY = process.env.BANKED_MATCH_LIBRARY;
  if (options.clientListen) env.BANKED_SERVER_CLIENT_LISTEN = options.clientListen;
  if (options.startPosition) {
    const file = path.join(records, 'start-position.json');
    fs.writeFileSync(file, JSON.stringify(options.startPosition));
    env.BANKED_START_POSITION = file;
  }
  const log = fs.openSync(path.join(records, 'servers.log'), 'a');
  const master = spawn(process.execPath, ['app.js'], { cwd: serverDir, env, detached: true, stdio: ['ignore', log, log] });
  const cluster = {
    base, records, master, gatePort: base + 1, versions: serverVersions(env),
    logText: () => fs.readFileSync(path.join(records, 'servers.log'), 'utf8'),
    stop() {
      try { process.kill(-master.pid, 'SIGKILL'); } catch (e) { /* gone already */ }
      // The records and the servers' log stay for a look when BANKED_KEEP_SERVER_LOGS is set.
      if (!process.env.BANKED_KEEP_SERVER_LOGS) fs.rmSync(records, { recursive: true, force: true });
    },
    // The address each listening port of the cluster is bound to ("127.0.0.1", "0.0.0.0"), by port.
    listening() {
      const bound = {};
      for (const line of fs.readFileSync('/proc/net/tcp', 'utf8').split('\n').slice(1)) {
        const f = line.trim().split(/\s+/);
        if (f.length < 4 || f[3] !== '0A') continue;
        const [addr, port] = f[1].split(':');
        const p = parseInt(port, 16);
        if (p < base || p >= base + 10) continue;
        bound[p] = addr.match(/../g).reverse().map((h) => parseInt(h, 16)).join('.');
      }
      return bound;
    },
    // The pid of one server, by its id, among the master's children.
    pidOf(serverId) {
      const out = execFileSync('ps', ['-o', 'pid=,args=', '--ppid', String(master.pid)]).toString();
      const line = out.split('\n').find((l) => l.includes(`id=${serverId}`));
      return line ? parseInt(line.trim(), 10) : null;
    },
  };
  process.on('exit', () => cluster.stop());
  // Ready when a player can enter: the gate, a connector and the match server all answer.
  const deadline = Date.now() + 20000;
  for (;;) {
    try {
      const probe = await enter(cluster.gatePort, `probe-${process.pid}`, cluster.versions);
      const ok = probe.entry && probe.entry.code === 200;
      await probe.close();
      if (ok) break;
    } catch (e) { /* not up yet */ }
    const taken = /EADDRINUSE/.test(cluster.logText());
    if (taken || Date.now() > deadline) {
      const err = new Error(`the servers did not come up:\n${cluster.logText()}`);
      err.portTaken = taken;
      cluster.stop();
      throw err;
    }
    await sleep(250);
  }
  // Every server listens before a test starts, and the master has told each about the others.
  while (Object.keys(cluster.listening()).length < 10 && Date.now() < deadline) await sleep(100);
  await sleep(300);
  return cluster;
}

module.exports = { start, sleep, serverDir };
