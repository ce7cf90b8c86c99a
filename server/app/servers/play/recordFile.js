// A match's record on disk: written whole to a temporary file beside it and renamed over it, so
// a reader (or a crash) never sees half of one.
'use strict';
const fs = require('fs');
const path = require('path');
const settings = require('../../lib/settings');
const log = require('../../lib/log')('record');

function write(roomId, record) {
  const file = path.join(settings.recordsDir, `${roomId}.json`);
  const temp = `${file}.${process.pid}.tmp`;
  try {
    fs.mkdirSync(settings.recordsDir, { recursive: true });
    fs.writeFileSync(temp, JSON.stringify(record));
    fs.renameSync(temp, file);
    return true;
  } catch (err) {
    log.error(`the record of ${roomId} could not be written to ${file}: ${err.message}`);
    try { fs.unlinkSync(temp); } catch (e) { /* nothing was left */ }
    return false;
  }
}

module.exports = { write };
