// A small Pomelo game server for the client's tests: a master, a gate and a connector, all on
// loopback. Ports and the gate's behaviour come from the environment so that tests running in
// parallel each get their own server (see config.js).
'use strict';
const net = require('net');

// Every listener (admin console, rpc, client ports) binds to loopback only: the framework
// listens on all interfaces when it is given only a port.
const listen = net.Server.prototype.listen;
net.Server.prototype.listen = function (...args) {
  if (typeof args[0] === 'number' && (args.length === 1 || typeof args[1] === 'function')) {
    args.splice(1, 0, '127.0.0.1');
  }
  return listen.apply(this, args);
};

// The framework's TCP socket writes with an options object that Node 15+ takes for an unknown
// encoding (ERR_UNKNOWN_ENCODING), so no handshake would ever be answered.
const TcpSocket = require('pomelo/lib/connectors/hybrid/tcpsocket');
TcpSocket.prototype.send = function (msg, _encode, cb) {
  this._socket.write(msg, cb);
};

const config = require('./config');
config.install();

const pomelo = require('pomelo');
const Message = require('pomelo-protocol').Message;

// A test that dies leaves no server behind: every server process watches the test process
// and exits when it is gone.
const parent = parseInt(process.env.PEER_PARENT_PID || '', 10);
if (parent > 0) {
  setInterval(() => {
    try {
      process.kill(parent, 0);
    } catch (e) {
      process.exit(1);
    }
  }, 500).unref();
}

// One malformed message must not take the server down.
process.on('uncaughtException', (err) => {
  console.error('peer: uncaught exception:', err && err.stack ? err.stack : err);
});

const app = pomelo.createApp();
app.set('name', 'banked-peer');

// A handler answers {__malformed__: true} to get a response whose body is not JSON.
function encode(reqId, route, msg, cb) {
  let out;
  if (reqId && msg && msg.__malformed__) {
    out = Message.encode(reqId, Message.TYPE_RESPONSE, 0, null, Buffer.from('{"broken": '));
  } else {
    out = this.connector.encode(reqId, route, msg);
  }
  if (typeof cb === 'function') cb(null, out);
  return out;
}

app.configure('production|development', 'connector', () => {
  app.set('connectorConfig', {
    connector: pomelo.connectors.hybridconnector,
    heartbeat: config.heartbeat,
    useDict: true,
    useProtobuf: false,
    encode: encode,
  });
});

app.configure('production|development', 'gate', () => {
  app.set('connectorConfig', {
    connector: pomelo.connectors.hybridconnector,
    heartbeat: config.heartbeat,
    useDict: false,
    useProtobuf: false,
  });
});

// The gate tells each client where its connector is with a "server" push as soon as the
// handshake is acknowledged, so the client needs no request for it.
function pushConnectorAddress(socket) {
  const answer = require('./app/servers/gate/answer')(app);
  if (answer === null) return;  // the silent gate
  const body = Buffer.from(JSON.stringify(answer));
  const send = () => socket.send(Message.encode(0, Message.TYPE_PUSH, 0, 'server', body));
  if (config.gateMode === 'slow') {
    setTimeout(send, 1500);  // after the client's gate timer in the tests
  } else {
    send();
  }
}

app.start((err) => {
  if (err) {
    console.error('peer: start failed:', err);
    return;
  }
  if (app.getServerType() === 'gate') {
    app.components.__connector__.connector.on('connection', (socket) => {
      socket.once('heartbeat', () => pushConnectorAddress(socket));
    });
  }
});
