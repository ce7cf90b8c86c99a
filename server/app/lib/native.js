// The game's eight-ball frame through the native match library (libbanked_match_c), loaded with
// koffi. Every call answers a plain object; a refusal is {error: text}, which the library has
// logged already.
'use strict';
const fs = require('fs');
const koffi = require('koffi');
const settings = require('./settings');

let lib = null;

function open() {
  if (lib) return lib;
  if (!fs.existsSync(settings.library))
    throw new Error(`the native match library is not at ${settings.library} (build the tree, or set BANKED_MATCH_LIBRARY)`);
  const l = koffi.load(settings.library);
  const text = 'void *';
  lib = {
    versions: l.func(`${text} banked_match_versions()`),
    init: l.func(`${text} banked_match_init(const char *dir)`),
    create: l.func(`${text} banked_match_frame_create(const char *json)`),
    shoot: l.func(`${text} banked_match_frame_shoot(int frame, const char *json)`),
    timeFoul: l.func(`${text} banked_match_frame_time_foul(int frame)`),
    concede: l.func(`${text} banked_match_frame_concede(int frame, int player)`),
    state: l.func(`${text} banked_match_frame_state(int frame)`),
    record: l.func(`${text} banked_match_frame_record(int frame)`),
    replay: l.func(`${text} banked_match_replay(const char *json)`),
    destroy: l.func('int banked_match_frame_destroy(int frame)'),
    free: l.func('void banked_match_free(void *text)'),
  };
  const ready = take(lib.init(settings.resources));
  if (ready.error) throw new Error(`the native match library cannot read the table: ${ready.error}`);
  return lib;
}

// The library's answer as an object; its text is freed here, whatever it held.
function take(pointer) {
  if (!pointer) return { error: 'the native library answered nothing' };
  try {
    return JSON.parse(koffi.decode(pointer, 'char', -1));
  } catch (err) {
    return { error: `the native library's answer is not JSON: ${err.message}` };
  } finally {
    lib.free(pointer);
  }
}

module.exports = {
  versions: () => take(open().versions()),
  createFrame: (request) => take(open().create(JSON.stringify(request))),
  shoot: (frame, shot) => take(open().shoot(frame, JSON.stringify(shot))),
  timeFoul: (frame) => take(open().timeFoul(frame)),
  concede: (frame, player) => take(open().concede(frame, player)),
  state: (frame) => take(open().state(frame)),
  record: (frame) => take(open().record(frame)),
  // A match record (as record() gives it) played back by the game's own replay.
  replay: (record) => take(open().replay(JSON.stringify(record))),
  destroy: (frame) => open().destroy(frame),
};
