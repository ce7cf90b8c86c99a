// The gate tells each client its connector with a "server" push {err: 0, host, port} as soon as
// the handshake is acknowledged, as the client's gate step waits for; the connector is chosen in
// turn, so the clients spread over them.
'use strict';
const Message = require('pomelo-protocol').Message;
const choose = require('./choose');

module.exports = function (app) {
  app.components.__connector__.connector.on('connection', (socket) => {
    socket.once('heartbeat', () => {
      const answer = choose(app);
      const body = Buffer.from(JSON.stringify(answer));
      socket.send(Message.encode(0, Message.TYPE_PUSH, 0, 'server', body));
    });
  });
};
