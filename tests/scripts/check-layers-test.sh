#!/usr/bin/env bash
# The layer check on small trees: a clean one passes, and each kind of wrong include fails with
# the offending include named.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# tree NAME FILE:INCLUDE... writes a tree where each FILE includes INCLUDE (or nothing when empty).
tree() {
  local root="$scratch/$1"; shift
  for planted in "$@"; do
    local file=${planted%%:*} include=${planted#*:}
    mkdir -p "$root/$(dirname "$file")"
    [ -n "$include" ] && echo "#include \"$include\"" >> "$root/$file" || touch "$root/$file"
  done
  echo "$root"
}
expect() {  # expect pass|fail NAME PATTERN TREE
  local want=$1 name=$2 pattern=$3 root=$4 out status=0
  out=$("$check" "$root" 2>&1) || status=$?
  if [ "$want" = pass ] && [ "$status" -ne 0 ]; then echo "FAIL $name: refused a clean tree: $out"; exit 1; fi
  if [ "$want" = fail ] && [ "$status" -eq 0 ]; then echo "FAIL $name: passed: $out"; exit 1; fi
  if ! grep -q -- "$pattern" <<<"$out"; then echo "FAIL $name: no '$pattern' in: $out"; exit 1; fi
  echo "ok $name"
}

floors=(engine/core/Math.h: engine/scene/Scene.h:engine/core/Math.h engine/ui/Text.h:engine/scene/Scene.h
  table/messages/Keys.h:engine/core/Math.h table/view/Pool.h:table/messages/Keys.h levels/rules/Rule.h:engine/core/Math.h
  levels/play/mode/Mode.h:table/view/Pool.h levels/play/mode/Mode.h:levels/rules/Rule.h
  levels/play/mode/Mode.h:progression/PlayerMgr.h progression/PlayerMgr.h:engine/core/Math.h
  levels/rules/Rule.h:ui/reflect/Record.h ui/reflect/Record.h:engine/core/Math.h app/menu/Main.h:levels/play/mode/Mode.h)
# Parts of folders: table/'s own files above its subfolders, a screen at levels/play/ above its
# mode/ and hud/; below them a floor of own files (the physics interface, a test fixture), and a
# developer scene above the own files it builds on.
parts=(table/controls/Aim.h:table/view/Pool.h table/GamePool.h:table/controls/Aim.h table/GamePool.h:table/view/Pool.h
  table/scenes/Sandbox.cpp:table/GamePool.h levels/play/Screen.h:levels/play/mode/Turn.h
  levels/play/mode/Turn.h:levels/play/hud/Bar.h levels/play/hud/Bar.h:levels/rules/Rule.h
  physics/pool.h: physics/src/World.cpp:physics/pool.h tests/table/Scene.h:table/GamePool.h
  tests/table/view/PoolTest.cpp:tests/table/Scene.h)
expect pass clean "every include points down" "$(tree clean "${floors[@]}" "${parts[@]}")"
expect fail engine-includes-game '"table/messages/Keys.h": engine' "$(tree up "${floors[@]}" engine/ui/Text.h:table/messages/Keys.h)"
expect fail two-subfolders 'around a loop' "$(tree pair "${floors[@]}" engine/core/Math.h:engine/scene/Scene.h)"
expect fail three-subfolders 'engine/core/Math.h -> engine/ui/Text.h' "$(tree ring "${floors[@]}" engine/core/Math.h:engine/ui/Text.h)"
expect fail table-includes-levels '"levels/rules/Rule.h": table' "$(tree table "${floors[@]}" table/view/Pool.h:levels/rules/Rule.h)"
expect fail screens-include-app '"app/menu/Main.h": levels/play' "$(tree screens "${floors[@]}" levels/play/mode/Mode.h:app/menu/Main.h)"
expect fail logic-includes-screens '"levels/play/mode/Mode.h": levels may' "$(tree logic "${floors[@]}" levels/rules/Rule.h:levels/play/mode/Mode.h)"
expect fail logic-includes-table '"table/view/Pool.h": levels may' "$(tree logictable "${floors[@]}" levels/rules/Rule.h:table/view/Pool.h)"
expect fail logic-includes-widgets '"ui/binding/VM.h": levels may' "$(tree logicui "${floors[@]}" ui/binding/VM.h: levels/rules/Rule.h:ui/binding/VM.h)"
expect fail reflection-includes-widgets '"ui/binding/VM.h": ui/reflect may' "$(tree reflect "${floors[@]}" ui/binding/VM.h: ui/reflect/Record.h:ui/binding/VM.h)"
# The scenes sit above the game folders and the game library under app/, below the executable.
scenes=(scenes/game/Game.cpp:app/states/App.h app/states/App.h:app/menu/Main.h scenes/table/Bare.cpp:table/view/Pool.h
  app/main.cpp:scenes/Book.h scenes/Book.h:)
expect pass scenes-over-the-game "every include points down" "$(tree scenes "${floors[@]}" "${scenes[@]}")"
expect fail game-folder-includes-scenes '"scenes/Book.h": table may' "$(tree tablescenes "${floors[@]}" "${scenes[@]}" table/view/Pool.h:scenes/Book.h)"
expect fail game-library-includes-scenes '"scenes/Book.h": app/states may' "$(tree statescenes "${floors[@]}" "${scenes[@]}" app/states/App.h:scenes/Book.h)"
expect fail scenes-include-the-executable '"app/main.h": scenes may' "$(tree scenesmain "${floors[@]}" "${scenes[@]}" app/main.h: scenes/Book.h:app/main.h)"
expect fail bench-includes-tests '"tests/physics/T.h": bench' "$(tree bench "${floors[@]}" bench/physics/B.cpp:tests/physics/T.h)"
expect fail subfolders-of-a-game-folder 'subfolders of table/ include each other around a loop' \
  "$(tree parts "${floors[@]}" "${parts[@]}" table/view/Pool.h:table/controls/Aim.h)"
expect fail subfolders-one-deeper 'levels/play/hud/Bar.h -> levels/play/mode/Turn.h' \
  "$(tree deeper "${floors[@]}" "${parts[@]}" levels/play/hud/Bar.h:levels/play/mode/Turn.h)"
expect fail subfolder-includes-the-assembly 'table/view/Pool.h -> table/GamePool.h (up into the own files of table/)' \
  "$(tree own "${floors[@]}" "${parts[@]}" table/view/Pool.h:table/GamePool.h)"
expect fail subfolder-includes-a-screen 'levels/play/mode/Turn.h -> levels/play/Screen.h (up into the own files of levels/play/)' \
  "$(tree screen "${floors[@]}" "${parts[@]}" levels/play/mode/Turn.h:levels/play/Screen.h)"
