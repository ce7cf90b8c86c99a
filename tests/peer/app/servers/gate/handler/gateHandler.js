'use strict';
const answer = require('../answer');

module.exports = function (app) { return new Handler(app); };

function Handler(app) { this.app = app; }

// The same answer as the gate's "server" push, for clients that ask for it.
Handler.prototype.queryEntry = function (msg, session, next) {
  const a = answer(this.app);
  if (a !== null) next(null, a);
};
