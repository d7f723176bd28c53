#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (build/fuzz) and runs each one for SECONDS
# (default 60) over JOBS parallel workers (default: every core).
#
#   scripts/fuzz.sh [-j JOBS] [--save] [SECONDS] [TARGET...]
#
# TARGET names a target without its "fuzz_" prefix (hex_records, project ...); none: all of them.
# Each run starts from the target's seed corpus and regression inputs (fuzz/corpus/<target>,
# fuzz/regressions/<target>). New corpus entries stay in build/fuzz/corpus/<target>, out of the
# repository; --save merges those that add coverage into fuzz/corpus/<target>. Crashes, failed
# checks, time-outs and memory blow-ups are written to build/fuzz/findings/<target>/ and the
# exit status is non-zero when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

TARVIX_PACKAGES+=("${TARVIX_CLANG_PACKAGES[@]}" llvm)

jobs=$(nproc)
save=0
seconds=60
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="$2"; shift 2 ;;
    -j*) jobs="${1#-j}"; shift ;;
    --save) save=1; shift ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *[!0-9]*) targets+=("$1"); shift ;;
    *) seconds="$1"; shift ;;
  esac
done

tarvix_install_packages

build=build/fuzz
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$build/build.ninja" ]; then
  tarvix_configure_fuzz "${launcher[@]}"
fi
nice cmake --build "$build" --target tarvix_fuzzers -j "$jobs"

if [ ${#targets[@]} -eq 0 ]; then
  for f in "$build"/fuzz/fuzz_*; do
    [ -f "$f" ] && [ -x "$f" ] && targets+=("$(basename "$f" | sed 's/^fuzz_//')")
  done
fi

# The targets write a file per run: keep them in memory where the machine allows.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d /dev/shm/tarvix-fuzz.XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi

# Leaks of the libraries' process-wide objects are not findings; everything else stops a run.
export ASAN_OPTIONS="detect_leaks=0"
export UBSAN_OPTIONS="print_stacktrace=1"
ulimit -s 8192

found=0
for t in "${targets[@]}"; do
  fuzzer="$build/fuzz/fuzz_$t"
  if [ ! -x "$fuzzer" ]; then
    echo "no such target: $t" >&2
    exit 2
  fi
  work="$build/corpus/$t"
  findings="$build/findings/$t"
  log="$build/logs/$t.log"
  rm -rf "$findings"
  mkdir -p "$work" "$findings" "$(dirname "$log")" "fuzz/corpus/$t"
  seeds=("fuzz/corpus/$t")
  [ -d "fuzz/regressions/$t" ] && seeds+=("fuzz/regressions/$t")
  echo "== $t: ${seconds}s on $jobs jobs (log: $log)"
  # New entries go to the first folder only: the work corpus.
  nice "$fuzzer" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" \
    "$work" "${seeds[@]}" >"$log" 2>&1 || true
  grep -E '^#[0-9]+.*(DONE|INITED)|cov:' "$log" | tail -n 1 || true
  count=$(find "$findings" -type f | wc -l)
  if [ "$count" -gt 0 ]; then
    echo "   $count finding(s) in $findings"
    found=1
  fi
  if [ "$save" -eq 1 ]; then
    "$fuzzer" -merge=1 "fuzz/corpus/$t" "$work" >>"$log" 2>&1
    echo "   fuzz/corpus/$t: $(find "fuzz/corpus/$t" -type f | wc -l) inputs"
  fi
done
exit $found
