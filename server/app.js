// Banked's game server: a Pomelo application of four server types, one process each.
//   gate       tells each client which connector to use (a "server" push after the handshake)
//   connector  the clients' sessions: entry (versions checked), the routes to the others
//   match      the queue: pairs two players and gives their match to a play server
//   play       one room per match: turns and their clock, the referee (the game's own C++
//              through the native match library), disconnects, the record
// `node app.js` starts the master, which starts every server of config/servers.json (see
// config/layout.js for the environment's say, and README.md for spreading them over machines).
'use strict';
const mends = require('./mends');
require('./config/layout').install();

const pomelo = require('pomelo');
const settings = require('./app/lib/settings');
const log = require('./app/lib/log')('app');

// A test that dies leaves no server behind: every process watches the one that started it.
if (settings.parentPid > 0) {
  setInterval(() => {
    try {
      process.kill(settings.parentPid, 0);
    } catch (e) {
      process.exit(1);
    }
  }, 500).unref();
}

const app = pomelo.createApp();
app.set('name', 'banked');

// scripts/server.sh stops the master's process group by the pid the master writes here.
if (settings.pidFile && app.getServerType() === 'master') {
  require('fs').writeFileSync(settings.pidFile, String(process.pid));
}

const current = app.getCurServer();
if (current) mends.bindPrivate(current.host);
if (current && current.frontend && current.clientPort) {
  mends.allowPublic(current.clientPort, current.clientListen || '0.0.0.0');
}

const heartbeat = 10;
app.configure('production|development', 'connector', () => {
  app.set('connectorConfig', {
    connector: pomelo.connectors.hybridconnector,
    heartbeat,
    useDict: false,
    useProtobuf: false,
  });
  app.route('play', require('./app/lib/routes').play);
});

app.configure('production|development', 'gate', () => {
  app.set('connectorConfig', {
    connector: pomelo.connectors.hybridconnector,
    heartbeat,
    useDict: false,
    useProtobuf: false,
  });
});

app.configure('production|development', 'match', () => {
  const matchmaker = require('./app/servers/match/matchmaker');
  app.event.on('remove_servers', (ids) => matchmaker.serverGone(app, ids));
});

app.configure('production|development', 'play', () => {
  // The library is opened at start: a play server that cannot referee refuses to run.
  const versions = require('./app/lib/native').versions();
  log.info(`refereeing with game ${versions.game}, physics ${versions.physics}`);
});

app.start((err) => {
  if (err) {
    log.error(`start failed: ${err}`);
    return;
  }
  if (app.getServerType() === 'gate') require('./app/servers/gate/announce')(app);
});
