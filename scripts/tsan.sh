#!/usr/bin/env bash
# Builds the suite with ThreadSanitizer into build-tsan/ and runs every test; any race report
# fails the run. Mesa's own races are suppressed by .ci/tsan.supp (third-party code only).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/.ci/tsan.supp"
BUILD_DIR="${BUILD_DIR:-$root/build-tsan}" BUILD_TYPE=RelWithDebInfo "$root/scripts/test.sh" -DPW_TSAN=ON -DPW_BENCH=OFF
