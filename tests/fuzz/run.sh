#!/usr/bin/env bash
# Builds the fuzz preset and runs every libFuzzer target (or the ones named) for SECONDS each,
# all at once. The corpus grows in build/fuzz/corpus/<target>, seeded from the game's real files;
# a finding is written to build/fuzz/findings/ and makes this script fail.
#   tests/fuzz/run.sh [SECONDS] [TARGET...]     (default 60 s, all five)
source "$(dirname "$0")/../../deps/ensure.sh"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_level_table fuzz_remote_payload fuzz_settings fuzz_script fuzz_store_recovery)
bc_build fuzz
build="$bc_root/build/fuzz"
seeds_of() {
  case "$1" in
    fuzz_level_table) echo "$bc_root/src/content/levels.json" ;;
    fuzz_remote_payload) echo "$bc_root/tests/fuzz/seeds/remote-payload.json" ;;
    fuzz_settings) echo "$bc_root/src/content/settings.json" ;;
    fuzz_script) echo "$bc_root"/tests/campaigns/*.script ;;
    fuzz_store_recovery) echo "$bc_root/tests/fuzz/seeds/progress.db" ;;
  esac
}
mkdir -p "$build/findings"
# tmpfs when there is one: the store target writes a file for every input.
fuzz_tmp=/dev/shm
[ -d "$fuzz_tmp" ] || fuzz_tmp="${TMPDIR:-/tmp}"
pids=()
for t in "${targets[@]}"; do
  [ -x "$build/$t" ] || bc_fail "no fuzz target $t"
  mkdir -p "$build/corpus/$t" "$build/seeds/$t"
  for f in $(seeds_of "$t"); do cp "$f" "$build/seeds/$t/"; done
  bc_step "fuzz: $t for $seconds s"
  TMPDIR="$fuzz_tmp" "$build/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t-" "$build/corpus/$t" "$build/seeds/$t" >"$build/$t.log" 2>&1 &
  pids+=($!)
done
failed=()
for i in "${!pids[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    printf '  %-20s %s\n' "$t" "$(grep -E '^#[0-9]+[[:space:]]+DONE' "$build/$t.log" | tr -s '[:space:]' ' ')"
  else
    failed+=("$t")
    tail -40 "$build/$t.log" >&2
  fi
done
[ ${#failed[@]} -eq 0 ] || bc_fail "fuzzing found faults in: ${failed[*]} (inputs in $build/findings/, logs in $build/*.log)"
bc_step "fuzz: ${#targets[@]} targets ran $seconds s each without a finding"
