#!/usr/bin/env bash
# Cuts the game's fonts down to the glyphs it can show: printable ASCII (scores, names, every text
# of the game) and any other character that appears in the game's sources.
# Usage: subset-fonts.sh OUT_FOLDER FONT...
set -euo pipefail
out=${1:?usage: subset-fonts.sh OUT_FOLDER FONT...}; shift
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
text="$out.glyphs.txt"
# Debian's interpreter: fonttools comes as a Debian package for it.
/usr/bin/python3 - "$root" > "$text.new" <<'PY'
import pathlib, sys
root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7F)}
for folder in "frame board shapes rules score save screens audio services effects content".split():
    for f in (root / folder).rglob("*"):
        if f.suffix in (".cpp", ".h"):
            chars.update(c for c in f.read_text(encoding="utf-8") if ord(c) > 0x7F)
sys.stdout.write("".join(sorted(chars)))
PY
mv "$text.new" "$text"
for font in "$@"; do
    /usr/bin/python3 -m fontTools.subset "$font" --text-file="$text" --output-file="$out/$(basename "$font")" \
        --layout-features='kern' --no-hinting --drop-tables+=FFTM,GDEF --name-IDs='*' --notdef-outline
done
