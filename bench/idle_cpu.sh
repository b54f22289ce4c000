#!/usr/bin/env bash
# Measures the windowed game of a returning player sitting in the lobby, under Xvfb with no
# sound card: CPU use over ten idle seconds (the whole process, and its main thread alone),
# the main thread's wake-ups per second, and the peak resident memory.
#
#   bench/idle_cpu.sh [BINARY] [GAME OPTIONS...]     e.g. bench/idle_cpu.sh build/lineup --renderer software
#   COUNTDOWN=1 bench/idle_cpu.sh ...                first takes the free gold, so the lobby
#                                                    shows its cool-down countdown meanwhile
# Needs xvfb-run (Debian: xvfb) and python3; clicks go through tools/x11_probe.py.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/lineup}
shift || true
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
# A returning player: the agreement was accepted before, so the game goes straight to the lobby.
printf 'tap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select\ntap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept\nquit\n' |
  "$BIN" --headless --script - --data-dir "$DATA" --quiet >/dev/null

export SDL_AUDIODRIVER=dummy COUNTDOWN=${COUNTDOWN:-0} BIN DATA
# The 450×800 window sits centred on the 800×1000 screen (no window manager), at (175, 100).
xvfb-run -a -s "-screen 0 800x1000x24" bash -c '
  "$BIN" --size 450x800 --data-dir "$DATA" --quiet "$@" &
  PID=$!
  sleep 5  # login, lobby, the health notice and the start-up motions settle
  if [ "$COUNTDOWN" = 1 ]; then
    python3 tools/x11_probe.py click 345 820   # the free-gold button: the host plays its video
    sleep 7                                    # the video counts down five seconds
    python3 tools/x11_probe.py click 400 632   # take the reward; the lobby counts the cool-down
    sleep 1
  fi
  ticks() { awk "{print \$14 + \$15}" "$1"; }
  wakes() { awk "/voluntary_ctxt_switches/ {n += \$2} END {print n}" "$1"; }
  START=$(ticks /proc/$PID/stat) MAIN_START=$(ticks /proc/$PID/task/$PID/stat) WAKES_START=$(wakes /proc/$PID/task/$PID/status)
  sleep 10
  END=$(ticks /proc/$PID/stat) MAIN_END=$(ticks /proc/$PID/task/$PID/stat) WAKES_END=$(wakes /proc/$PID/task/$PID/status)
  HZ=$(getconf CLK_TCK)
  percent() { awk -v a="$1" -v b="$2" -v hz="$HZ" "BEGIN { printf \"%.2f%% of one core\", (b - a) / hz / 10 * 100 }"; }
  echo "idle CPU: $(percent "$START" "$END") (main thread $(percent "$MAIN_START" "$MAIN_END"))"
  echo "main thread wake-ups: $(awk -v a="$WAKES_START" -v b="$WAKES_END" "BEGIN { printf \"%.1f\", (b - a) / 10 }") per second"
  echo "peak memory: $(awk "/VmHWM/ {printf \"%.1f MB\", \$2 / 1024}" /proc/$PID/status)"
  kill $PID
  wait 2>/dev/null || true
' bash "$@"
