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
# The icon tool writes plain PNGs; squeeze them with Debian's interpreter: opaque pictures lose
# their alpha channel, and each row takes the PNG filter that leaves the smallest differences
# (the usual heuristic), before deflating at the highest level.
/usr/bin/python3 - "$site"/icon-*.png <<'PY'
import struct, sys, zlib
def paeth(a, b, c):
    p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
for path in sys.argv[1:]:
    data = open(path, "rb").read()
    pos, idat, chunks = 8, b"", []
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IDAT": idat += body
        else: chunks.append((kind, body))
    width, height = struct.unpack(">II", chunks[0][1][:8])
    raw, stride = zlib.decompress(idat), 1 + width * 4
    rows = [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]
    opaque = all(r[i] == 255 for r in rows for i in range(3, len(r), 4))
    bpp = 3 if opaque else 4
    if opaque: rows = [bytes(b for i, b in enumerate(r) if i % 4 != 3) for r in rows]
    out, prev = bytearray(), bytes(len(rows[0]))
    for r in rows:
        left = lambda i: r[i - bpp] if i >= bpp else 0
        corner = lambda i: prev[i - bpp] if i >= bpp else 0
        n = len(r)
        candidates = [
            (0, r),
            (1, bytes((r[i] - left(i)) & 255 for i in range(n))),
            (2, bytes((r[i] - prev[i]) & 255 for i in range(n))),
            (3, bytes((r[i] - ((left(i) + prev[i]) >> 1)) & 255 for i in range(n))),
            (4, bytes((r[i] - paeth(left(i), prev[i], corner(i))) & 255 for i in range(n))),
        ]
        kind, best = min(candidates, key=lambda c: sum(v if v < 128 else 256 - v for v in c[1]))
        out.append(kind); out += best; prev = r
    header = bytearray(chunks[0][1]); header[9] = 2 if opaque else 6  # RGB or RGBA
    blob = (data[:8] + chunk(b"IHDR", bytes(header)) + chunk(b"IDAT", zlib.compress(bytes(out), 9)) +
            b"".join(chunk(k, b) for k, b in chunks[1:]))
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
