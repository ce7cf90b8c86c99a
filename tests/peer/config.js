// Server layout of the test peer, from the environment:
//   PEER_GATE_PORT (9527), PEER_CONNECTOR_PORT (3010), PEER_MASTER_PORT (3005),
//   PEER_GATE_RPC_PORT (3151), PEER_CONNECTOR_RPC_PORT (3150): loopback ports;
//   PEER_HEARTBEAT: heartbeat interval in seconds (3);
//   PEER_GATE_MODE: what the gate answers: answer (default), silent, slow (1.5 s late), error,
//   badport, emptyhost.
// The master and the servers it forks read the same environment, so they agree.
'use strict';
const path = require('path');

function port(name, fallback) {
  const v = parseInt(process.env[name] || '', 10);
  return Number.isInteger(v) && v > 0 && v < 65536 ? v : fallback;
}

const ports = {
  master: port('PEER_MASTER_PORT', 3005),
  gate: port('PEER_GATE_PORT', 9527),
  connector: port('PEER_CONNECTOR_PORT', 3010),
  gateRpc: port('PEER_GATE_RPC_PORT', 3151),
  connectorRpc: port('PEER_CONNECTOR_RPC_PORT', 3150),
};

const host = '127.0.0.1';
const layout = {
  master: { id: 'master-server-1', host, port: ports.master },
  servers: {
    connector: [{ id: 'connector-server-1', host, port: ports.connectorRpc, clientHost: host,
                  clientPort: ports.connector, frontend: true }],
    gate: [{ id: 'gate-server-1', host, port: ports.gateRpc, clientHost: host,
             clientPort: ports.gate, frontend: true }],
  },
};

// The framework reads config/master.json and config/servers.json with require(); putting
// the layout in require's cache under those names makes it read ours instead.
function preload(file, value) {
  const filename = path.join(__dirname, 'config', file);
  const env = { development: value, production: value };
  require.cache[filename] = { id: filename, filename, loaded: true, exports: env };
}

module.exports = {
  ports,
  heartbeat: port('PEER_HEARTBEAT', 3),
  gateMode: process.env.PEER_GATE_MODE || 'answer',
  install() {
    preload('master.json', layout.master);
    preload('servers.json', layout.servers);
  },
};
