#!/usr/bin/env bash
# Start-up side by side: the time from launch until the window is mapped (the last map, as
# SDL remaps its window while it sets up GL) and the peak resident memory, as medians of N
# runs, for LineUp's default start, --renderer software and --renderer accelerated, and for
# a peer program when one is given; then each start's ratios to the peer's.
#
#   tools/compare_start.sh [-n RUNS] [-b BINARY] [-- PEER COMMAND...]
#   PEER_CMD='some-program --its-options' tools/compare_start.sh
#
# Runs under one Xvfb (started here when DISPLAY is unset; Debian package xvfb) with no
# sound card, the programs taking turns run by run so that both see the same machine.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=5
BIN=build/lineup
while [ $# -gt 0 ]; do
  case "$1" in
    -n) RUNS=$2; shift 2 ;;
    -b) BIN=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: $0 [-n RUNS] [-b BINARY] [-- PEER COMMAND...]" >&2; exit 2 ;;
  esac
done
PEER=${*:-${PEER_CMD:-}}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x1024x24" "$0" -n "$RUNS" -b "$BIN" -- $PEER
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

DATA=$(mktemp -d)
OUT=$(mktemp -d)
trap 'rm -rf "$DATA" "$OUT"' EXIT
# A returning player, so every start opens the same screens.
printf 'tap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select\ntap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept\nquit\n' |
  "$BIN" --headless --script - --data-dir "$DATA" --quiet >/dev/null

NAMES=(default software accelerated)
declare -A COMMANDS=(
  [default]="$BIN --data-dir $DATA --quiet"
  [software]="$BIN --renderer software --data-dir $DATA --quiet"
  [accelerated]="$BIN --renderer accelerated --data-dir $DATA --quiet"
)
if [ -n "$PEER" ]; then
  NAMES+=(peer)
  COMMANDS[peer]=$PEER
fi

for run in $(seq "$RUNS"); do
  for name in "${NAMES[@]}"; do
    # shellcheck disable=SC2086  # the commands are word lists on purpose
    python3 tools/x11_probe.py start -- ${COMMANDS[$name]} >>"$OUT/$name" || echo "run $run of $name failed" >&2
  done
done

median() {  # median of the values of KEY= in FILE
  sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1" | sort -n | awk '{v[NR] = $1} END {if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'
}
printf '%-12s %14s %14s' start "window (ms)" "peak (MB)"
[ -n "$PEER" ] && printf ' %12s %12s' "time/peer" "memory/peer"
printf '\n'
if [ -n "$PEER" ]; then
  PEER_MS=$(median "$OUT/peer" map_ms)
  PEER_KB=$(median "$OUT/peer" peak_kb)
fi
for name in "${NAMES[@]}"; do
  [ -s "$OUT/$name" ] || continue
  MS=$(median "$OUT/$name" map_ms)
  KB=$(median "$OUT/$name" peak_kb)
  printf '%-12s %14.1f %14.1f' "$name" "$MS" "$(awk -v k="$KB" 'BEGIN {print k / 1024}')"
  [ -n "$PEER" ] && awk -v a="$MS" -v b="$PEER_MS" -v c="$KB" -v d="$PEER_KB" 'BEGIN {printf " %11.2fx %11.2fx", a / b, c / d}'
  printf '\n'
done
echo "(medians of $RUNS runs)"
