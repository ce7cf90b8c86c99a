// The connector for the next client: each in turn; {err, reason} when none is running.
'use strict';
let next = 0;

module.exports = function (app) {
  const connectors = app.getServersByType('connector') || [];
  if (connectors.length === 0) return { err: 503, reason: 'no connector is running' };
  const c = connectors[next++ % connectors.length];
  return { err: 0, host: c.clientHost, port: c.clientPort };
};
