#!/usr/bin/env bash
# Builds the browser build into build-web/www/ and serves it on http://127.0.0.1:8080/.
#   scripts/web.sh             build, then serve (PORT=8080 by default)
#   scripts/web.sh --no-serve  build only
# Installs the Debian packages it needs; the libraries are built once into a cache folder
# (${XDG_CACHE_HOME:-~/.cache}/pelliwick/web-deps) and reused by every later build.
# Exits 3 when the packages cannot be installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WEB_BUILD_DIR:-$root/build-web}
serve=1
for arg in "$@"; do
  case "$arg" in
    --no-serve) serve=0 ;;
    *) echo "web.sh: unknown option $arg (use --no-serve)" >&2; exit 2 ;;
  esac
done

packages=(emscripten node-acorn python3-fonttools python3-brotli fonts-noto-core fonts-noto-cjk libcpp-httplib-dev
          nlohmann-json3-dev libglm-dev libstb-dev dpkg-dev cmake make ccache)
if ! "$root/scripts/install-packages.sh" "${packages[@]}"; then
  echo "web.sh: could not install ${packages[*]}" >&2
  exit 3
fi

# emcc's optimiser needs acorn, which Debian keeps in its own module folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/pelliwick
export CCACHE_DIR=${CCACHE_DIR:-$cache/ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}  # clones in other folders share the cache
deps=$("$root/scripts/web-deps.sh")

# The page's assets: the designers' data and the fonts cut down to the game's texts (the CJK
# faces apart, fetched by the page only when a text needs one).
assets=$build/assets
lazy=$build/lazy-fonts
rm -rf "$assets" "$lazy"
mkdir -p "$assets"
cp -r "$root/data/." "$assets/"
/usr/bin/python3 "$root/scripts/web-fonts.py" "$root" "$assets/fonts" "$lazy"

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPW_WEB_DEPS="$deps" -DPW_WEB_ASSETS="$assets" \
  "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
# The manifest, icons, service worker and the precompressed copies beside each file.
/usr/bin/python3 "$root/scripts/web-pack.py" "$root" "$build/www" "$lazy" "$build/icons" >/dev/null
echo "Built $build/www/ ($(du -sh "$build/www" | cut -f1))"

if [ "$serve" = 1 ]; then
  exec /usr/bin/python3 "$root/scripts/web-serve.py" "$build/www" "${PORT:-8080}" 127.0.0.1
fi
