// The native match library as Node calls it through koffi: its versions, a shot judged the same
// as in the game, and what a careless or hostile caller may hand it across the boundary.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { createRequire } = require('module');
const { serverDir } = require('./lib/cluster');

const native = require(path.join(serverDir, 'app', 'lib', 'native'));
const koffi = createRequire(path.join(serverDir, 'package.json'))('koffi');

test('versions are the game build and the physics library', () => {
  const v = native.versions();
  assert.strictEqual(v.physics, 'pool_1_0');
  assert.match(v.game, /^\d+\.\d+\.\d+$/);
});

test('a break from the rack is played to rest and judged, the same every time', () => {
  const shots = [1, 2].map(() => {
    const f = native.createFrame({ id: 'break', breaker: 1 });
    const shot = native.shoot(f.frame, { hitInfo: { force: 65536, aimx: 0, aimy: 65536 } });
    native.destroy(f.frame);
    return shot;
  });
  assert.strictEqual(shots[0].decision.shooter, 1);
  assert.strictEqual(shots[0].decision.breakShot, true);
  assert.strictEqual(shots[0].tableDigest, shots[1].tableDigest);
  assert.deepStrictEqual(shots[0].ballInfos, shots[1].ballInfos);
});

test('what a caller hands it across the boundary is checked', () => {
  const lib = koffi.load(process.env.BANKED_MATCH_LIBRARY ||
    path.join(serverDir, '..', 'build', 'match', 'capi', 'libbanked_match_c.so'));
  const shoot = lib.func('void *banked_match_frame_shoot(int frame, const char *json)');
  const create = lib.func('void *banked_match_frame_create(const char *json)');
  const free = lib.func('void banked_match_free(void *text)');
  const read = (p) => { const t = JSON.parse(koffi.decode(p, 'char', -1)); free(p); return t; };
  const made = read(create('{}'));
  const cases = [
    { name: 'a null text', call: () => shoot(made.frame, null), error: /no request text/ },
    { name: 'a text of a megabyte', call: () => shoot(made.frame, 'x'.repeat(1 << 20)), error: /longer than/ },
    { name: 'bytes that are not UTF-8', call: () => shoot(made.frame, Buffer.from([0x7b, 0xff, 0xfe, 0x7d, 0])), error: /not JSON/ },
    { name: 'a frame number beyond any', call: () => shoot(2147483647, '{}'), error: /no frame/ },
    { name: 'a negative frame number', call: () => shoot(-5, '{}'), error: /no frame/ },
    { name: 'a shot with text numbers', call: () => shoot(made.frame, '{"hitInfo":{"force":"1","aimx":0,"aimy":1}}'), error: /not a whole number/ },
  ];
  for (const c of cases) assert.match(read(c.call()).error, c.error, c.name);
  assert.strictEqual(native.state(made.frame).shots, 0, 'no refused call played a shot');
  native.destroy(made.frame);
});
