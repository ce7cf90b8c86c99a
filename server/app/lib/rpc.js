// A remote method of another server type, or null while no server of that type is known here
// (the framework only makes the proxies of the types it has seen, so early on, or with every
// server of a type gone, app.rpc has no entry for it and a call would throw).
'use strict';

module.exports = function (app, type, remote, method) {
  const ofType = app.rpc && app.rpc[type];
  const r = ofType && ofType[remote];
  return r && typeof r[method] === 'function' ? r[method] : null;
};
