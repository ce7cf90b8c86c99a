#!/usr/bin/env bash
# The game server on this machine (server/: 1 gate on port 9527, 2 connectors, 1 match server,
# 2 play servers), in the background:
#   scripts/server.sh [start]   install its packages and build its native library when missing,
#                               then start it (its log: server/records/server.log)
#   scripts/server.sh stop      end it and every server it started
#   scripts/server.sh status    whether it runs
# BANKED_SERVER_PUBLIC_HOST=<this machine's address> makes it reachable by friends on the same
# network (see server/README.md); the other settings are the environment's too.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
server="$root/server"
records="${BANKED_RECORDS_DIR:-$server/records}"
pidfile="$records/server.pid"

running() { [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; }

case "${1:-start}" in
  start)
    if running; then
      echo "server: already running (pid $(cat "$pidfile"))"
      exit 0
    fi
    if [ ! -d "$server/node_modules" ]; then
      echo "server: installing its npm packages"
      (cd "$server" && npm ci --ignore-scripts --no-audit --no-fund --silent)
    fi
    library="${BANKED_MATCH_LIBRARY:-$root/build/match/capi/libbanked_match_c.so}"
    if [ ! -f "$library" ]; then
      echo "server: building the native match library"
      [ -f "$root/build/CMakeCache.txt" ] || cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
      cmake --build "$root/build" --target banked_match_c -j "$(nproc)" >/dev/null
    fi
    mkdir -p "$records"
    # Its own session, so that stop ends the master and every server it started at once.
    rm -f "$pidfile"
    (cd "$server" && BANKED_MATCH_LIBRARY="$library" BANKED_PID_FILE="$pidfile" setsid node app.js \
      >>"$records/server.log" 2>&1 &)
    sleep 3
    if running; then
      echo "server: started (pid $(cat "$pidfile")); clients connect to port 9527; log in $records/server.log"
    else
      echo "server: did not start; the end of its log:" >&2
      tail -20 "$records/server.log" >&2
      exit 1
    fi
    ;;
  stop)
    if ! running; then
      echo "server: not running"
      rm -f "$pidfile"
      exit 0
    fi
    pid="$(cat "$pidfile")"
    # The master leads its own session and process group; the servers it started are in it.
    kill -TERM -- "-$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL -- "-$pid" 2>/dev/null || true
    rm -f "$pidfile"
    echo "server: stopped"
    ;;
  status)
    if running; then echo "server: running (pid $(cat "$pidfile"))"; else echo "server: not running"; exit 1; fi
    ;;
  *)
    echo "usage: $0 [start|stop|status]" >&2
    exit 2
    ;;
esac
