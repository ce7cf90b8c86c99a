// One line per event on stderr, with the server's id: "2027-01-04T01:00:00.000Z play-server-1 room: ...".
'use strict';

function serverId() {
  const arg = process.argv.find((a) => a.startsWith('id='));
  return arg ? arg.slice(3) : 'master';
}

module.exports = function (tag) {
  const line = (level, text) =>
    process.stderr.write(`${new Date().toISOString()} ${serverId()} [${level}] ${tag}: ${text}\n`);
  return {
    info: (text) => line('info', text),
    warn: (text) => line('warn', text),
    error: (text) => line('error', text),
  };
};
