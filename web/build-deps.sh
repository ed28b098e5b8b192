#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, freetype, SDL2_ttf, SDL2_mixer, pugixml) to
# WebAssembly from Debian's source packages, into build-web/deps/prefix. Each library is rebuilt only
# when its source version or the compiler changes: a stamp beside the prefix records what was built.
#
# The sources come through a private apt set-up under build-web/apt (its own source list and list
# cache), derived from the machine's configured Debian archive; the machine's apt configuration is
# never touched.
set -euo pipefail

OUT=${1:?usage: build-deps.sh BUILD_WEB_DIR}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
APT="$OUT/apt"
DEPS="$OUT/deps"
PREFIX="$DEPS/prefix"
JOBS=${JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

log() { echo "web deps: $*"; }
die() { echo "web deps: error: $*" >&2; exit 1; }

mkdir -p "$APT/lists/partial" "$APT/archives/partial" "$APT/etc/preferences.d" "$APT/etc/sources.list.d" \
         "$DEPS/src" "$DEPS/stamps" "$PREFIX"

# --- a private source list: every Debian archive the machine uses for binaries, as deb-src ---
# (an archive counts as Debian's when its address names Debian or it is signed with Debian's key)
derive_sources() {
    local list="$APT/etc/sources.list"
    : > "$list.new"
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" | grep -E 'debian' >> "$list.new" || true
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # deb822 stanzas: keep the enabled ones of type deb whose archive is Debian's.
        awk '
          function flush() {
            if (types ~ /(^| )deb( |$)/ && enabled != "no" && (uris ~ /debian/ || signed ~ /debian-archive/)) {
              n = split(uris, u, " "); split(suites, s, " ")
              for (i = 1; i <= n; i++) for (j in s) {
                opt = signed != "" ? "[signed-by=" signed "] " : ""
                print "deb-src " opt u[i] " " s[j] " " comps
              }
            }
            types = uris = suites = comps = signed = enabled = ""
          }
          /^[[:space:]]*#/ { next }
          /^[[:space:]]*$/ { flush(); next }
          { key = $1; sub(/:$/, "", key); $1 = ""; sub(/^ /, ""); val = $0 }
          key == "Types" { types = val } key == "URIs" { uris = val } key == "Suites" { suites = val }
          key == "Components" { comps = val } key == "Signed-By" { signed = val } key == "Enabled" { enabled = val }
          END { flush() }' "$f" >> "$list.new"
    done
    [ -s "$list.new" ] || die "no Debian archive found in /etc/apt (sources.list or sources.list.d)"
    mv "$list.new" "$list"
}

APT_OPTS=(-o "Dir::Etc::SourceList=$APT/etc/sources.list" -o "Dir::Etc::SourceParts=$APT/etc/sources.list.d"
          -o "Dir::Etc::Preferences=$APT/etc/preferences" -o "Dir::Etc::PreferencesParts=$APT/etc/preferences.d"
          -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache" -o "Dir::Cache::Archives=$APT/archives"
          -o "Dir::State::status=/var/lib/dpkg/status" -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1")

refresh_lists() {
    derive_sources
    # A day-old list is good enough; a machine without the network keeps building from the cache.
    if [ -z "$(find "$APT/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 2>/dev/null | head -1)" ]; then
        log "updating the private source list cache"
        if ! apt-get "${APT_OPTS[@]}" update >"$APT/update.log" 2>&1; then
            if ls "$APT/lists/"*Sources* >/dev/null 2>&1; then log "list update failed; using the cached lists"
            else cat "$APT/update.log" >&2; die "cannot fetch Debian's source lists"; fi
        fi
    fi
}

src_version() {  # the candidate version of a source package
    apt-cache "${APT_OPTS[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1
}

fetch_source() {  # $1 package $2 version -> prints the unpacked folder
    local pkg=$1 ver=$2 dir="$DEPS/src/$1-$2"
    if [ ! -d "$dir" ]; then
        rm -rf "$dir.tmp" && mkdir -p "$dir.tmp"
        (cd "$dir.tmp" && apt-get "${APT_OPTS[@]}" source -q "$pkg=$ver" >"$dir.tmp/source.log" 2>&1) ||
            { cat "$dir.tmp/source.log" >&2; die "cannot fetch the source of $pkg $ver"; }
        local unpacked
        unpacked=$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
        [ -n "$unpacked" ] || die "the source of $pkg $ver did not unpack"
        mv "$unpacked" "$dir" && rm -rf "$dir.tmp"
    fi
    echo "$dir"
}

EMCC_VERSION=$(emcc --version 2>/dev/null | head -1) || die "emcc not found (install Debian's emscripten)"
# Optimised for size: a phone downloads every byte. Part of each library's stamp (the folder's
# place is not, so that a copied build-web/deps stays good).
OPT_FLAGS="-Oz -DNDEBUG"
CMAKE_COMMON=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX"
              -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS_RELEASE="$OPT_FLAGS"
              -DCMAKE_CXX_FLAGS_RELEASE="$OPT_FLAGS")

# FreeType as the page needs it: the fonts are unhinted TrueType subsets (web/subset-fonts.sh), so
# only the TrueType driver, the sfnt tables and the anti-aliasing renderer are registered, and the
# byte-code interpreter, compressed and PostScript formats, variations and colour layers are left
# out. The options are applied to a copy of the source, never to the unpacked original.
FREETYPE_TRIM="tt+sfnt+smooth-1"
trim_freetype() {  # $1 pristine source folder -> prints the trimmed copy
    local src=$1 out="$1-trimmed"
    rm -rf "$out" && cp -a "$src" "$out"
    cat > "$out/include/freetype/config/ftmodule.h" <<'MOD'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MOD
    local opt
    for opt in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_POSTSCRIPT_NAMES \
               FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK \
               FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_COLOR_LAYERS \
               TT_CONFIG_OPTION_POSTSCRIPT_NAMES TT_CONFIG_OPTION_BYTECODE_INTERPRETER \
               TT_CONFIG_OPTION_SUBPIXEL_HINTING TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF; do
        sed -i -E "s|^#define ${opt}( .*)?$|/* #undef ${opt} */|" "$out/include/freetype/config/ftoption.h"
    done
    echo "$out"
}

build_one() {  # $1 source package, then cmake options
    local pkg=$1; shift
    local ver stamp key
    ver=$(src_version "$pkg")
    [ -n "$ver" ] || die "Debian has no source package $pkg in $APT/etc/sources.list"
    key="$pkg $ver $EMCC_VERSION $OPT_FLAGS $*"
    [ "$pkg" = freetype ] && key="$key $FREETYPE_TRIM"
    stamp="$DEPS/stamps/$pkg"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then log "$pkg $ver (cached)"; return; fi
    log "building $pkg $ver"
    local src build
    src=$(fetch_source "$pkg" "$ver")
    [ "$pkg" = freetype ] && src=$(trim_freetype "$src")
    build="$DEPS/build/$pkg"
    rm -rf "$build"
    { emcmake cmake -S "$src" -B "$build" "${CMAKE_COMMON[@]}" "$@" &&
      cmake --build "$build" -j "$JOBS" && cmake --install "$build"; } >"$DEPS/$pkg.log" 2>&1 ||
        { tail -40 "$DEPS/$pkg.log" >&2; die "building $pkg failed (full log: $DEPS/$pkg.log)"; }
    echo "$key" > "$stamp"
}

refresh_lists
# The page uses SDL's video, events, audio, timers and files only; SDL's own character set
# conversion (UTF-8 and the like) replaces the C library's, whose tables for East Asian character
# sets are over 100 KB of the download. SDL's lean set-up leaves out the software renderer, the
# YUV formats and the specialised surface blitters (over 350 KB of the program): the page draws with
# WebGL alone, and the only surface work left (a text or sprite surface made a texture, the
# sprites' stretching) takes the plain copy, the generic blitter or SDL_SoftStretchLinear.
build_one libsdl2 -DCMAKE_C_FLAGS_RELEASE="$OPT_FLAGS -DSDL_LEAN_AND_MEAN=1" \
          -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF \
          -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_DISKAUDIO=OFF \
          -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_SYSTEM_ICONV=OFF
build_one freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
          -DFT_DISABLE_BROTLI=ON
build_one libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build_one libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
          -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
          -DSDL2MIXER_WAVE=ON -DSDL2MIXER_WAVPACK=OFF
build_one pugixml -DPUGIXML_BUILD_TESTS=OFF
log "ready in $PREFIX"
