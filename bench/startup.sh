#!/bin/sh
# Start-up of the program under Xvfb, warm, median of 5 runs:
#   - process start to the painted splash,
#   - a click on the splash to the first painted board with a dealt game,
# then resident memory 3 s after the board and CPU used over 10 s idle.
# The program reports its first paints (and the end of the deal's animation) on stderr when ORVANE_STARTUP_TRACE is set.
# Usage: bench/startup.sh [path/to/orvane]   (needs xvfb and xdotool)
set -eu
BIN=${1:-build/release/bin/orvane}
RUNS=${RUNS:-5}
DISPLAY_NO=:97
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
    echo "needs Xvfb and xdotool: apt-get install -y xvfb xdotool" >&2; exit 1; }

Xvfb $DISPLAY_NO -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null || true' EXIT
export DISPLAY=$DISPLAY_NO
sleep 1

now_ms() { date +%s%3N; }
HOME_DIR=$(mktemp -d)
export HOME=$HOME_DIR XDG_CONFIG_HOME=$HOME_DIR/.config XDG_DATA_HOME=$HOME_DIR/.local/share
export ORVANE_STARTUP_TRACE=1

splash_times=""; board_times=""; dealt_times=""; rss=""; cpu=""
run=0
while [ $run -le "$RUNS" ]; do   # run 0 warms the caches and is not counted
    LOG=$(mktemp)
    T0=$(now_ms)
    "$BIN" 2>"$LOG" &
    PID=$!
    while ! grep -q '^splash ' "$LOG"; do sleep 0.005; done
    TS=$(grep '^splash ' "$LOG" | awk '{print $2}')
    TC=$(now_ms)
    xdotool mousemove 640 512 click 1
    while ! grep -q '^board ' "$LOG"; do sleep 0.005; done
    TB=$(grep '^board ' "$LOG" | awk '{print $2}')
    while ! grep -q '^dealt ' "$LOG"; do sleep 0.005; done
    TD=$(grep '^dealt ' "$LOG" | awk '{print $2}')
    if [ $run -gt 0 ]; then
        splash_times="$splash_times $((TS - T0))"
        board_times="$board_times $((TB - TC))"
        dealt_times="$dealt_times $((TD - TC))"
    fi
    if [ $run -eq "$RUNS" ]; then
        sleep 3
        rss=$(awk '/VmRSS/ {print $2}' /proc/$PID/status)
        t1=$(awk '{print $14 + $15}' /proc/$PID/stat)
        sleep 10
        t2=$(awk '{print $14 + $15}' /proc/$PID/stat)
        hz=$(getconf CLK_TCK)
        cpu=$(echo "$t1 $t2 $hz" | awk '{printf "%.2f", ($2 - $1) / $3 / 10 * 100}')
    fi
    kill $PID 2>/dev/null || true
    wait $PID 2>/dev/null || true
    rm -f "$LOG"
    run=$((run + 1))
done
rm -rf "$HOME_DIR"

median() { echo "$@" | tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "start to painted splash:   $(median $splash_times) ms   (runs:$splash_times)"
echo "click to painted board:    $(median $board_times) ms   (runs:$board_times)"
echo "click to deal fully shown: $(median $dealt_times) ms   (runs:$dealt_times)"
echo "resident memory after 3 s: $((rss / 1024)) MB"
echo "CPU over 10 s idle:        $cpu % of one core"
