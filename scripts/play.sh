#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh"
"$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/pelliwick" "$@"
