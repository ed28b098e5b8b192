#!/bin/sh
# The engine stands alone: nothing under engine/ includes a game, content or platform header.
# engine/core/ includes nothing else of the engine, but for the frame loop, which drives every
# other room (Engine, EngineImpl, Lifecycle), and Component's handle to its own sequences.
root="${1:-$(dirname "$0")/../..}"
status=0
bad=$(grep -rnE '#include "' "$root/engine" | grep -vE '#include "engine/')
if [ -n "$bad" ]; then echo "engine/ includes a header from outside the engine:"; echo "$bad"; status=1; fi
bad=$(grep -rnE '#include "engine/' "$root/engine/core" | grep -vE '#include "engine/core/' |
      grep -vE '/core/(Engine\.cpp|EngineImpl\.h|Lifecycle\.cpp):' |
      grep -vE '/core/Component\.h:[0-9]+:#include "engine/flow/Coroutine\.h"')
if [ -n "$bad" ]; then echo "engine/core/ includes another part of the engine:"; echo "$bad"; status=1; fi
# The rules core (play/) is plain data at the bottom of the game: it includes itself and the
# engine's random generator, nothing of the scene.
bad=$(grep -rnE '#include "' "$root/play" | grep -vE '#include "(play/|engine/core/Random\.h")')
if [ -n "$bad" ]; then echo "play/ includes a header from above the rules core:"; echo "$bad"; status=1; fi
[ $status -eq 0 ] && echo "engine include rules hold"
exit $status
