// Where the servers run. By default config/servers.json and config/master.json, as the framework
// reads them. With BANKED_SERVER_BASE_PORT set (the tests, a second cluster on one machine) the
// same layout is made on loopback from consecutive ports instead, and put where the framework
// reads its files:
//   base: master; +1 gate client, +2 gate RPC; +3/+4 and +5/+6 the two connectors' client and
//   RPC ports; +7 the match server; +8, +9 the two play servers.
// BANKED_SERVER_CLIENT_LISTEN is where that layout's client ports listen (127.0.0.1 unless set).
// BANKED_SERVER_PUBLIC_HOST, when set, is the host the gate tells clients for the connectors
// (the machine's address on the network where friends play).
'use strict';
const path = require('path');

function int(name) {
  const v = parseInt(process.env[name] || '', 10);
  return Number.isInteger(v) && v > 0 && v < 65536 - 10 ? v : null;
}

function generated(base) {
  const host = '127.0.0.1';
  const clientListen = process.env.BANKED_SERVER_CLIENT_LISTEN || host;
  const frontend = (id, client, rpc) =>
    ({ id, host, port: rpc, clientHost: host, clientPort: client, clientListen, frontend: true });
  return {
    master: { id: 'master-server-1', host, port: base },
    servers: {
      gate: [frontend('gate-server-1', base + 1, base + 2)],
      connector: [frontend('connector-server-1', base + 3, base + 4),
                  frontend('connector-server-2', base + 5, base + 6)],
      match: [{ id: 'match-server-1', host, port: base + 7 }],
      play: [{ id: 'play-server-1', host, port: base + 8 }, { id: 'play-server-2', host, port: base + 9 }],
    },
  };
}

function preload(file, value) {
  const filename = path.join(__dirname, file);
  require.cache[filename] = { id: filename, filename, loaded: true,
                              exports: { development: value, production: value } };
}

module.exports = {
  install() {
    const base = int('BANKED_SERVER_BASE_PORT');
    let servers;
    if (base) {
      const layout = generated(base);
      preload('master.json', layout.master);
      servers = layout.servers;
    } else {
      servers = require('./servers.json').development;
    }
    const publicHost = process.env.BANKED_SERVER_PUBLIC_HOST;
    if (publicHost) {
      for (const type of Object.keys(servers))
        for (const s of servers[type]) if (s.frontend) s.clientHost = publicHost;
    }
    preload('servers.json', servers);
  },
};
