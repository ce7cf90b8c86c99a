// The shape of what a client sends, checked before anything reads it. Each check answers null
// when the value is fine, or what is wrong with it.
'use strict';

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

function int(v, name, lo, hi) {
  if (!Number.isSafeInteger(v)) return `${name} is not a whole number`;
  if (v < lo || v > hi) return `${name} ${v} is outside ${lo}..${hi}`;
  return null;
}

function text(v, name, maxLength, pattern) {
  if (typeof v !== 'string') return `${name} is not a text`;
  if (v.length === 0 || v.length > maxLength) return `${name} must have 1 to ${maxLength} characters`;
  if (pattern && !pattern.test(v)) return `${name} has characters it may not have`;
  return null;
}

// The largest request body a handler reads, as JSON text.
const maxBody = 4096;

function body(msg) {
  if (!isObject(msg)) return 'the request is not an object';
  let size = 0;
  try {
    size = JSON.stringify(msg).length;
  } catch (e) {
    return 'the request cannot be read';
  }
  if (size > maxBody) return `the request is ${size} bytes, more than ${maxBody}`;
  return null;
}

const ONE = 65536;
const MAX_COORD = 2097152;

// {roomId, turn, hitInfo {force, aimx, aimy, spinx, spiny}, cuePlacement? {posx, posy}, calledPocket?}
function hit(msg) {
  const hi = msg.hitInfo;
  if (!isObject(hi)) return 'hitInfo is not an object';
  const problems = [
    int(msg.turn, 'turn', 1, 1e9),
    int(hi.force, 'hitInfo.force', 1, ONE),
    int(hi.aimx, 'hitInfo.aimx', -ONE, ONE),
    int(hi.aimy, 'hitInfo.aimy', -ONE, ONE),
    hi.spinx === undefined ? null : int(hi.spinx, 'hitInfo.spinx', -ONE, ONE),
    hi.spiny === undefined ? null : int(hi.spiny, 'hitInfo.spiny', -ONE, ONE),
  ];
  if (hi.aimx === 0 && hi.aimy === 0) problems.push('hitInfo aims nowhere');
  if (msg.cuePlacement !== undefined && msg.cuePlacement !== null) {
    if (!isObject(msg.cuePlacement)) return 'cuePlacement is not an object';
    problems.push(int(msg.cuePlacement.posx, 'cuePlacement.posx', -MAX_COORD, MAX_COORD));
    problems.push(int(msg.cuePlacement.posy, 'cuePlacement.posy', -MAX_COORD, MAX_COORD));
  }
  if (msg.calledPocket !== undefined && msg.calledPocket !== null)
    problems.push(int(msg.calledPocket, 'calledPocket', -1, 63));
  return problems.find((p) => p !== null) || null;
}

// The shot as the native library takes it: only the fields it reads.
function shotOf(msg) {
  const hi = msg.hitInfo;
  const shot = { hitInfo: { force: hi.force, aimx: hi.aimx, aimy: hi.aimy, spinx: hi.spinx || 0, spiny: hi.spiny || 0 } };
  if (isObject(msg.cuePlacement)) shot.cuePlacement = { posx: msg.cuePlacement.posx, posy: msg.cuePlacement.posy };
  if (Number.isSafeInteger(msg.calledPocket)) shot.calledPocket = msg.calledPocket;
  return shot;
}

module.exports = { isObject, int, text, body, hit, shotOf };
