#!/usr/bin/env bash
# Builds the browser build and plays it in Debian's headless Chromium (tests/web/browser_test.py).
# Exits 3 with a SKIP line when emscripten cannot be installed on this machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WEB_BUILD_DIR:-$root/build-web}
set +e
"$root/scripts/web.sh" --no-serve
rc=$?
set -e
if [ "$rc" -eq 3 ]; then
  echo "SKIP browser test: emscripten could not be installed from the Debian packages on this machine"
  exit 3
fi
[ "$rc" -eq 0 ] || exit "$rc"
"$root/scripts/install-packages.sh" chromium chromium-driver
gz=$(cat "$build/www/index.wasm" "$build/www/index.data" | gzip -9 | wc -c)
echo "figure: download $(( ($(stat -c %s "$build/www/index.wasm") + $(stat -c %s "$build/www/index.data")) / 1024 )) KiB" \
     "(wasm + data), $(( gz / 1024 )) KiB gzipped; index.js $(( $(gzip -9 <"$build/www/index.js" | wc -c) / 1024 )) KiB gzipped"
exec /usr/bin/python3 "$root/tests/web/browser_test.py" "$build/www" "$build/shots"
