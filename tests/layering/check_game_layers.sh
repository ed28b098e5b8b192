#!/bin/sh
# The game's folders stand in layers: a file includes headers of its own folder, of the engine and
# of the folders below its own, never of one above, and nothing else with a folder (content/ and
# app/ sit above every game folder; the platform backends and the tests are not the game's).
# LAYERS is the order, bottom first; docs/ARCHITECTURE.md
# says why each folder sits where it does. A folder missing from the tree is skipped.
root="${1:-$(dirname "$0")/../..}"
LAYERS="play records frame services audio effects score save board shapes rules screens"
# The plain-data folders reach no further into the engine than its core (no scene, no service).
CORE_ONLY="play records"


rank() {
    i=0
    for layer in $LAYERS; do
        [ "$layer" = "$1" ] && { echo $i; return; }
        i=$((i + 1))
    done
    echo -1
}

status=0
for folder in $LAYERS; do
    [ -d "$root/$folder" ] || continue
    own=$(rank "$folder")
    hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' "$root/$folder" \
           --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl')
    [ -n "$hits" ] || continue
    bad=$(echo "$hits" | while IFS= read -r line; do
        header=$(echo "$line" | sed -E 's/.*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/')
        top=${header%%/*}
        if [ "$top" = "engine" ]; then
            case " $CORE_ONLY " in
                *" $folder "*) case "$header" in engine/core/*) ;; *) echo "$line" ;; esac ;;
            esac
            continue
        fi
        other=$(rank "$top")
        # Outside the game's folders only the engine is below them (content/, app/, platform/
        # and the tests are above or beside).
        if [ "$other" -lt 0 ] || [ "$other" -gt "$own" ]; then echo "$line"; fi
    done)
    if [ -n "$bad" ]; then
        echo "$folder/ includes a header of a folder above it (order: $LAYERS), outside the game and the engine, or (for $CORE_ONLY) of the engine outside engine/core:"
        echo "$bad" | sed "s|^$root/||"
        status=1
    fi
done
[ $status -eq 0 ] && echo "game folders include only downwards ($LAYERS)"
exit $status
