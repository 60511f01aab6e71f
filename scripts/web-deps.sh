#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, FreeType, SDL2_ttf, Bullet, SQLite, cpp-httplib) with emscripten
# from Debian's source packages, once, into a cache folder outside the clone. Prints the prefix.
# A prefix whose stamp matches the recipe and the compiler is reused as it is. Each build works in a
# private folder and moves the finished prefix into place, so two builds at once never delete
# each other's work (the later one finds the prefix there and throws its own copy away).
set -euo pipefail
recipe=4
cache=${PW_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pelliwick/web-deps}
stamp="recipe $recipe; $(emcc --version | sed -n 1p)"
key=$(printf '%s' "$stamp" | sha1sum | cut -c1-12)
prefix=$cache/$key
if [ -f "$prefix/stamp" ] && [ "$(cat "$prefix/stamp")" = "$stamp" ]; then
  echo "$prefix"
  exit 0
fi
jobs=$(nproc)
mkdir -p "$cache"
work=$(mktemp -d "$cache/work-$key.XXXXXX")
trap '[ $? -eq 0 ] && rm -rf "$work"' EXIT  # a failed build keeps its folder and log
final=$prefix
prefix=$work/prefix  # built here, then moved to $final
mkdir -p "$work/src" "$prefix/include" "$prefix/lib"
log=$work/build.log
echo "Building the browser libraries into $prefix (log: $log)" >&2

# A private APT configuration: the machine's own package sources, as source entries.
apt=$work/apt
mkdir -p "$apt/sources.d" "$apt/lists/partial" "$apt/cache/archives/partial"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && grep -E '^deb ' "$f" | sed 's/^deb /deb-src /' >"$apt/sources.d/$(basename "$f").list" || true
done
aptopts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.d"
         -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
apt-get "${aptopts[@]}" update -qq >>"$log" 2>&1
(cd "$work/src" && apt-get "${aptopts[@]}" source -qq libsdl2 freetype libsdl2-ttf bullet sqlite3 cpp-httplib >>"$log" 2>&1)
srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }

cmake_lib() {  # name source-dir cmake-args...
  local name=$1 src=$2; shift 2
  emcmake cmake -S "$src" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
  cmake --build "$work/build-$name" -j"$jobs" >>"$log" 2>&1
  cmake --install "$work/build-$name" >>"$log" 2>&1
}

cmake_lib sdl2 "$(srcdir 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
cmake_lib freetype "$(srcdir 'freetype-2*')" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2ttf "$(srcdir 'libsdl2-ttf-2*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# Bullet: the three unity sources of the parts the game uses.
bullet=$(srcdir 'bullet-*')
mkdir -p "$work/build-bullet" "$prefix/include/bullet"
for part in btLinearMathAll btBulletCollisionAll btBulletDynamicsAll; do
  em++ -O2 -DNDEBUG -I"$bullet/src" -c "$bullet/src/$part.cpp" -o "$work/build-bullet/$(basename "$part").o" >>"$log" 2>&1
done
emar rcs "$prefix/lib/libbullet.a" "$work"/build-bullet/*.o
(cd "$bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)

# SQLite: the amalgamation generated from the source package, single-threaded.
sqlite=$(srcdir 'sqlite3-*')
mkdir -p "$work/build-sqlite"
(cd "$work/build-sqlite" && "$sqlite/configure" --disable-tcl >>"$log" 2>&1 && make -j"$jobs" sqlite3.c >>"$log" 2>&1)
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$work/build-sqlite/sqlite3.c" -o "$work/build-sqlite/sqlite3.o" >>"$log" 2>&1
emar rcs "$prefix/lib/libsqlite3.a" "$work/build-sqlite/sqlite3.o"
cp "$work/build-sqlite/sqlite3.h" "$prefix/include/"

# cpp-httplib as its upstream single header (Debian's package splits it into a shared library).
cp "$(srcdir 'cpp-httplib-*')/httplib.h" "$prefix/include/"

# Header-only libraries come from the machine's Debian packages.
for h in nlohmann glm stb; do ln -sfn "/usr/include/$h" "$prefix/include/$h"; done

printf '%s' "$stamp" >"$prefix/stamp"
# Into place in one rename; a stale prefix (another recipe or a broken build) is moved aside first.
if [ -f "$final/stamp" ] && [ "$(cat "$final/stamp")" = "$stamp" ]; then
  echo "$final"  # another build finished first: its prefix is the same
  exit 0
fi
if [ -e "$final" ]; then mv "$final" "$work/stale"; fi
mv -T "$prefix" "$final" 2>/dev/null || { [ -f "$final/stamp" ] || { echo "web-deps: could not move the libraries into $final" >&2; exit 1; }; }
echo "$final"
