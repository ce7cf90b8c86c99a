#!/usr/bin/env bash
# The installed game, as a player gets it: installs the build into a temporary prefix, moves
# the whole tree elsewhere and starts the moved game offscreen to the main menu (with a
# screenshot); then packs the .deb and checks its files and its declared dependencies.
#   scripts/check-install.sh [BUILD_FOLDER]   (default: build, as ./test.sh leaves it)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "check-install: $*" >&2
  exit 1
}

echo "== install into a temporary prefix, then move it"
cmake --build "$build" --target banked levelcheck >/dev/null
cmake --install "$build" --prefix "$work/staged" >/dev/null
for f in bin/banked bin/levelcheck lib/libpool_1_0.so share/banked/Configs share/banked/Localization \
  share/banked/generated/app_icon.png share/applications/io.github.banked.Banked.desktop \
  share/metainfo/io.github.banked.Banked.metainfo.xml \
  share/icons/hicolor/256x256/apps/io.github.banked.Banked.png share/doc/banked/LICENSE; do
  [ -e "$work/staged/$f" ] || fail "the install lacks $f"
done
readelf -d "$work/staged/bin/banked" | grep -q 'RUNPATH.*\[\$ORIGIN/../lib\]' || fail "bin/banked's run path is not \$ORIGIN/../lib"
mv "$work/staged" "$work/moved"

# Nothing of the build or the source tree may help the moved game.
run_moved() {
  env -u BANKED_RESOURCES_DIR -u BANKED_GENERATED_DIR -u LD_LIBRARY_PATH SDL_AUDIODRIVER=dummy \
    "$work/moved/bin/banked" "$@"
}
log="$work/game.log"
if ! run_moved --offscreen --frames 240 --data-dir "$work/data" --screenshot "$work/menu.png" >"$log" 2>&1; then
  cat "$log" >&2
  fail "the moved game did not run"
fi
grep -q "GameMain: main menu: level 1" "$log" || { cat "$log" >&2; fail "the moved game never reached the main menu"; }
[ -s "$work/menu.png" ] || fail "no screenshot of the menu"
! grep -q "^\[error\]" "$log" || { grep "^\[error\]" "$log" >&2; fail "the moved game logged errors"; }
"$work/moved/bin/levelcheck" >/dev/null || fail "the moved levelcheck does not prove the shipped levels"

echo "== desktop metadata"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/moved/share/applications/io.github.banked.Banked.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$work/moved/share/metainfo/io.github.banked.Banked.metainfo.xml" >/dev/null ||
    fail "the AppStream metadata does not validate"
fi

echo "== Debian package"
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null) || fail "cpack failed"
deb="$(ls "$work"/package/banked_*.deb)"
contents="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/banked ./usr/lib/libpool_1_0.so ./usr/share/banked/Configs/ ./usr/share/banked/generated/app_icon.png \
  ./usr/share/applications/io.github.banked.Banked.desktop ./usr/share/metainfo/io.github.banked.Banked.metainfo.xml; do
  grep -qF " $f" <<<"$contents" || fail "the package lacks $f"
done
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
declared=" $(sed -E 's/ \([^)]*\)//g; s/,//g' <<<"$depends") "  # the package names alone
for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libcurl4 libstdc++6 libc6 fonts-dejavu-core; do
  [[ "$declared" == *" $p "* ]] || fail "the package does not depend on $p"
done
[[ "$declared" != *" libpool"* ]] || fail "the package depends on its own physics library"
echo "check-install: the moved install reached the menu; $(basename "$deb") holds the game and declares its dependencies"
