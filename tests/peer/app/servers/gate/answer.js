// What the gate tells a client about its connector, by PEER_GATE_MODE (null: say nothing).
'use strict';
const config = require('../../../config');

module.exports = function (app) {
  const connector = app.getServersByType('connector')[0];
  const host = connector ? connector.clientHost : '';
  const port = connector ? connector.clientPort : 0;
  switch (config.gateMode) {
    case 'silent': return null;
    case 'error': return { err: 7, reason: 'no connector for you' };
    case 'badport': return { err: 0, host, port: 70000 };
    case 'emptyhost': return { err: 0, host: '', port };
    default: return { err: 0, host, port };
  }
};
