#!/usr/bin/env bash
# Measures the program against the tools a user would otherwise reach for, on this machine,
# each side doing the same work:
#   - loading a 16 MiB image from Intel HEX and a 64 KiB image (all that S1 records address)
#     from S-records, beside objcopy and srec_cat, every tool writing the image it makes to a
#     file; the images are compared byte for byte (time and peak memory);
#   - the peak memory of the SAM (Intel HEX) and ABOV (S-record) chips loading a 46 MB file;
#   - the chip CRC-32 and CRC-16 beside the plain byte-table routines;
#   - the hex view's search on random and on blank (0xFF) data beside memmem, and its fill, Add
#     and search through the view window (progress dialog included) beside the engines, with the
#     copy a fill or Add keeps for a cancel beside a memcpy into fresh memory;
#   - the search dialog's results: a range of 2,000 and of 8,000 chosen with a shift-click,
#     Select All + Add bookmark(s) of 25,000 and of 100,000, and Ctrl+A + Remove of 10,000 and of
#     40,000 bookmarks in the bookmarks manager, the larger of each beside the smaller;
#   - Replace All of a million hits beside std::replace on memory already touched, what touching
#     fresh memory adds to it beside a memcpy of as many bytes into fresh memory, and the bytes it
#     keeps and takes at most per hit;
#   - start-up to the first drawn frame of the main window (offscreen, instructions counted by
#     callgrind), beside a bare Qt dialog with one Chinese label and one button.
# Prints each row with its goal and exits non-zero when a goal is missed. A manual tool:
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
cmake --build "$build" --target tarvix_loadimage tarvix_loadchip tarvix_baredialog tarvixpro CrcBench \
  HexSearchBench HexViewJobBench HexTemplateBench HexReplaceBench HexSearchResultsBench >/dev/null

work=$(realpath "$build")/compare
mkdir -p "$work"
loader=$(realpath "$build/bench/tools/tarvix_loadimage")
chiploader=$(realpath "$build/bench/tools/tarvix_loadchip")
bare=$(realpath "$build/bench/tools/tarvix_baredialog")
area=16777216
srecArea=65536 # S1 records carry 16-bit addresses
abovArea=8192  # the ABOV program window, 0xE000 to 0xFFFF

# One random image and its texts, made once. srec_cat ends S-records without a termination
# record; the program's S-record reader ends at S9, so one is added. The ABOV file repeats the
# records of its window until it is about as large as the HEX file (46 MB).
if [ ! -f "$work/abov.s19" ]; then
  head -c "$area" /dev/urandom >"$work/image.bin"
  head -c "$srecArea" "$work/image.bin" >"$work/image64k.bin"
  srec_cat "$work/image.bin" -binary -o "$work/image.hex" -intel -Output_Block_Size=16
  srec_cat "$work/image64k.bin" -binary -o "$work/image.tmp" -motorola -address-length=2 -Output_Block_Size=16
  echo "S9030000FC" >>"$work/image.tmp"
  mv "$work/image.tmp" "$work/image.s19"
  srec_cat "$work/image.bin" -binary -crop 0 "$abovArea" -offset 0xE000 -o - -motorola -address-length=2 \
    -Output_Block_Size=16 | grep '^S1' >"$work/abov.pass"
  passes=$(($(stat -c %s "$work/image.hex") / $(stat -c %s "$work/abov.pass") + 1))
  for ((i = 0; i < passes; i++)); do cat "$work/abov.pass"; done >"$work/abov.tmp"
  echo "S9030000FC" >>"$work/abov.tmp"
  mv "$work/abov.tmp" "$work/abov.s19"
fi

failed=0
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# check TEXT VALUE OP GOAL: prints the line and remembers a missed goal.
check() {
  local verdict=ok
  if ! awk -v v="$2" -v g="$4" -v op="$3" 'BEGIN { exit !((op == ">=") ? v >= g : (op == "<") ? v < g : v <= g) }'; then
    verdict=MISSED
    failed=1
  fi
  printf '  %-58s %8s  (goal %s %s)  %s\n' "$1" "$2" "$3" "$4" "$verdict"
}
# instructions COMMAND...: the instructions a run executes (callgrind): the same on a busy machine.
instructions() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 | awk '/Collected/ { print $4 }'; }
# median NAME CSV: the median time in ms of the command named NAME in hyperfine's CSV.
median() { awk -F, -v n="$1" '$1 == n { printf "%.1f", $4 * 1000 }' "$2"; }
# cpu NAME CSV: the mean user and system time in ms of the command named NAME.
cpu() { awk -F, -v n="$1" '$1 == n { printf "%.2f", ($5 + $6) * 1000 }' "$2"; }
# peak COMMAND...: the largest resident set of a run, in MiB.
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1 | awk '{ printf "%.1f", $1 / 1024 }'; }
mib() { awk -v b="$1" -v extra="$2" 'BEGIN { printf "%.2f", b / 1048576 + extra }'; }

cd "$work"
echo "== Correctness: every output whole, byte for byte"
same() {
  if cmp -s "$@"; then echo "  $what: the same"; else echo "  $what: DIFFERENT"; failed=1; fi
}
"$loader" hex image.hex "$area" program.bin
objcopy -I ihex -O binary image.hex objcopy.bin
what="Intel HEX, 16 MiB, program and objcopy" same program.bin objcopy.bin
what="Intel HEX, 16 MiB, program and image" same program.bin image.bin
"$loader" hexsums image.hex "$area" program.bin
what="Intel HEX, 16 MiB, program checking sums and objcopy" same program.bin objcopy.bin
"$loader" srec image.s19 "$srecArea" program.bin
objcopy -I srec -O binary image.s19 objcopy.bin
what="S-records, 64 KiB, program and objcopy" same program.bin objcopy.bin
what="S-records, 64 KiB, program and image" same program.bin image64k.bin
"$chiploader" sam image.hex "$area" program.bin
what="SAM chip, Intel HEX, 16 MiB, and image" same program.bin image.bin
"$chiploader" abov abov.s19 "$abovArea" program.bin
what="ABOV chip, S-records, 8 KiB window, and image" same -n "$abovArea" program.bin image.bin

for kind in hex srec; do
  if [ "$kind" = hex ]; then
    file=image.hex format=ihex srec=-intel size=$area
  else
    file=image.s19 format=srec srec=-motorola size=$srecArea
  fi
  echo "== Loading $file ($(stat -c %s "$file" | awk '{ printf "%.2f", $1 / 1e6 }') MB) into a $((size / 1024)) KiB area, each writing its image, $runs runs"
  # The HEX row adds the program's reader that checks record sums, the S-record row a process
  # that does nothing.
  if [ "$kind" = hex ]; then more=(-n sums "$loader hexsums $file $size program.bin"); else more=(-n true /bin/true); fi
  hyperfine -N --style basic --warmup 3 --runs "$runs" --export-csv "$kind.csv" \
    -n program "$loader $kind $file $size program.bin" "${more[@]}" \
    -n objcopy "objcopy -I $format -O binary $file out.bin" \
    -n srec_cat "srec_cat $file $srec -o out.bin -binary" >/dev/null
  p=$(median program "$kind.csv") o=$(median objcopy "$kind.csv") s=$(median srec_cat "$kind.csv") t=$(median true "$kind.csv")
  if [ "$kind" = hex ]; then
    c=$(median sums "$kind.csv")
    echo "  medians: program $p ms (checking record sums $c ms), objcopy $o ms, srec_cat $s ms"
    echo "  objcopy checks every record's sum; the program's image reader does not, its firmware reader does:"
    check "times faster than objcopy, reader without sums" "$(ratio "$o" "$p")" ">=" 2
    check "times faster than objcopy, reader checking sums" "$(ratio "$o" "$c")" ">=" 2
    check "times faster than srec_cat" "$(ratio "$s" "$p")" ">=" 5
  else
    # 64 KiB of S1 records: a run takes a few milliseconds, much of it starting the process, and
    # the times swing with the machine's load; the ratios take the instructions each tool runs
    # (start-up included), which do not.
    echo "  medians: program $p ms, objcopy $o ms, srec_cat $s ms (an empty process: $t ms)"
    pc=$(cpu program "$kind.csv") oc=$(cpu objcopy "$kind.csv") sc=$(cpu srec_cat "$kind.csv")
    echo "  processor time: program $pc ms, objcopy $oc ms, srec_cat $sc ms (an empty process: $(cpu true "$kind.csv") ms)"
    pi=$(instructions "$loader" "$kind" "$file" "$size" program.bin)
    oi=$(instructions objcopy -I "$format" -O binary "$file" out.bin)
    si=$(instructions srec_cat "$file" "$srec" -o out.bin -binary)
    echo "  instructions: program $(ratio "$pi" 1e6) M, objcopy $(ratio "$oi" 1e6) M, srec_cat $(ratio "$si" 1e6) M"
    check "times fewer instructions than objcopy" "$(ratio "$oi" "$pi")" ">=" 2
    check "times fewer instructions than srec_cat" "$(ratio "$si" "$pi")" ">=" 5
  fi
  mem=$(peak "$loader" "$kind" "$file" "$size" program.bin)
  echo "  peak memory: program $mem MiB, objcopy $(peak objcopy -I "$format" -O binary "$file" out.bin) MiB"
  check "peak memory of the load, MiB (area + 8 MiB)" "$mem" "<=" "$(mib "$size" 8)"
done

echo "== Peak memory of the chips' loads of a 46 MB file (the file is read a buffer at a time)"
mem=$(peak "$chiploader" sam image.hex "$area")
check "SAM, Intel HEX $(stat -c %s image.hex | awk '{ printf "%.0f", $1 / 1e6 }') MB, MiB (program 16 MiB + 8 MiB)" "$mem" "<=" "$(mib "$area" 8)"
mem=$(peak "$chiploader" abov abov.s19 "$abovArea")
check "ABOV, S-records $(stat -c %s abov.s19 | awk '{ printf "%.0f", $1 / 1e6 }') MB, MiB (program 8 KiB + 8 MiB)" "$mem" "<=" "$(mib "$abovArea" 8)"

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

echo "== Hex view over 256 MiB: the engines beside the C library, and the same jobs through the view"
# A counter of a Google Benchmark row in CSV (named columns).
counter() { awk -F, -v n="\"$2\"" -v c="$3" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == c || $i == "\"" c "\"") col = i }
  $1 == n { printf "%.2f", $col }' "$1"; }
"$(realpath "$root/$build/bench/HexSearchBench")" --benchmark_format=csv 2>/dev/null >search.csv
for data in 0 1; do
  for length in 1 4 16; do
    [ "$data" = 1 ] && [ "$length" = 1 ] && continue
    if [ "$data" = 0 ]; then what="random data"; else what="blank data (FF), pattern FF.."; fi
    check "search, $length-byte pattern, $what, times memmem" "$(counter search.csv "BM_Search/$length/$data" "x memmem")" ">=" 0.2
  done
done
"$(realpath "$root/$build/bench/HexViewJobBench")" --benchmark_format=csv 2>/dev/null >view.csv
ms() { counter view.csv "$1" real_time; }
echo "  engine: fill $(ms BM_EngineFill) ms, Add $(ms BM_EngineAdd) ms, search $(ms BM_EngineSearch) ms;" \
  "memset $(ms BM_Memset) ms, memcpy $(ms BM_Memcpy) ms, memmem $(ms BM_Memmem) ms"
check "fill, engine, times memset" "$(counter view.csv BM_EngineFill "x baseline")" ">=" 0.5
check "Add, engine, times memcpy" "$(counter view.csv BM_EngineAdd "x baseline")" ">=" 0.5
check "search, engine, times memmem" "$(counter view.csv BM_EngineSearch "x baseline")" ">=" 0.2
floor=$(awk -F, '$1 == "\"BM_ViewFill/real_time\"" { match($0, /floor [0-9]+ ms/); print substr($0, RSTART + 6, RLENGTH - 9) }' view.csv)
echo "  through the view: the progress dialog ends at its first ${floor} ms tick after the job (a coarse"
echo "  timer's), so a job through the view takes about that floor at least:"
viewRatio() { counter view.csv "$1/real_time" "x baseline"; }
echo "  view: fill $(ms BM_ViewFill/real_time) ms ($(viewRatio BM_ViewFill) x memset)," \
  "Add $(ms BM_ViewAdd/real_time) ms ($(viewRatio BM_ViewAdd) x memcpy)," \
  "search $(ms BM_ViewSearch/real_time) ms ($(viewRatio BM_ViewSearch) x memmem), floor $floor ms"
# A fill or Add of 256 MiB, beyond the undo limit, first keeps a copy of what it overwrites so
# that a cancel leaves the data as it was. That copy has a goal of its own beside a memcpy of the
# same size into fresh memory (the two take turns), and the view rows allow the copy its goal.
keep=$(ms BM_KeepForCancel/manual_time)
fresh=$(counter view.csv BM_KeepForCancel/manual_time "fresh memcpy ms")
echo "  keeping a copy of the 256 MiB for a cancel: $keep ms; memcpy into fresh memory beside it: $fresh ms"
check "copy kept for a cancel, times memcpy into fresh memory" "$(ratio "$keep" "$fresh")" "<=" 3
for row in Fill Add Search; do
  if [ "$row" = Search ]; then
    extra=0 what="floor + 50 ms"
  else
    extra=$(awk -v m="$fresh" 'BEGIN { print 3 * m }') what="floor + 3 x fresh memcpy + 50 ms"
  fi
  check "$row through the view, ms beyond the engine's ($what)" \
    "$(counter view.csv "BM_View$row/real_time" "beyond engine ms")" "<=" \
    "$(awk -v f="$floor" -v k="$extra" 'BEGIN { print f + k + 50 }')"
done

echo "== Start-up to the first drawn frame (offscreen), instructions counted by callgrind"
# The program's runtime folder, as run.sh lays it out.
rm -rf runtime && mkdir runtime
cp -r "$root/data/." runtime/
cp "$root/$build/app/tarvixpro" runtime/
cd runtime
export QT_QPA_PLATFORM=offscreen TARVIX_EXIT_WHEN_IDLE=1
# Instructions do not change with the machine's load, as times do; the times are printed too.
p=$(instructions ./tarvixpro) b=$(instructions "$bare")
echo "  instructions: program $(ratio "$p" 1e6) M, bare dialog $(ratio "$b" 1e6) M"
hyperfine -N --style basic --warmup 5 --runs "$runs" --export-csv ../startup.csv \
  -n program ./tarvixpro -n bare "$bare" >/dev/null
echo "  medians: program $(median program ../startup.csv) ms, bare dialog $(median bare ../startup.csv) ms"
echo "  peak memory: program $(peak ./tarvixpro) MiB, bare dialog $(peak "$bare") MiB"
check "start-up, times the bare dialog's instructions" "$(ratio "$p" "$b")" "<=" 2.0
cd ..

# Structure templates at scale: applying must grow as N log N (the time per application at
# 100,000 within twice that at 10,000 stands in for it), and a paint over 100,000 applications
# must cost about a paint over one showing the same fields.
echo "== Structure templates: applying N, and painting over 1 or 100,000 applications"
templates="$work/templates.csv"
"$root/$build/bench/HexTemplateBench" --benchmark_format=csv --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null >"$templates"
# The median real time (column 3) of a benchmark, and its unit (column 5).
templ() { awk -F, -v n="\"BM_$1_median\"" '$1 == n { printf "%.2f", $3 }' "$templates"; }
templ_unit() { awk -F, -v n="\"BM_$1_median\"" '$1 == n { gsub(/"/, "", $5); print $5 }' "$templates"; }
echo "  applying: $(templ ApplyTemplates/1000) $(templ_unit ApplyTemplates/1000) for 1,000," \
  "$(templ ApplyTemplates/10000) for 10,000, $(templ ApplyTemplates/100000) for 100,000"
check "applying: per item, 100,000 / 10,000 (N log N stand-in)" \
  "$(ratio "$(templ ApplyTemplates/100000)" "$(awk -v t="$(templ ApplyTemplates/10000)" 'BEGIN { print t * 10 }')")" "<=" 2
echo "  paint: $(templ PaintWithApplications/1) $(templ_unit PaintWithApplications/1) over 1 application," \
  "$(templ PaintWithApplications/100000) over 100,000"
check "paint over 100,000 applications, times over one" \
  "$(ratio "$(templ PaintWithApplications/100000)" "$(templ PaintWithApplications/1)")" "<=" 2

# Many search results through the search dialog: no work for each row may grow with the rows,
# so 4 times the rows must take less than 6 times as long.
echo "== Search results: a range chosen with a shift-click, Select All + Add bookmark(s), and their removal"
"$root/$build/bench/HexSearchResultsBench" --benchmark_format=csv --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null >"$work/results.csv" || true
# result NAME: the median real time (column 3, ms) of a benchmark.
result() { awk -F, -v n="\"BM_$1_median\"" '$1 == n { printf "%.2f", $3 }' "$work/results.csv"; }
for pair in "RangeSelect 2000 8000 range chosen" "AddBookmarks 25000 100000 bookmarks added" \
  "RemoveBookmarks 10000 40000 bookmarks removed"; do
  read -r name small large what <<<"$pair"
  s=$(result "$name/$small") l=$(result "$name/$large")
  if [ -z "$s" ] || [ -z "$l" ]; then
    echo "  $what: the benchmark gave no result: MISSED"
    failed=1
    continue
  fi
  echo "  $what: $s ms for $small rows, $l ms for $large rows"
  check "$what: time for $large rows / for $small" "$(ratio "$l" "$s")" "<" 6
done

echo "== Replace All of a 1-byte pattern found 1,000,000 times in 16 MiB, beside std::replace"
# Repetitions of all rows interleaved, so a change in the machine's load falls on each alike. The
# heap is kept warm, so Replace All and std::replace both work on memory already touched; what
# touching fresh memory costs Replace All is a row of its own.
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
kept=$(replaced kept_bytes_per_hit ReplaceAllMillionHits) peak=$(replaced peak_extra_bytes_per_hit ReplaceAllMillionHits)
cold=$(replaced real_time ReplaceAllFirstTouch/manual_time)
touch=$(replaced first_touch_ms ReplaceAllFirstTouch/manual_time)
fresh=$(replaced fresh_memcpy_ms ReplaceAllFirstTouch/manual_time)
if [ -z "$program" ] || [ -z "$std" ] || [ -z "$kept" ] || [ -z "$peak" ] || [ -z "$touch" ] || [ -z "$fresh" ]; then
  echo "  the benchmark gave no result: MISSED"
  failed=1
else
  echo "  medians, memory already touched: Replace All $program ms, std::replace $std ms"
  check "Replace All, times std::replace" "$(ratio "$program" "$std")" "<=" 10
  echo "  on fresh memory: Replace All $cold ms, $touch ms more than on memory touched;" \
    "memcpy of its peak heap growth into fresh memory $fresh ms"
  check "first touch of Replace All's heap, times that memcpy" "$(ratio "$touch" "$fresh")" "<=" 2
  check "bytes kept per hit (undo record and change marks)" "$kept" "<=" 32
  check "peak heap growth per hit, bytes (2 x kept)" "$peak" "<=" "$(awk -v k="$kept" 'BEGIN { print 2 * k }')"
fi

exit $failed
