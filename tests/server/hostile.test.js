// What a client must not get away with: another build's versions, requests of the wrong shape,
// size or range, a room it does not play in, and bytes that are no Pomelo packets. Each is
// refused (an error answer, or that one connection closed) and the match beside it goes on.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { start, sleep } = require('./lib/cluster');
const { Connection, askGate, enter, Package, Message } = require('./lib/client');
const { pair } = require('./lib/match');

test('hostile clients are refused and the servers go on', async (t) => {
  const cluster = await start({ clientListen: '0.0.0.0' });
  t.after(() => cluster.stop());
  const v = cluster.versions;
  const { players: [p0, p1], roomId } = await pair(cluster, 'host');

  await t.test('only the clients\' ports listen beyond loopback', () => {
    const b = cluster.base;
    const expected = {};
    for (let p = b; p < b + 10; ++p) expected[p] = '127.0.0.1';
    for (const client of [b + 1, b + 3, b + 5]) expected[client] = '0.0.0.0';  // the gate and the two connectors
    assert.deepStrictEqual(cluster.listening(), expected);
  });

  await t.test('entry with other versions or a bad shape is refused', async () => {
    const where = await askGate(cluster.gatePort);
    const c = new Connection(where.host, where.port);
    await c.open();
    const cases = [
      { name: 'another game version', body: { playerId: 'x1', name: 'x', gameVersion: '0.9.0', physicsVersion: v.physics }, err: 426 },
      { name: 'another physics', body: { playerId: 'x1', name: 'x', gameVersion: v.game, physicsVersion: 'pool_2_0' }, err: 426 },
      { name: 'no versions', body: { playerId: 'x1', name: 'x' }, err: 400 },
      { name: 'a player id of odd characters', body: { playerId: 'x 1/..', name: 'x', gameVersion: v.game, physicsVersion: v.physics }, err: 400 },
      { name: 'a player id too long', body: { playerId: 'x'.repeat(65), name: 'x', gameVersion: v.game, physicsVersion: v.physics }, err: 400 },
      { name: 'a name that is a number', body: { playerId: 'x1', name: 7, gameVersion: v.game, physicsVersion: v.physics }, err: 400 },
      { name: 'a body of 10 kB', body: { playerId: 'x1', name: 'x', gameVersion: v.game, physicsVersion: v.physics, pad: 'p'.repeat(10000) }, err: 400 },
    ];
    for (const k of cases) {
      const answer = await c.request('connector.entryHandler.enter', k.body);
      assert.strictEqual(answer.err, k.err, `${k.name}: ${JSON.stringify(answer)}`);
      assert.ok(typeof answer.reason === 'string' && answer.reason.length > 0, k.name);
    }
    const mismatch = await c.request('connector.entryHandler.enter', cases[1].body);
    assert.match(mismatch.reason, /physics pool_1_0.*physics pool_2_0/);
    // Nothing else is answered before entry.
    assert.strictEqual((await c.request('match.matchHandler.join', {})).err, 401);
    assert.strictEqual((await c.request('play.playHandler.ready', { roomId })).err, 401);
    await c.close();
  });

  await t.test('play requests out of shape, out of range or for another room are refused', async () => {
    const stranger = await enter(cluster.gatePort, 'stranger', v);
    const cases = [
      { who: p0, route: 'play.playHandler.ready', body: {}, err: 400 },
      { who: p0, route: 'play.playHandler.ready', body: { roomId: 12 }, err: 400 },
      { who: p0, route: 'play.playHandler.ready', body: { roomId: '../../etc' }, err: 400 },
      { who: p0, route: 'play.playHandler.ready', body: { roomId: 'room-none' }, err: 404 },
      { who: stranger, route: 'play.playHandler.hit', body: { roomId, turn: 1, hitInfo: { force: 100, aimx: 0, aimy: 1 } }, err: 404 },
      { who: p0, route: 'play.playHandler.hit', body: { roomId, turn: 1, hitInfo: 'hard' }, err: 400 },
      { who: p0, route: 'play.playHandler.hit', body: { roomId, turn: 1, hitInfo: { force: 100, aimx: 0, aimy: 0 } }, err: 400 },
      { who: p0, route: 'play.playHandler.hit', body: { roomId, turn: 1, hitInfo: { force: 100, aimx: 0, aimy: 1, spinx: 1e300 } }, err: 400 },
      { who: p0, route: 'play.playHandler.hit', body: { roomId, turn: '1', hitInfo: { force: 100, aimx: 0, aimy: 1 } }, err: 400 },
      { who: p0, route: 'play.playHandler.hit', body: { roomId, turn: 1, hitInfo: { force: 100, aimx: 0, aimy: 1 }, cuePlacement: [0, 0] }, err: 400 },
      { who: p1, route: 'play.playHandler.hit', body: { roomId, turn: 1, hitInfo: { force: 100, aimx: 0, aimy: 1 } }, err: 403 },
      { who: p0, route: 'play.playHandler.talk', body: { roomId, messageId: 1e20 }, err: 400 },
      { who: p0, route: 'play.playHandler.talk', body: { roomId, messageId: 64 }, err: 400 },
      { who: p0, route: 'play.playHandler.selectHole', body: { roomId, pocket: 9 }, err: 400 },
      { who: p1, route: 'play.playHandler.selectHole', body: { roomId, pocket: 2 }, err: 403 },
    ];
    for (const k of cases) {
      const answer = await k.who.request(k.route, k.body);
      assert.strictEqual(answer.err, k.err, `${k.route} ${JSON.stringify(k.body)}: ${JSON.stringify(answer)}`);
    }
    // A player in a room of another play server is told so by the one its request reaches.
    const theirs = await pair(cluster, 'other');
    const elsewhere = await p0.request('play.playHandler.talk', { roomId: theirs.roomId, messageId: 1 });
    assert.ok(elsewhere.err === 403 || elsewhere.err === 404, JSON.stringify(elsewhere));
    await stranger.close();
  });

  await t.test('bytes that are no packets close that connection only', async () => {
    const where = await askGate(cluster.gatePort);
    const attempts = [
      { name: 'an unknown package type', bytes: Buffer.from([9, 0, 0, 2, 1, 2]) },
      { name: 'a package announcing 10 MB', bytes: Buffer.from([Package.TYPE_DATA, 0xa0, 0, 0, 1, 2, 3]) },
      { name: 'a request whose body is not JSON', handshake: true,
        bytes: Package.encode(Package.TYPE_DATA, Message.encode(1, Message.TYPE_REQUEST, 0, 'connector.entryHandler.enter', Buffer.from('{"playerId": '))) },
      { name: 'a handshake that is not JSON', bytes: Package.encode(Package.TYPE_HANDSHAKE, Buffer.from('{{{')) },
    ];
    for (const a of attempts) {
      const c = new Connection(where.host, where.port);
      if (a.handshake) {
        await c.open();
      } else {
        await new Promise((resolve) => { c.socket = require('net').connect(where.port, where.host, resolve); });
        c.socket.on('data', () => {});
        c.socket.on('close', () => { c.closed = true; c.onClose.forEach((f) => f()); });
        c.socket.on('error', () => {});
      }
      c.sendRaw(a.bytes);
      const closed = await Promise.race([c.closedPromise().then(() => true), sleep(3000).then(() => false)]);
      assert.ok(closed, `${a.name}: the connection is closed`);
    }
    // The match beside them goes on.
    await p0.request('play.playHandler.talk', { roomId, messageId: 3 });
    assert.strictEqual((await p1.next('play.talk')).messageId, 3);
    // Quick messages come one a second at most.
    assert.strictEqual((await p0.request('play.playHandler.talk', { roomId, messageId: 4 })).err, 429);
    const answer = await p0.request('play.playHandler.hit', { roomId, turn: 1, hitInfo: { force: 65536, aimx: 0, aimy: 65536 } });
    assert.strictEqual(answer.code, 200, JSON.stringify(answer));
    assert.doesNotMatch(cluster.logText(), /uncaught/);
  });

  await t.test("no push tells a player the other's id, which is all it takes to enter as them", async () => {
    await p1.close();
    await p0.next('play.offline');
    const back = await enter(cluster.gatePort, 'host-1', v);
    await back.request('play.playHandler.resume', { roomId });
    await back.next('play.syncMapToOther');
    await p0.next('play.online');
    for (const [p, other] of [[p0, 'host-1'], [p1, 'host-0'], [back, 'host-0']])
      assert.ok(!JSON.stringify(p.pushes).includes(`"${other}"`), `${p.playerId} was told ${other}`);
    await back.close();
  });
});
