#!/usr/bin/env bash
# Sets up, builds and runs every test (the render tests draw real frames under Xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh"
"$root/scripts/build.sh" "$@"
build=${BUILD_DIR:-$root/build}
cd "$build"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$(nproc)" --timeout 300
fi
exec ctest --output-on-failure -j"$(nproc)" --timeout 300
