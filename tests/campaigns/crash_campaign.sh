#!/usr/bin/env bash
# The crash campaign on demand: TRIALS random kills of the level 1 and 2 roads (release build),
# then a kill after every committed write of those roads (the sanitizer build, whose store has
# the fault-injection switch; the release build starts the game on each store left behind).
#   tests/campaigns/crash_campaign.sh [TRIALS] [JOBS]    (default 200 trials, 6 at a time)
#   tests/campaigns/crash_campaign.sh --ci               (12 trials, every cut of level 1's road)
source "$(dirname "$0")/../../deps/ensure.sh"
trials=200 jobs=6 cut_levels=2
if [ "${1:-}" = "--ci" ]; then
  trials=12 cut_levels=1
else
  trials="${1:-200}" jobs="${2:-6}"
fi
bc_build release --target brinecast crash_campaign
bc_build asan --target brinecast crash_campaign
release="$bc_root/build/release" asan="$bc_root/build/asan"
status=0
bc_step "crash campaign: $trials random kills"
"$release/crash_campaign" --binary "$release/brinecast" --trials "$trials" --jobs "$jobs" || status=1
bc_step "crash campaign: a kill after every write of the roads of levels 1 to $cut_levels"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$asan/crash_campaign" --binary "$asan/brinecast" --start-binary "$release/brinecast" \
  --levels "$cut_levels" --every-cut --jobs "$jobs" || status=1
[ $status -eq 0 ] || bc_fail "crash campaign: inconsistent progress after a kill (see above)"
bc_step "crash campaign: every kill left consistent progress"
