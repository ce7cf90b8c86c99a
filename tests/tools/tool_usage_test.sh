#!/usr/bin/env bash
# One command-line convention for every tool, on the real binaries: --help and --version print
# and exit 0, a bad or missing value exits 2 with a message that names the option, and nothing
# appears in the folder a tool runs in. No progress line is written when stderr is not a terminal.
#
#   tool_usage_test.sh VERSION FIXTURES NAME=BINARY...
set -uo pipefail
version=$1 fixtures=$2
shift 2
declare -A bin
for pair in "$@"; do bin[${pair%%=*}]=${pair#*=}; done

# tool | arguments | exit status | text the output must hold
cases=(
  "levelcheck|--help|0|Usage: levelcheck"
  "levelcheck|--version|0|levelcheck (Banked) $version"
  "levelcheck|--resources /no/such/folder|2|--resources"
  "levelcheck|--resources|2|--resources"
  "levelcheck|--report --bogus|2|--bogus"
  "levelcheck|--resources $fixtures/cue_potted|1|FAIL cue_potted"
  "levelcheck|--json figures.json|2|--json"
  "levelgen|--help|0|Usage: levelgen"
  "levelgen|--version|0|levelgen (Banked) $version"
  "levelgen|--staging stage --threads abc|2|--threads"
  "levelgen|--staging stage --threads 0|2|--threads"
  "levelgen|--staging stage --threads|2|--threads"
  "levelgen|--staging stage --kind NoSuchKind|2|--kind"
  "levelgen|--staging stage --attempts many|2|--attempts"
  "levelgen|--staging stage --dry-run|2|--dry-run"
  "levelgen|--staging stage --assemble|2|--staging"
  "levelgen|--staging|2|--staging"
  "levelgen||2|--staging"
  "levelsolve|--help|0|Usage: levelsolve"
  "levelsolve|--version|0|levelsolve (Banked) $version"
  "levelsolve|--threads abc P1_01|2|--threads"
  "levelsolve|--threads|2|--threads"
  "levelsolve||2|LEVEL_ID"
  "levelsolve|--verify --write P1_01|2|--verify"
  "levelsolve|--measure --verify P1_01|2|--verify"
  "levelsolve|--all --sample 0|2|--sample"
  "levelsheet|--help|0|Usage: levelsheet"
  "levelsheet|--version|0|levelsheet (Banked) $version"
  "levelsheet|--out sheets --font /no/such/font.ttf|2|--font"
  "levelsheet|--out|2|--out"
  "levelsheet||2|--out"
  "banked_artgen|--help|0|Usage: banked_artgen"
  "banked_artgen|--version|0|banked_artgen (Banked) $version"
  "banked_artgen|art /no/such/fonts|2|FONT_FOLDER"
  "banked_artgen||2|OUTPUT_FOLDER"
  "banked_soundgen|--help|0|Usage: banked_soundgen"
  "banked_soundgen|--version|0|banked_soundgen (Banked) $version"
  "banked_soundgen|sounds --loud|2|--loud"
  "banked_soundgen||2|OUTPUT_FOLDER"
  "netprobe|--help|0|Usage: netprobe"
  "netprobe|--version|0|netprobe (Banked) $version"
  "netprobe|127.0.0.1 0 a.b.c {}|2|PORT"
  "netprobe|127.0.0.1 1 a.b.c {} --wait nan|2|--wait"
  "netprobe|127.0.0.1 1 a.b.c {} --timeout|2|--timeout"
  "netprobe||2|HOST"
  "matchplay|--help|0|Usage: matchplay"
  "matchplay|--version|0|matchplay (Banked) $version"
  "matchplay|--out frames --bots simple,nobody|2|--bots"
  "matchplay|--out frames --bots simple|2|--bots"
  "matchplay|--out frames --frames 0|2|--frames"
  "matchplay|--out frames --seed minus|2|--seed"
  "matchplay||2|--out"
)

failures=0
for case in "${cases[@]}"; do
  IFS='|' read -r tool args want text <<<"$case"
  read -ra argv <<<"$args"
  work=$(mktemp -d)
  (cd "$work" && "${bin[$tool]}" "${argv[@]}" >"$work.out" 2>"$work.err")
  status=$?
  problem=""
  if [ "$status" != "$want" ]; then
    problem="exit $status, expected $want"
  elif ! grep -qF -- "$text" "$work.out" "$work.err"; then
    problem="no '$text' in the output"
  elif [ -n "$(ls -A "$work")" ]; then
    problem="wrote into its folder: $(ls -A "$work" | tr '\n' ' ')"
  elif grep -q $'\r' "$work.err"; then
    problem="drew a progress line on a stderr that is not a terminal"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $tool $args: $problem"
    sed 's/^/    /' "$work.out" "$work.err" | head -20
    failures=$((failures + 1))
  else
    echo "ok   $tool $args"
  fi
  rm -rf "$work" "$work.out" "$work.err"
done
[ "$failures" = 0 ]
