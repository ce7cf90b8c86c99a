#!/bin/sh
# The suite's test names are the same in every build: none holds the printed bytes of a
# parameter ("80-byte object <29-6F ...>") or the printed parameter after a "#", which change
# from one build to the next and make a test's history unfollowable.
# Usage: check-test-names.sh BUILD_DIR
set -eu
build=${1:?usage: check-test-names.sh BUILD_DIR}
names=$(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
if [ -z "$names" ]; then
    echo "check-test-names: no tests listed in $build" >&2
    exit 1
fi
bad=$(printf '%s\n' "$names" | grep -E -e '-byte object' -e '#' -e 'GetParam\(\)' || true)
if [ -n "$bad" ]; then
    echo "check-test-names: these names change between builds (give the suite a name generator):" >&2
    printf '%s\n' "$bad" | head -20 >&2
    exit 1
fi
dups=$(printf '%s\n' "$names" | sort | uniq -d)
if [ -n "$dups" ]; then
    echo "check-test-names: names used twice:" >&2
    printf '%s\n' "$dups" >&2
    exit 1
fi
