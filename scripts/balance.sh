#!/usr/bin/env bash
# The balance report: the bot plays levels 1-30 with seeds 1-4 headless (about a minute), and
# build/balance/index.html draws win rate, match length, coins, hazards met, ads and stalled
# matches, with the raw table beside it. Installs matplotlib and builds the game first.
#   scripts/balance.sh [--levels 1-50] [--seeds 1-8] [--tuning FILE] [--against FILE] [--out DIR]
#   scripts/balance.sh --analytics FILE...   players' stored analytics.jsonl files instead
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh" python3-matplotlib
case " $* " in
  *" --analytics "*|*" --help "*|*" -h "*) ;;
  *) "$root/scripts/setup-deps.sh" && BUILD_DIR=${BUILD_DIR:-$root/build} "$root/scripts/build.sh" >/dev/null ;;
esac
py=python3; [ -x /usr/bin/python3 ] && py=/usr/bin/python3  # the system Python has Debian's matplotlib
exec "$py" "$root/scripts/balance.py" --game "${BUILD_DIR:-$root/build}/pelliwick" "$@"
