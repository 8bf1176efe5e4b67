#!/usr/bin/env bash
# The include direction between the layers (docs/architecture.md): scene -> flow -> features -> base -> engine.
# A file may include its own layer and the layers below it, never one above. Game files name none of the libraries
# the engine wraps (SDL, Box2D, OpenAL, libsndfile, libzip, nlohmann-json), and headers never include each other
# through any chain, nor do the game's folders through their headers. Prints every offending line; non-zero on any.
# usage: check-layers.sh [repository root]
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' engine game |
    awk -v edges="$work/edges" -v folders="$work/folders" '
    # The layer of a path, with its rank: a file may include only paths of its own rank or lower.
    function layer(p) {
        if (p ~ /^engine\//) return "engine 0"
        if (p ~ /^game\/core\/base\//) return "base 1"
        if (p ~ /^game\/core\/flow\//) return "flow 3"
        if (p ~ /^game\/core\//) return "core 9"
        if (p ~ /^game\/scene\//) return "scene 4"
        if (p == "game/main.cpp") return "main 5"
        if (p ~ /^game\/[^\/]+\//) return "feature 2"
        return "outside 9"
    }
    function dir(p) { sub(/\/[^\/]*$/, "", p); return p }
    {
        split($0, part, ":")
        file = part[1]; line = part[2]
        text = substr($0, length(file) + length(line) + 3)
        target = text
        sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/, "", target)
        sub(/[>"].*$/, "", target)
        split(layer(file), from, " ")
        if (text ~ /include[[:space:]]*</) {
            # A library header: only the engine names the wrapped libraries.
            if (from[1] != "engine" && target ~ /^(SDL|SDL2\/|box2d\/|AL\/|sndfile|zip\.h|zipconf|nlohmann\/)/) {
                printf "%s:%s: a game file includes <%s>: go through the engine\n", file, line, target
                bad = 1
            }
            next
        }
        if (target !~ /^(engine|game)\//) {
            printf "%s:%s: \"%s\" is outside engine/ and game/\n", file, line, target
            bad = 1
            next
        }
        split(layer(target), to, " ")
        if (to[2] + 0 > from[2] + 0) {
            printf "%s:%s: %s includes %s (%s)\n", file, line, from[1], to[1], target
            bad = 1
        }
        if (file ~ /\.h$/) {
            print file, target > edges
            if (from[1] != "engine" && dir(file) != dir(target)) print dir(file), dir(target) > folders
        }
    }
    END { exit bad }'
status=$?

# Every folder of game/core is one of the two.
for d in game/core/*; do
    case $d in
        game/core/base | game/core/flow) ;;
        *) echo "$d: game/core holds only base/ and flow/"; status=1 ;;
    esac
done

# Headers stay acyclic: file by file, and the game's folders by their headers.
touch "$work/edges" "$work/folders"
if ! out=$(tsort "$work/edges" 2>&1 >/dev/null); then
    echo "headers include each other in a loop:"$'\n'"$out"
    status=1
fi
if ! out=$(sort -u "$work/folders" | tsort 2>&1 >/dev/null); then
    echo "the game's folders include each other's headers in a loop:"$'\n'"$out"
    status=1
fi

exit $status
