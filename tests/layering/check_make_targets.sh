#!/bin/sh
# `make run` builds the game alone and `make test` the test programs alone, and those programs are
# every one that ctest runs (so a test program added to the build cannot be missed by `make test`).
#   sh check_make_targets.sh <source dir> <build dir>
root="${1:-$(dirname "$0")/../..}"
build="${2:-$root/build}"
status=0

builds_of() {  # the `cmake --build` lines that `make -n <goal>` would run
    make -n -C "$root" "$1" 2>/dev/null | grep -E '^cmake --build '
}

lines=$(builds_of run)
[ -n "$lines" ] || { echo "make run builds nothing"; status=1; }
echo "$lines" | grep -vqE -- '--target blockpuzzle$' && { echo "make run builds more than the game:"; echo "$lines"; status=1; }

# The browser test in `make test` builds what it plays: the browser build, its icon tool and the
# simulator that turns the desktop build's records into the share links it opens.
lines=$(builds_of test | grep -vE -- '--target web_icons blockpuzzle-sim$|^cmake --build build-web/')
[ "$(echo "$lines" | grep -cE -- '--target test_programs$')" -eq 2 ] ||
    { echo "make test must build test_programs in both build folders:"; echo "$lines"; status=1; }
echo "$lines" | grep -vqE -- '--target test_programs$' && { echo "make test builds more than the tests:"; echo "$lines"; status=1; }

# Every program ctest runs (but the shell of the script checks) is one of test_programs' parts.
parts=$(grep -E '^foreach\(t .*\)$' "$root/CMakeLists.txt" | head -n 1 | sed -E 's/^foreach\(t (.*)\)$/\1/')
for exe in $(cd "$build" && ctest -N -V 2>/dev/null | sed -nE 's/.*Test command: ([^ ]+).*/\1/p' | sort -u); do
    name=$(basename "$exe")
    [ "$name" = sh ] && continue
    case " $parts " in
        *" $name "*) ;;
        *) echo "ctest runs $name, which test_programs ($parts) does not build"; status=1 ;;
    esac
done

[ $status -eq 0 ] && echo "make targets build what they need"
exit $status
