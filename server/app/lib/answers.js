// The answers of every request, in the client's convention: success {code: 200, <key>: data}
// (no "err", so the client reads the data under its key), a refusal {err: code, reason: text}.
// Every refusal is logged with the route and the player.
'use strict';
const log = require('./log')('refused');

const codes = {
  BAD_REQUEST: 400,    // a field missing, of the wrong type or out of range
  NOT_ENTERED: 401,    // connector.entryHandler.enter first
  NOT_YOURS: 403,      // not a player of that room, or not the sender's turn
  NO_ROOM: 404,        // no such room here
  STALE_TURN: 409,     // the turn number is not the current one, or the room is not playing
  BUSY: 423,           // already queued or in a match
  TOO_MANY: 429,       // quick messages faster than one a second
  VERSION: 426,        // the client's game or physics version is not the server's
  UNAVAILABLE: 503,    // no server of the kind needed is running
};

function ok(key, data) {
  const out = { code: 200 };
  if (key) out[key] = data === undefined ? {} : data;
  return out;
}

function refuse(route, player, code, reason) {
  log.error(`${route} from ${player || 'an unknown player'}: ${reason}`);
  return { err: code, reason };
}

module.exports = { codes, ok, refuse };
