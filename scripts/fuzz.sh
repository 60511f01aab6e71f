#!/usr/bin/env bash
# Builds one libFuzzer target (clang, fuzzer + AddressSanitizer + UBSan) and runs it.
#   scripts/fuzz.sh TARGET SECONDS [RUNS]
# TARGET: settings, remote_settings, text_table, command_line, stored_values, player_record,
# course_data (or fuzz_<name>);
# "list" prints them. RUNS caps the number of inputs (default: no cap). The corpus grows in a
# temporary folder (FUZZ_CORPUS to keep one elsewhere), seeded from fuzz/seeds/TARGET; a crash
# input is written to FUZZ_ARTIFACTS (default: a temporary folder) and the script fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
targets=(settings remote_settings text_table command_line stored_values player_record course_data)
if [ $# -lt 1 ] || [ "$1" = "list" ]; then
  printf '%s\n' "${targets[@]}"
  [ $# -ge 1 ] && exit 0
  echo "usage: scripts/fuzz.sh TARGET SECONDS [RUNS]" >&2
  exit 2
fi
name=${1#fuzz_}
seconds=${2:-60}
runs=${3:--1}
case " ${targets[*]} " in *" $name "*) ;; *) echo "unknown fuzz target '$1'; one of: ${targets[*]}" >&2; exit 2 ;; esac

# The compiler and its fuzzer runtime, by Debian package name.
"$root/scripts/install-packages.sh" clang libclang-rt-14-dev
"$root/scripts/setup-deps.sh"

build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPW_FUZZ=ON -DPW_DESKTOP=OFF -DPW_TESTS=OFF -DPW_BENCH=OFF >/dev/null
cmake --build "$build" --target "fuzz_$name" -j"$(nproc)" >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
corpus=${FUZZ_CORPUS:-$scratch/corpus}
artifacts=${FUZZ_ARTIFACTS:-$scratch/artifacts}
mkdir -p "$corpus" "$artifacts"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
"$build/fuzz/fuzz_$name" -max_total_time="$seconds" -runs="$runs" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$root/fuzz/seeds/$name" 2>"$scratch/log" || status=$?
grep -E "^(#[0-9]+.*(DONE|INITED)|stat::number_of_executed_units|stat::peak_rss_mb)" "$scratch/log" || true
if [ $status -ne 0 ]; then
  tail -60 "$scratch/log"
  if [ -z "${FUZZ_ARTIFACTS:-}" ]; then
    mkdir -p "$root/out/fuzz" && cp "$artifacts"/* "$root/out/fuzz/" 2>/dev/null || true
    echo "fuzz_$name failed; the input is in out/fuzz/"
  fi
fi
exit $status
