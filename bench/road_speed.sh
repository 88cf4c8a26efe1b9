#!/usr/bin/env bash
# How much faster than real time the headless road bot (expert) plays a fresh install through
# level 20 and the level-21 teaser, start-up included. For each level: game seconds (the bot's
# own report), wall seconds (from one level-won screen to the next; level 1 from the process
# start, the teaser until the process ends) and their ratio; then the whole road's.
#   bench/road_speed.sh [RUNS]
# BENCH_CPUS names the cores to pin to (default 0,1). Each run starts with an empty cache folder.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
game="${BRINECAST_BIN:-$here/build/release/brinecast}"
runs="${1:-3}"
[ -x "$game" ] || { echo "build the game first: $game" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for run in $(seq 1 "$runs"); do
  rm -rf "$work/data" "$work/cache"  # a fresh install: no save and no cache
  start=$EPOCHREALTIME
  # Every line is stamped as it arrives (the log is unbuffered), without a process a line.
  BRINECAST_CACHE_DIR="$work/cache" taskset -c "${BENCH_CPUS:-0,1}" "$game" --headless --autoplay expert --seed 7 --data-dir "$work/data" 2>&1 |
    while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done > "$work/out.txt" ||
    { echo "run $run failed:"; tail -5 "$work/out.txt"; exit 1; }
  end=$EPOCHREALTIME
  awk -v run="$run" -v start="$start" -v end="$end" '
    $2 == "Scene" && $3 == "loaded:" && $4 == "LevelWin" { won[++wins] = $1 }
    $2 == "level" && $3 == "time_s" { table = 1; next }
    table && $2 ~ /^[0-9]+$/ && NF >= 10 { game[$2] = $3; levels = $2 > levels ? $2 : levels; next }
    table { table = 0 }
    END {
      if (levels == 0) { print "run " run ": the road report is missing"; exit 1 }
      slowest = 1e9; total = 0
      for (l = 1; l <= levels; ++l) {
        from = l == 1 ? start : won[l - 1]
        until = l <= wins ? won[l] : end
        wall = until - from; total += game[l]
        ratio = wall > 0 ? game[l] / wall : 0
        if (ratio < slowest) { slowest = ratio; slowestLevel = l }
        printf "run %s level %2d: %7.1f s of game time in %6.2f s: %4.0fx real time\n", run, l, game[l], wall, ratio
      }
      printf "run %s road: %.1f s of game time in %.2f s: %.0fx real time; slowest level %d at %.0fx\n",
             run, total, end - start, total / (end - start), slowestLevel, slowest
    }' "$work/out.txt"
done
