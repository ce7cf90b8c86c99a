// gate.gateHandler.queryEntry {}: the same answer as the "server" push, for a client that asks.
'use strict';
const choose = require('../choose');

module.exports = function (app) { return new Handler(app); };
function Handler(app) { this.app = app; }

Handler.prototype.queryEntry = function (msg, session, next) {
  next(null, choose(this.app));
};
