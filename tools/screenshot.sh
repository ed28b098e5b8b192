#!/bin/sh
# Takes the README's play-screen picture from the real game: starts it in a virtual X display
# (Xvfb) with the saved game of tools/screenshot-prefs.xml, waits for the first game to start by
# itself, grabs the window and scales it to half size.
#   sh tools/screenshot.sh build/blockpuzzle docs/play-screen.png
# Needs xvfb, xdotool and imagemagick. SHOT_DISPLAY picks the X display number (default 99).
set -eu
game=${1:-build/blockpuzzle}
out=${2:-docs/play-screen.png}
display=":${SHOT_DISPLAY:-99}"
width=720
height=1280
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "screenshot: $tool is missing (apt-get install xvfb xdotool imagemagick)" >&2
        exit 1
    }
done
[ -x "$game" ] || { echo "screenshot: no game at $game (make game)" >&2; exit 1; }

# A home of its own, so the player's saves are neither read nor touched.
home=$(mktemp -d)
xpid=""
gpid=""
cleanup() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT INT TERM
mkdir -p "$home/data/blockpuzzle/blockpuzzle"
# Today's daily reward counts as taken, so its panel does not hold the first game.
sed "s|</preferences>|<string key=\"DailyRewardDate\" value=\"$(date +%F)\"/><int key=\"DailyRewardStreak\" value=\"1\"/></preferences>|" \
    "$here/screenshot-prefs.xml" > "$home/data/blockpuzzle/blockpuzzle/prefs.xml"

Xvfb "$display" -screen 0 "${width}x${height}x24" >/dev/null 2>&1 &
xpid=$!
sleep 1
HOME="$home" XDG_DATA_HOME="$home/data" DISPLAY="$display" SDL_AUDIODRIVER=dummy "$game" 2>/dev/null &
gpid=$!

window=""
tries=0
while [ -z "$window" ] && [ $tries -lt 50 ]; do
    window=$(DISPLAY="$display" xdotool search --name "Block Puzzle" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] || sleep 0.1
    tries=$((tries + 1))
done
[ -n "$window" ] || { echo "screenshot: the game window did not open" >&2; exit 1; }
DISPLAY="$display" xdotool windowmove "$window" 0 0 windowsize "$window" "$width" "$height"

# The first game starts one second after launch and its fade takes 0.8 s; the shapes then slide in.
sleep 4
mkdir -p "$(dirname "$out")"
DISPLAY="$display" import -window root "$home/full.png"
convert "$home/full.png" -resize 50% -strip "$out"
echo "screenshot: wrote $out"
