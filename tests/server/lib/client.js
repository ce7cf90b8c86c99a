// A scripted player speaking the real Pomelo TCP protocol, as the game's client does: the gate
// (its "server" push names the connector), then the connector: requests with ids, pushes by
// route, heartbeats. Every push is kept, so a test can wait for one.
'use strict';
const net = require('net');
const path = require('path');
const { createRequire } = require('module');

const serverRequire = createRequire(path.join(__dirname, '..', '..', '..', 'server', 'package.json'));
const { Package, Message } = serverRequire('pomelo-protocol');

class Connection {
  constructor(host, port) {
    this.host = host;
    this.port = port;
    this.socket = null;
    this.buffer = Buffer.alloc(0);
    this.nextId = 1;
    this.waiting = new Map();  // request id -> resolve
    this.pushes = [];          // {route, body}
    this.watchers = [];        // {test(push), resolve}
    this.closed = false;
    this.onClose = [];
    this.heartbeat = null;
  }

  // Connects and completes the handshake; resolves with the handshake answer.
  open() {
    return new Promise((resolve, reject) => {
      this.socket = net.connect(this.port, this.host);
      this.socket.setNoDelay(true);
      this.handshaken = resolve;
      this.socket.once('error', reject);
      this.socket.on('data', (chunk) => this.read(chunk));
      this.socket.on('close', () => {
        this.closed = true;
        if (this.heartbeat) clearInterval(this.heartbeat);
        for (const f of this.onClose) f();
      });
      this.socket.on('connect', () => {
        this.sendRaw(Package.encode(Package.TYPE_HANDSHAKE,
          Buffer.from(JSON.stringify({ sys: { type: 'banked-test', version: '1.0.0' }, user: {} }))));
      });
    });
  }

  sendRaw(bytes) { if (!this.closed) this.socket.write(bytes); }

  read(chunk) {
    this.buffer = Buffer.concat([this.buffer, chunk]);
    while (this.buffer.length >= 4) {
      const length = (this.buffer[1] << 16) | (this.buffer[2] << 8) | this.buffer[3];
      if (this.buffer.length < 4 + length) break;
      const one = this.buffer.subarray(0, 4 + length);
      this.buffer = this.buffer.subarray(4 + length);
      this.handle(Package.decode(Buffer.from(one)));
    }
  }

  handle(pkg) {
    if (Array.isArray(pkg)) return pkg.forEach((p) => this.handle(p));
    if (pkg.type === Package.TYPE_HANDSHAKE) {
      const answer = JSON.parse(pkg.body.toString());
      this.sendRaw(Package.encode(Package.TYPE_HANDSHAKE_ACK));
      const seconds = answer.sys && answer.sys.heartbeat;
      if (seconds) {
        this.heartbeat = setInterval(() => this.sendRaw(Package.encode(Package.TYPE_HEARTBEAT)), seconds * 1000);
        this.heartbeat.unref();
      }
      if (this.handshaken) this.handshaken(answer);
      this.handshaken = null;
    } else if (pkg.type === Package.TYPE_DATA) {
      const msg = Message.decode(pkg.body);
      const body = JSON.parse(msg.body.toString());
      if (msg.type === Message.TYPE_RESPONSE) {
        const resolve = this.waiting.get(msg.id);
        this.waiting.delete(msg.id);
        if (resolve) resolve(body);
      } else {
        const push = { route: msg.route, body };
        this.pushes.push(push);
        this.watchers = this.watchers.filter((w) => {
          if (!w.test(push)) return true;
          w.resolve(push);
          return false;
        });
      }
    } else if (pkg.type === Package.TYPE_KICK) {
      this.kicked = JSON.parse(pkg.body.toString());
    }
  }

  request(route, body, timeoutMs = 5000) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.waiting.delete(id);
        reject(new Error(`${route}: no answer in ${timeoutMs} ms`));
      }, timeoutMs);
      this.waiting.set(id, (answer) => { clearTimeout(timer); resolve(answer); });
      this.sendRaw(Package.encode(Package.TYPE_DATA,
        Message.encode(id, Message.TYPE_REQUEST, 0, route, Buffer.from(JSON.stringify(body)))));
    });
  }

  // The first push of this route (and matching `where`) not taken yet, waiting for it if needed.
  next(route, where = () => true, timeoutMs = 8000) {
    const test = (p) => p.route === route && !p.taken && where(p.body);
    const found = this.pushes.find(test);
    if (found) {
      found.taken = true;
      return Promise.resolve(found.body);
    }
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${route} push in ${timeoutMs} ms; had ${this.pushes.map((p) => p.route).join(', ')}`)), timeoutMs);
      this.watchers.push({ test, resolve: (p) => { clearTimeout(timer); p.taken = true; resolve(p.body); } });
    });
  }

  routes() { return this.pushes.map((p) => p.route); }

  closedPromise() {
    return new Promise((resolve) => (this.closed ? resolve() : this.onClose.push(resolve)));
  }

  close() {
    if (this.socket && !this.closed) this.socket.destroy();
    return this.closedPromise();
  }
}

// The gate step: connect, handshake, wait for the "server" push naming the connector.
async function askGate(port) {
  const gate = new Connection('127.0.0.1', port);
  await gate.open();
  const answer = await gate.next('server', () => true, 5000);
  await gate.close();
  return answer;
}

// A player through the gate to its connector, entered with the server's versions (or those given).
async function enter(gatePort, playerId, versions, name = `${playerId} name`) {
  const where = await askGate(gatePort);
  if (where.err !== 0) throw new Error(`the gate refused: ${JSON.stringify(where)}`);
  const c = new Connection(where.host, where.port);
  await c.open();
  c.playerId = playerId;
  c.connectorPort = where.port;
  c.entry = await c.request('connector.entryHandler.enter',
    { playerId, name, gameVersion: versions.game, physicsVersion: versions.physics });
  return c;
}

module.exports = { Connection, askGate, enter, Package, Message };
