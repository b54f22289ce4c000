#!/usr/bin/env bash
# Measures the windowed game sitting in the lobby: CPU use over ten idle seconds and the
# peak resident memory. Runs under Xvfb with the software renderer and no sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/lineup}
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
# A returning player: the agreement was accepted before, so the game goes straight to the lobby.
printf 'tap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select\ntap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept\nquit\n' |
  "$BIN" --headless --script - --data-dir "$DATA" --quiet >/dev/null
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 800x1000x24" "$BIN" --software --data-dir "$DATA" --quiet &
sleep 1
PID=$(pgrep -n -f "$BIN --software --data-dir $DATA")
sleep 5  # login, lobby, health notice settle
ticks() { awk '{print $14 + $15}' "/proc/$PID/stat"; }
START=$(ticks)
sleep 10
END=$(ticks)
HZ=$(getconf CLK_TCK)
echo "idle CPU: $(awk -v a="$START" -v b="$END" -v hz="$HZ" 'BEGIN { printf "%.2f%% of one core", (b - a) / hz / 10 * 100 }')"
echo "peak memory: $(awk '/VmHWM/ {printf "%.1f MB", $2 / 1024}' "/proc/$PID/status")"
kill "$PID"
wait 2>/dev/null || true
