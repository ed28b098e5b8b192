#!/usr/bin/env bash
# Assembles the site from a browser build: the page, the program (.js, .wasm, .data with the
# fonts), the manifest and icons, and a service worker whose cache name follows the build.
# Usage: package-site.sh GAME_BUILD_DIR SITE_DIR WEB_ICONS_TOOL
set -euo pipefail
build=${1:?}; site=${2:?}; icons_tool=${3:?}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$site"
cp "$build/blockpuzzle.js" "$build/blockpuzzle.wasm" "$build/blockpuzzle.data" "$site/"
cp "$here/index.html" "$here/manifest.webmanifest" "$site/"
"$icons_tool" "$site"
# The icon tool writes plain PNGs; squeeze them with Debian's interpreter.
/usr/bin/python3 - "$site"/icon-*.png <<'PY'
import struct, sys, zlib
for path in sys.argv[1:]:
    data = open(path, "rb").read()
    out, pos, idat = [data[:8]], 8, b""
    chunks = []
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IDAT": idat += body
        else: chunks.append((kind, body))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    packed = zlib.compress(zlib.decompress(idat), 9)
    blob = data[:8] + chunk(*chunks[0]) + chunk(b"IDAT", packed) + b"".join(chunk(k, b) for k, b in chunks[1:])
    open(path, "wb").write(blob)
PY
files="index.html blockpuzzle.js blockpuzzle.wasm blockpuzzle.data manifest.webmanifest icon-192.png icon-512.png"
build_id=$(cd "$site" && cat $files | sha256sum | cut -c1-16)
# The page is kept under its address (sw.js does that itself); the small icon is kept when the
# browser first asks for it.
list=$(for f in $files; do case $f in index.html | icon-192.png) ;; *) printf "'%s', " "$f" ;; esac; done | sed 's/, $//')
sed -e "s|@BUILD@|$build_id|" -e "s|@FILES@|$list|" "$here/sw.js" > "$site/sw.js"

# What a phone downloads on its first visit, as served and as compressed in transit.
for f in blockpuzzle.wasm blockpuzzle.js blockpuzzle.data; do
    printf 'web site: %-18s %8d bytes, %8d gzipped\n' "$f" "$(wc -c < "$site/$f")" "$(gzip -9c "$site/$f" | wc -c)"
done
total=$(cat "$site"/* 2>/dev/null | wc -c)
total_gz=$(for f in "$site"/*; do [ -f "$f" ] && gzip -9c "$f"; done | wc -c)
printf 'web site: %-18s %8d bytes, %8d gzipped\n' "all files" "$total" "$total_gz"
