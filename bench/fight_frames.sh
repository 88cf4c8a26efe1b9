#!/usr/bin/env bash
# The level-3 fight as a player's slow machine draws it: two cores (taskset), Mesa's software
# rasteriser on two threads, a 1280x720 window under Xvfb, autoreel from the bite to the
# landing. Prints the frame-time figures of each run (frames from the bite to the landing) and
# how soon the first frame was shown, then the median of each figure over the runs.
#   bench/fight_frames.sh [RUNS] [extra brinecast options...]
# FULL_RESOLUTION=1 pins the 3D picture to the window's resolution (no dynamic resolution).
# BENCH_CPUS names the cores to pin to (default 0,1).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
game="${BRINECAST_BIN:-$here/build/release/brinecast}"
runs="${1:-3}"
shift || true
[ -x "$game" ] || { echo "build the game first: $game" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/fight.txt" <<'SCRIPT'
waitfor You are in Gameplay 10
wait 0.5
click throwButton
autoreel on
waitfor set active particle Sysytem 120
wait 0.5
quit
SCRIPT
for run in $(seq 1 "$runs"); do
  rm -rf "$work/data"
  mkdir -p "$work/data"
  if [ "${FULL_RESOLUTION:-0}" = 1 ]; then echo '{"dynamicResolution": false}' > "$work/data/settings.json"; fi
  BRINECAST_RENDER_TIMING=frames \
  BRINECAST_TIMING_FROM="Start Scene Change" \
  BRINECAST_TIMING_UNTIL="set active particle Sysytem" \
  LP_NUM_THREADS=2 \
    taskset -c "${BENCH_CPUS:-0,1}" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --level 3 --seed 7 --size 1280x720 --data-dir "$work/data" --script "$work/fight.txt" "$@" \
    > "$work/out.txt" 2>&1 || { echo "run $run failed:"; tail -5 "$work/out.txt"; exit 1; }
  echo "run $run: $(grep -h 'First frame shown' "$work/out.txt" | head -1)"
  echo "run $run: $(grep -h 'Frame times over' "$work/out.txt" | tail -1)"
  grep -h 'First frame shown' "$work/out.txt" | head -1 >> "$work/all.txt"
  grep -h 'Frame times over' "$work/out.txt" | tail -1 >> "$work/all.txt"
done
# Each figure's median over the runs (the middle run's, or the mean of the middle two).
awk '
  function median(list, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && list[j] < list[j - 1]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
    return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
  }
  /First frame shown/ { first[++nf] = $4 }
  /Frame times over/ {
    n++
    for (i = 1; i <= NF; i++) {
      if ($i == "p50" && !cpu) p50[n] = $(i + 1) + 0
      if ($i == "p95") p95[n] = $(i + 1) + 0
      if ($i == "p99" && !cpu) p99[n] = $(i + 1) + 0
      if ($i == "worst") worst[n] = $(i + 1) + 0
      if ($i == "CPU") cpu = 1
      if (cpu && $i == "p50") cpu50[n] = $(i + 1) + 0
    }
    cpu = 0
  }
  END {
    if (n == 0) exit
    printf "median of %d runs: p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, worst %.2f ms; CPU of all threads p50 %.2f ms; first frame %.0f ms\n",
      n, median(p50, n), median(p95, n), median(p99, n), median(worst, n), median(cpu50, n), median(first, nf)
  }' "$work/all.txt"
