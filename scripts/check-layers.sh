#!/usr/bin/env bash
# Checks that the folders depend on each other the way the layout says, from the #include lines
# of every source file (quoted includes only; system and library headers are not ours):
#   - engine/ includes nothing from a game folder;
#   - the engine's subfolders include each other one way only: no two of them reach each other,
#     directly or around a loop;
#   - each game folder includes only the folders below it or beside it (the table below).
# Prints every offending include and exits non-zero when there is one. Checks the tree it sits in,
# or the tree given as its argument.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list_sources() { git ls-files -- '*.h' '*.hpp' '*.c' '*.cpp'; }
else
  list_sources() { find . -path ./build -prune -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cpp' \) -print | sed 's#^\./##'; }
fi

# What each folder may include besides itself. A subfolder with a row of its own is a unit
# apart: levels/ is the level logic, which the command-line level tools link alone, and
# levels/play the level screens above it; ui/reflect, the records' reflection, draws nothing,
# so the level logic may include it and nothing else of ui/. tests/ may include anything;
# fixtures/ holds set-ups that both the tests and the benchmarks use.
allowed='
physics:
engine:
platform: engine
net: engine platform
ui/reflect: engine platform
ui: engine platform ui/reflect
core: engine physics
table: engine physics core platform ui ui/reflect
progression: engine platform ui ui/reflect net
levels: engine physics core ui/reflect
levels/play: engine physics core table levels progression ui ui/reflect platform net
editors: engine physics core table levels levels/play progression ui ui/reflect platform net
tools: engine physics core table levels levels/play progression ui ui/reflect platform net editors
app: engine physics core table levels levels/play progression ui ui/reflect platform net editors app
fixtures: physics engine core
bench: engine physics core table levels levels/play progression ui ui/reflect platform net editors app tools fixtures
'

status=0
list_sources | tr '\n' '\0' | xargs -0 grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' 2>/dev/null |
  awk -v allowed="$allowed" '
function unit(path,    n, p) {
    n = split(path, p, "/")
    if (!(p[1] in known)) return ""
    # A subfolder with a row of its own (levels/play, ui/reflect) is a unit apart.
    if (n > 2 && ((p[1] "/" p[2]) in ruled)) return p[1] "/" p[2]
    return p[1]
}
BEGIN {
    split("physics engine app core table levels progression ui net platform editors tools tests bench fixtures", k, " ")
    for (i in k) known[k[i]] = 1
    n = split(allowed, rows, "\n")
    for (i = 1; i <= n; i++) {
        if (rows[i] == "") continue
        split(rows[i], kv, ":")
        ruled[kv[1]] = 1
        m = split(kv[2], deps, " ")
        for (j = 1; j <= m; j++) may[kv[1], deps[j]] = 1
        list[kv[1]] = kv[2]
    }
    bad = 0
}
{
    file = $0; sub(/:.*/, "", file)
    target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
    from = unit(file); to = unit(target)
    if (from == "" || to == "" || from == to) {
        if (from == "engine" && to == "engine") engineEdge(file, target)
        next
    }
    if ((from in ruled) && !((from, to) in may)) {
        printf "%s: includes \"%s\": %s may include only:%s\n", file, target, from, (list[from] == "" ? " nothing outside itself" : list[from])
        bad = 1
    }
}
function engineEdge(file, target,    a, b, fa, fb) {
    split(file, fa, "/"); split(target, fb, "/")
    a = fa[2]; b = fb[2]
    if (a == b || a ~ /\./ || b ~ /\./) return
    sub_[a] = 1; sub_[b] = 1
    if (!((a, b) in edge)) example[a, b] = file " -> " target
    edge[a, b] = 1
}
END {
    # Which subfolder reaches which (transitive closure), then every group that reaches itself.
    for (a in sub_) for (b in sub_) reach[a, b] = ((a, b) in edge)
    for (via in sub_) for (a in sub_) if (reach[a, via]) for (b in sub_) if (reach[via, b]) reach[a, b] = 1
    for (a in sub_) {
        if (a in reported) continue
        group = ""
        for (b in sub_) if (a != b && reach[a, b] && reach[b, a]) { group = group " " b; reported[b] = 1 }
        if (group == "") continue
        reported[a] = 1
        printf "engine subfolders include each other around a loop: %s%s\n", a, group
        members[a] = 1; split(group, g, " "); for (i in g) members[g[i]] = 1
        for (x in members) for (y in members) if ((x, y) in edge) printf "  %s\n", example[x, y]
        delete members
        bad = 1
    }
    exit bad
}' || status=$?
if [ "$status" -eq 0 ]; then echo "layers: every include points down"; fi
exit "$status"
