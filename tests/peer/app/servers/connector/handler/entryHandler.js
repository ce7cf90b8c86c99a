// Connector routes the client's tests call: connector.entryHandler.<method>.
'use strict';

module.exports = function (app) { return new Handler(app); };

function Handler(app) { this.app = app; }

function bound(session, cb) {
  if (session.uid) return cb();
  session.bind(String(session.id), cb);
}

// Answers with what it was sent (and a null member, for clients that read one key).
Handler.prototype.echo = function (msg, session, next) {
  const out = Object.assign({}, msg);
  delete out.__route__;
  next(null, { code: 200, echo: out, nothing: null });
};

// Answers with msg.answer exactly as given: for answers the game's server never makes.
Handler.prototype.verbatim = function (msg, session, next) {
  next(null, msg.answer);
};

// Answers with {err: msg.err} (default 42): the game's error convention.
Handler.prototype.fail = function (msg, session, next) {
  next(null, { err: msg.err === undefined ? 42 : msg.err, reason: 'failed on purpose' });
};

// A handler error: the framework answers {code: 500}.
Handler.prototype.explode = function (msg, session, next) {
  next(new Error('exploded on purpose'));
};

// Pushes msg.payload on every route of msg.routes, then answers {pushed: n}.
Handler.prototype.push = function (msg, session, next) {
  const app = this.app;
  const routes = Array.isArray(msg.routes) ? msg.routes : [];
  bound(session, (err) => {
    if (err) return next(err);
    const channel = app.get('channelService');
    const target = [{ uid: session.uid, sid: app.getServerId() }];
    let left = routes.length;
    const done = () => { if (--left <= 0) next(null, { pushed: routes.length }); };
    if (left === 0) return next(null, { pushed: 0 });
    routes.forEach((route) => channel.pushMessageByUids(route, msg.payload || {}, target, done));
  });
};

// Never answers: for the client's own request timeout.
Handler.prototype.silent = function (msg, session, next) {
  void msg; void session; void next;
};

// Answers with a body that is not JSON (see encode in app.js).
Handler.prototype.malformed = function (msg, session, next) {
  next(null, { __malformed__: true });
};

// Kicks the caller with a reason; the framework closes the connection after it.
Handler.prototype.kick = function (msg, session, next) {
  const reason = msg.reason || 'kicked by the test server';
  next(null, { kicking: true });
  setTimeout(() => this.app.get('sessionService').kickBySessionId(session.id, reason), 50);
};
