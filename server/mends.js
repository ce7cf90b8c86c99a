// What the Pomelo framework (2.2.7, written for Node 0.x-8) needs mended to run on Node 20, and
// how it is held to the exposure the game server needs. Loaded before the framework, once per
// process. Each mend says what fails without it.
'use strict';
const net = require('net');
const log = require('./app/lib/log')('mends');

// 1. Exposure. The framework listens on every interface when it is given only a port: the
//    master's admin console, each server's RPC acceptor and the frontends' client ports alike.
//    Only the client ports of the gate and the connectors may listen beyond the server's own
//    host (on the clientListen host the layout gives them); everything else listens on the host
//    the layout names for the server: 127.0.0.1 on one machine, a private address when the
//    servers are spread over machines.
const publicPorts = new Map();  // client port -> host to listen on
let privateHost = '127.0.0.1';
function allowPublic(port, host) { publicPorts.set(Number(port), host); }
function bindPrivate(host) { if (host) privateHost = host; }
const listen = net.Server.prototype.listen;
net.Server.prototype.listen = function (...args) {
  if (typeof args[0] === 'number' && (args.length === 1 || typeof args[1] === 'function')) {
    const host = publicPorts.has(args[0]) ? publicPorts.get(args[0]) : privateHost;
    args.splice(1, 0, host);
  }
  return listen.apply(this, args);
};

// 2. Latency. No socket of the framework turns Nagle's algorithm off, so a request's small
//    answer or push waits on the peer's delayed acknowledgement (40 ms and more a hop, several
//    hops a shot) on the client connections and the RPC links alike. Every TCP socket of the
//    process, accepted or opened, sends at once.
const emit = net.Server.prototype.emit;
net.Server.prototype.emit = function (event, socket, ...rest) {
  if (event === 'connection' && socket && typeof socket.setNoDelay === 'function') socket.setNoDelay(true);
  return emit.call(this, event, socket, ...rest);
};
const connect = net.Socket.prototype.connect;
net.Socket.prototype.connect = function (...args) {
  this.setNoDelay(true);
  return connect.apply(this, args);
};

// 3. The client socket's writes. TcpSocket.send calls socket.write(msg, encode, cb) with the
//    framework's options object as the encoding; Node 15+ throws ERR_UNKNOWN_ENCODING on it,
//    so no handshake or answer would ever reach a client.
const tcpSocketPath = require.resolve('pomelo/lib/connectors/hybrid/tcpsocket');
const TcpSocket = require(tcpSocketPath);
TcpSocket.prototype.send = function (msg, _encode, cb) {
  if (this._socket.destroyed) return;
  this._socket.write(msg, cb);
};

// 4. Hostile packets. The socket reads a package's length from its head and allocates that
//    much (up to 16 MiB) for every connection; and a package that cannot be decoded throws
//    inside the socket's data handler, which on Node 20 is an uncaught exception that ends
//    the whole server. A package over the limit, or any throw while reading one, now closes
//    that one connection, logged.
const maxPackageBytes = 64 * 1024;
const idleMs = 30 * 1000;
function GuardedTcpSocket(socket, opts) {
  const on = socket.on;
  socket.on = function (event, handler) {
    if (event !== 'data') return on.apply(this, arguments);
    return on.call(this, event, (chunk) => {
      try {
        handler(chunk);
      } catch (err) {
        log.error(`closing the connection from ${socket.remoteAddress}:${socket.remotePort}: ` +
                  `${err && err.message ? err.message : err}`);
        socket.destroy();
      }
    });
  };
  const headHandler = opts.headHandler;
  const guarded = Object.assign({}, opts, {
    headHandler(head) {
      const size = headHandler(head);
      if (size > maxPackageBytes) throw new Error(`a package of ${size} bytes (the limit is ${maxPackageBytes})`);
      return size;
    },
  });
  const wrapped = new TcpSocket(socket, guarded);
  socket.on = on;
  // A connection that says nothing for this long (a live client sends a heartbeat every 10 s)
  // is let go: the framework's own heartbeat check only starts after a handshake.
  socket.setTimeout(idleMs, () => {
    log.error(`closing the connection from ${socket.remoteAddress}:${socket.remotePort}: silent for ${idleMs} ms`);
    socket.destroy();
  });
  return wrapped;
}
GuardedTcpSocket.prototype = TcpSocket.prototype;
require.cache[tcpSocketPath].exports = GuardedTcpSocket;

// 5. A message whose body is not JSON is read by the framework as an empty object and handed
//    to the handler as if the client had sent {}; it is a broken client or a hostile one, and
//    its connection is closed instead (the throw lands in the guard of mend 4).
const coderPath = require.resolve('pomelo/lib/connectors/common/coder');
const coder = require(coderPath);
const { Message } = require('pomelo-protocol');
const decode = coder.decode;
coder.decode = function (msg) {
  const body = Message.decode(msg.body).body;
  if (body && body.length > 0) {
    try {
      JSON.parse(body.toString('utf8'));
    } catch (err) {
      throw new Error('a message whose body is not JSON');
    }
  }
  return decode.call(this, msg);
};

// 6. Whatever else throws from a socket or timer event reaches the top, where Node 20 ends the
//    process, and with it every match the server holds. It is logged and the process goes on:
//    one client's bytes must not end the matches of everyone else.
process.on('uncaughtException', (err) => {
  log.error(`uncaught: ${err && err.stack ? err.stack : err}`);
});

module.exports = { allowPublic, bindPrivate, maxPackageBytes };
