#!/usr/bin/env bash
# Checks that the folders depend on each other the way the layout says, from the #include lines
# of every source file (quoted includes written from the tree's root; system and library headers
# are not ours, and a path relative to the including file is not read):
#   - engine/ includes nothing from a game folder;
#   - each game folder includes only the folders below or beside it (the table below);
#   - inside every top folder, at every depth, the parts of a folder include each other one way
#     only: no two of them reach each other, directly or around a loop. The parts of a folder are
#     its subfolders and its own files (the files directly in it). The own files count as one
#     part, placed by what they include: they sit above every subfolder they reach, which then
#     may not include them (table/'s assembly, GamePool.h and the rest, includes view/,
#     controls/, markers/ and pieces/, so none of those may include it). Own files that reach
#     no subfolder are the folder's floor, which its subfolders may include (physics/'s C
#     interface, the fixture at the root of a test folder); and a subfolder they do not reach
#     may sit above them (a folder's developer scenes over its assembly).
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
# so the level logic may include it and nothing else of ui/. The game library's parts under
# app/ (the game manager, the menu, the two-player shell, the top-level states) are units
# apart from the executable's own files: scenes/, every scene the executable opens, sits
# above them and every other game folder, and only the executable includes it. tests/ may
# include anything; fixtures/ holds set-ups that both the tests and the benchmarks use.
allowed='
physics:
engine:
platform: engine
net: engine platform
ui/reflect: engine platform
ui: engine platform ui/reflect
core: engine physics
match: engine physics core levels ui/reflect
table: engine physics core platform ui ui/reflect
progression: engine platform ui ui/reflect net
levels: engine physics core ui/reflect
levels/play: engine physics core table levels progression ui ui/reflect platform net
editors: engine physics core table levels levels/play progression ui ui/reflect platform net
tools: engine physics core table levels levels/play progression ui ui/reflect platform net editors match
app/manager: engine
app/menu: engine physics core table levels levels/play progression ui ui/reflect platform net app/manager
app/pvp: engine physics core table levels levels/play progression ui ui/reflect platform net app/manager app/menu match
app/states: engine physics core table levels levels/play progression ui ui/reflect platform net app/manager app/menu app/pvp match
scenes: engine physics core table levels levels/play progression ui ui/reflect platform net editors app/manager app/menu app/pvp app/states match
app: engine physics core table levels levels/play progression ui ui/reflect platform net editors app/manager app/menu app/pvp app/states scenes match
fixtures: physics engine core
bench: engine physics core table levels levels/play progression ui ui/reflect platform net editors app app/manager app/menu app/pvp app/states scenes tools fixtures match
'

status=0
list_sources | tr '\n' '\0' | xargs -0 grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' 2>/dev/null |
  awk -v allowed="$allowed" '
function unit(path,    n, p) {
    n = split(path, p, "/")
    if (!(p[1] in known)) return ""
    # A subfolder with a row of its own (levels/play, ui/reflect, app/states) is a unit apart.
    if (n > 2 && ((p[1] "/" p[2]) in ruled)) return p[1] "/" p[2]
    return p[1]
}
BEGIN {
    split("physics engine app core match table levels progression ui net platform editors scenes tools tests bench fixtures", k, " ")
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
    partEdge(file, target)
    from = unit(file); to = unit(target)
    if (from == "" || to == "" || from == to) next
    if ((from in ruled) && !((from, to) in may)) {
        printf "%s: includes \"%s\": %s may include only:%s\n", file, target, from, (list[from] == "" ? " nothing outside itself" : list[from])
        bad = 1
    }
}
# Records which part of the deepest folder holding both files includes which: a subfolder by its
# name, the own files of the folder as ".".
function partEdge(file, target,    nf, nt, fa, fb, d, i, a, b) {
    nf = split(file, fa, "/"); nt = split(target, fb, "/")
    if (fa[1] != fb[1] || !(fa[1] in known)) return
    d = fa[1]
    for (i = 2; i < nf && i < nt && fa[i] == fb[i]; i++) d = d "/" fa[i]
    a = (i < nf) ? fa[i] : "."
    b = (i < nt) ? fb[i] : "."
    if (a == b) return
    folder[d] = 1
    if (!((d, a) in part)) { part[d, a] = 1; parts[d] = parts[d] " " a }
    if (!((d, b) in part)) { part[d, b] = 1; parts[d] = parts[d] " " b }
    if (!((d, a, b) in edge)) example[d, a, b] = file " -> " target
    edge[d, a, b] = 1
}
function sorted(words, out,    n, i, j, w) {
    n = split(words, out, " ")
    for (i = 2; i <= n; i++) {
        w = out[i]
        for (j = i - 1; j >= 1 && out[j] > w; j--) out[j + 1] = out[j]
        out[j + 1] = w
    }
    return n
}
# Which part of folder d reaches which (transitive closure), then every group that reaches itself.
function checkFolder(d,    n, p, i, j, k, reach, done, g, group, own, x, y) {
    n = sorted(parts[d], p)
    split("", reach); split("", done)
    for (i = 1; i <= n; i++) for (j = 1; j <= n; j++) reach[i, j] = ((d, p[i], p[j]) in edge)
    for (k = 1; k <= n; k++) for (i = 1; i <= n; i++) if (reach[i, k]) for (j = 1; j <= n; j++) if (reach[k, j]) reach[i, j] = 1
    for (i = 1; i <= n; i++) {
        if (i in done) continue
        g = 0; group = ""; own = 0
        for (j = 1; j <= n; j++) if (j == i || (reach[i, j] && reach[j, i])) {
            g++; members[g] = p[j]; done[j] = 1
            if (p[j] == ".") own = 1; else group = group " " p[j] "/"
        }
        if (g < 2) continue
        if (own) printf "%s/: its own files and%s include each other around a loop: a subfolder may not include the own files above it\n", d, group
        else printf "subfolders of %s/ include each other around a loop:%s\n", d, group
        for (x = 1; x <= g; x++) for (y = 1; y <= g; y++) if ((d, members[x], members[y]) in edge) {
            printf "  %s%s\n", example[d, members[x], members[y]], (members[y] == "." ? " (up into the own files of " d "/)" : "")
        }
        bad = 1
    }
}
END {
    for (d in folder) names = names " " d
    n = sorted(names, folders)
    for (i = 1; i <= n; i++) checkFolder(folders[i])
    exit bad
}' || status=$?
if [ "$status" -eq 0 ]; then echo "layers: every include points down"; fi
exit "$status"
