#!/usr/bin/env bash
# Prints which src/ folders include which (one "from -> to" line per pair, with the count of
# #include lines), then checks every such #include against the layer table below. Exits non-zero
# when a folder includes one its row does not list, when a folder has no row, when a header is
# reached through "..", or when two folders include each other.
set -euo pipefail
cd "$(dirname "$0")/../src"

# The layers (DESIGN.md, "Folders are layers"): each folder, then the folders it may include.
# A folder may always include itself. game may include master before it first does.
layers='
core:
rules:      core
computer:   rules core
master:     rules core
game:       master computer rules core
protocol:   master computer rules core
resources:
view:       core
debug:      view core
help:       view
app:        view debug help resources game master computer rules core
'

folders=$(find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
# Every #include in a .h or .cpp, with "" or <>, as "path:line:text" (no leading ./).
includes=$(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' . |
    sed 's#^\./##' || true)

# The includes of one src/ folder by another, as "from to path:line: text". Angle brackets count
# too: src/ is on the include path, so <app/x.h> reaches app as surely as "app/x.h" does.
cross=$(echo "$includes" | awk -v folders="$folders" '
    BEGIN { n = split(folders, f, "\n"); for (i = 1; i <= n; i++) isFolder[f[i]] = 1 }
    NF {
        split($0, parts, ":"); file = parts[1]; line = parts[2]
        text = substr($0, length(file) + length(line) + 3)
        from = file; sub(/\/.*/, "", from)
        target = text; sub(/^[^"<]*["<]/, "", target); sub(/[">].*/, "", target)
        to = target; sub(/\/.*/, "", to)
        if (to == "" || to == target || !(to in isFolder) || to == from) next
        print from, to, "src/" file ":" line ": " text
    }')

edges=$(echo "$cross" | awk 'NF {print $1, $2}' | sort | uniq -c | awk '{print $2 " -> " $3 " (" $1 ")"}')
echo "$edges"
failed=0

layer_faults=$(awk '
    FNR == 1 { input++ }
    input == 1 {
        if (NF == 0) next
        row = $1; sub(/:$/, "", row); hasRow[row] = 1
        list[row] = ""
        for (i = 2; i <= NF; i++) { allowed[row " " $i] = 1; list[row] = list[row] (i > 2 ? ", " : "") $i }
        next
    }
    input == 2 {
        if (NF && !($1 in hasRow)) print "src/" $1 "/ has no row in the layer table of tools/include_graph.sh"
        next
    }
    NF {
        where = $0; sub(/^[^ ]+ [^ ]+ /, "", where)
        if (!($1 in hasRow))
            print where "\n    " $1 " has no row in the layer table"
        else if (!(($1 " " $2) in allowed))
            print where "\n    " $1 " may include " (list[$1] == "" ? "no other folder" : "only " list[$1])
    }' <(echo "$layers") <(echo "$folders") <(echo "$cross"))
if [ -n "$layer_faults" ]; then
    echo "Includes against the layers:"
    echo "$layer_faults"
    failed=1
fi

# A path through ".." hides the folder it reaches, so the table could not judge it.
dotdot=$(echo "$includes" | grep -E '^[^:]+:[0-9]+:[^"<]*["<][^">]*\.\./' |
    sed -E 's#^([^:]+:[0-9]+:)#src/\1 #' || true)
if [ -n "$dotdot" ]; then
    echo "Includes through \"..\" (name the folder instead):"
    echo "$dotdot"
    failed=1
fi

cycles=$(echo "$edges" | awk '{pair[$1 " " $3] = 1} END {for (p in pair) {split(p, a, " "); if ((a[2] " " a[1]) in pair && a[1] < a[2]) print a[1] " <-> " a[2]}}')
if [ -n "$cycles" ]; then
    echo "Folders that include each other:"
    echo "$cycles"
    failed=1
fi
if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "Every include keeps to the layers, and no two folders include each other."
