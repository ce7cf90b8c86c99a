#!/usr/bin/env bash
# Formats every tracked C and C++ file with the repository's .clang-format, in place.
#   scripts/format.sh          format the tree
#   scripts/format.sh --check  change nothing; list the files that are not formatted, fail if any
set -euo pipefail
cd "$(dirname "$0")/.."
formatter="${CLANG_FORMAT:-clang-format}"
command -v "$formatter" >/dev/null || { echo "format: $formatter not found (scripts/deps.sh installs it)" >&2; exit 2; }
mapfile -t files < <(git ls-files -- '*.h' '*.hpp' '*.c' '*.cc' '*.cpp')
if [ "${1:-}" = "--check" ]; then
  unformatted=$(printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" sh -c \
    'for f; do "$0" --style=file "$f" | cmp -s - "$f" || echo "$f"; done' "$formatter")
  if [ -n "$unformatted" ]; then
    echo "format: these files are not formatted (scripts/format.sh formats them):" >&2
    echo "$unformatted" | sort >&2
    exit 1
  fi
  echo "format: ${#files[@]} files formatted"
else
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$formatter" --style=file -i
  echo "format: ${#files[@]} files formatted"
fi
