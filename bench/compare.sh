#!/usr/bin/env bash
# Measures the program against the tools a user would otherwise reach for, on this machine:
#   - loading a 16 MiB image from Intel HEX and S-record text, beside objcopy and srec_cat
#     (time and peak memory);
#   - the chip CRC-32 and CRC-16 beside the plain byte-table routines;
#   - start-up to the first drawn frame of the main window (offscreen), beside a bare Qt
#     dialog with one Chinese label and one button.
# Prints each ratio with its goal and exits non-zero when a goal is missed. A manual tool:
# ./test.sh does not run it.
#
#   bench/compare.sh [RUNS]        RUNS: timed runs per command (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
tarvix_install_packages

runs=${1:-15}
root=$PWD
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVIX_BENCH=ON >/dev/null
cmake --build "$build" --target tarvix_loadimage tarvix_baredialog tarvixpro CrcBench HexReplaceBench >/dev/null

work=$(realpath "$build")/compare
mkdir -p "$work"
loader=$(realpath "$build/bench/tools/tarvix_loadimage")
bare=$(realpath "$build/bench/tools/tarvix_baredialog")
area=16777216

# One random image and its two texts, made once. srec_cat ends a file of 24-bit addresses
# without a termination record; the program's S-record reader ends at S9, so one is added.
if [ ! -f "$work/image.s19" ]; then
  head -c "$area" /dev/urandom >"$work/image.bin"
  srec_cat "$work/image.bin" -binary -o "$work/image.hex" -intel -Output_Block_Size=16
  srec_cat "$work/image.bin" -binary -o "$work/image.tmp" -motorola -Output_Block_Size=16
  echo "S9030000FC" >>"$work/image.tmp"
  mv "$work/image.tmp" "$work/image.s19"
fi

failed=0
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# check TEXT VALUE OP GOAL: prints the line and remembers a missed goal.
check() {
  local verdict=ok
  if ! awk -v v="$2" -v g="$4" -v op="$3" 'BEGIN { exit !((op == ">=") ? v >= g : v <= g) }'; then
    verdict=MISSED
    failed=1
  fi
  printf '  %-58s %8s  (goal %s %s)  %s\n' "$1" "$2" "$3" "$4" "$verdict"
}
# median NAME CSV: the median time in ms of the command named NAME in hyperfine's CSV.
median() { awk -F, -v n="$1" '$1 == n { printf "%.1f", $4 * 1000 }' "$2"; }
# peak COMMAND...: the largest resident set of a run, in MiB.
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1 | awk '{ printf "%.1f", $1 / 1024 }'; }

cd "$work"
echo "== Correctness: the program's area against objcopy's image"
same() {
  if cmp -s "$@"; then echo "  $what: the same"; else echo "  $what: DIFFERENT"; failed=1; fi
}
"$loader" hex image.hex "$area" loaded.bin
objcopy -I ihex -O binary image.hex objcopy.bin
what="Intel HEX, 16 MiB, program and image" same loaded.bin image.bin
what="Intel HEX, 16 MiB, objcopy and image" same objcopy.bin image.bin
# The reader stores S1 records (16-bit addresses: the first 64 KiB) and reads past the S2 ones.
"$loader" srec image.s19 "$area" loaded.bin
what="S-records, the first 64 KiB, program and image" same -n 65536 loaded.bin image.bin

for kind in hex srec; do
  if [ "$kind" = hex ]; then file=image.hex format=ihex srec=-intel; else file=image.s19 format=srec srec=-motorola; fi
  echo "== Loading $file ($(stat -c %s "$file" | awk '{ printf "%.1f", $1 / 1e6 }') MB) into a 16 MiB area, $runs runs"
  hyperfine -N --style basic --warmup 3 --runs "$runs" --export-csv "$kind.csv" \
    -n program "$loader $kind $file $area" \
    -n objcopy "objcopy -I $format -O binary $file out.bin" \
    -n srec_cat "srec_cat $file $srec -o out.bin -binary" >/dev/null
  p=$(median program "$kind.csv") o=$(median objcopy "$kind.csv") s=$(median srec_cat "$kind.csv")
  echo "  medians: program $p ms, objcopy $o ms, srec_cat $s ms"
  check "times faster than objcopy" "$(ratio "$o" "$p")" ">=" 2
  check "times faster than srec_cat" "$(ratio "$s" "$p")" ">=" 5
  mem=$(peak "$loader" "$kind" "$file" "$area")
  echo "  peak memory: program $mem MiB, objcopy $(peak objcopy -I "$format" -O binary "$file" out.bin) MiB"
  check "peak memory of the load, MiB (area 16 MiB + 8 MiB)" "$mem" "<=" 24
done

echo "== CRCs over 1 MiB"
"$(realpath "$root/$build/bench/CrcBench")" --benchmark_format=csv --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null >crc.csv
# The median real time (column 3) of a benchmark, in its unit (column 5).
crc() { awk -F, -v n="\"BM_$1_median\"" '$1 == n { print $3 }' crc.csv; }
unit=$(awk -F, '$1 == "\"BM_Crc32Words_median\"" { gsub(/"/, "", $5); print $5 }' crc.csv)
for bits in 32 16; do
  if [ $bits = 32 ]; then fast=Crc32Words; else fast=Crc16Bytes; fi
  echo "  CRC-$bits: $(crc "$fast") $unit sliced, $(crc "Crc${bits}ByteTable") $unit byte table"
  check "CRC-$bits times the byte-table routine" "$(ratio "$(crc "Crc${bits}ByteTable")" "$(crc "$fast")")" ">=" 3
done

echo "== Start-up to the first drawn frame (offscreen), 3 rounds of $runs runs"
# The program's runtime folder, as run.sh lays it out.
rm -rf runtime && mkdir runtime
cp -r "$root/data/." runtime/
cp "$root/$build/app/tarvixpro" runtime/
cd runtime
export QT_QPA_PLATFORM=offscreen TARVIX_EXIT_WHEN_IDLE=1
# Rounds of both, one after the other, so a change in the machine's load falls on both alike;
# the ratio is the median of the rounds'.
ratios=()
for round in 1 2 3; do
  hyperfine -N --style basic --warmup 5 --runs "$runs" --export-csv ../startup.csv \
    -n program ./tarvixpro -n bare "$bare" >/dev/null
  p=$(median program ../startup.csv) b=$(median bare ../startup.csv)
  echo "  round $round medians: program $p ms, bare dialog $b ms"
  ratios+=("$(ratio "$p" "$b")")
done
echo "  peak memory: program $(peak ./tarvixpro) MiB, bare dialog $(peak "$bare") MiB"
check "start-up, times the bare dialog (median of the rounds)" \
  "$(printf '%s\n' "${ratios[@]}" | sort -n | sed -n 2p)" "<=" 1.5

echo "== Replace All of a 1-byte pattern found 1,000,000 times in 16 MiB, beside std::replace"
# Repetitions of both interleaved, so a change in the machine's load falls on both alike.
"$root/$build/bench/HexReplaceBench" --benchmark_format=csv --benchmark_repetitions=5 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  2>/dev/null >"$work/replace.csv" || true
# replaced COLUMN BENCHMARK: the column, named as in the CSV's header, of the benchmark's median row.
replaced() {
  awk -F, -v c="$1" -v n="\"BM_$2_median\"" '
    NR == 1 { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); if (h == c) col = i } }
    $1 == n && col { print $col }' "$work/replace.csv"
}
program=$(replaced real_time ReplaceAllMillionHits) std=$(replaced real_time StdReplaceMillionHits)
kept=$(replaced kept_bytes_per_hit ReplaceAllMillionHits)
if [ -z "$program" ] || [ -z "$std" ] || [ -z "$kept" ]; then
  echo "  the benchmark gave no result: MISSED"
  failed=1
else
  echo "  medians: Replace All $program ms, std::replace $std ms;" \
    "peak heap growth $(replaced peak_extra_bytes_per_hit ReplaceAllMillionHits) bytes per hit"
  check "Replace All, times std::replace" "$(ratio "$program" "$std")" "<=" 10
  check "bytes kept per hit (undo record and change marks)" "$kept" "<=" 32
fi

exit $failed
