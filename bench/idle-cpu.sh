#!/bin/sh
# CPU the program uses while nobody touches it, under Xvfb, measured from the kernel's run time
# of all its threads (nanoseconds, /proc/PID/task/*/schedstat):
#   - over 20 s with an empty board (the start dialog cancelled),
#   - over 20 s with a game dealt and its clock running.
# Usage: bench/idle-cpu.sh [path/to/orvane]   (needs xvfb and xdotool)
#   DISPLAY_NO (default :97) chooses the X display; SECONDS_IDLE (default 20) the span.
set -eu
BIN=${1:-build/release/bin/orvane}
DISPLAY_NO=${DISPLAY_NO:-:97}
SPAN=${SECONDS_IDLE:-20}
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
    echo "needs Xvfb and xdotool: apt-get install -y xvfb xdotool" >&2; exit 1; }

Xvfb $DISPLAY_NO -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
HOME_DIR=$(mktemp -d)
PID=
cleanup() {
    [ -n "$PID" ] && kill "$PID" 2>/dev/null || true
    kill $XPID 2>/dev/null || true
    rm -rf "$HOME_DIR"
}
trap cleanup EXIT
export DISPLAY=$DISPLAY_NO
sleep 1
export HOME=$HOME_DIR XDG_CONFIG_HOME=$HOME_DIR/.config XDG_DATA_HOME=$HOME_DIR/.local/share
export ORVANE_STARTUP_TRACE=1

LOG=$HOME_DIR/log
"$BIN" 2>"$LOG" &
PID=$!
while ! grep -q '^splash ' "$LOG"; do sleep 0.05; done
xdotool mousemove 800 500 click 1
sleep 3
xdotool key Escape          # the start dialog: cancelled, the board stays empty
sleep 2
xdotool mousemove 1599 999  # away from every control

run_ns() { cat /proc/$PID/task/*/schedstat | awk '{s += $1} END {printf "%d", s}'; }
measure() {
    a=$(run_ns); sleep "$SPAN"; b=$(run_ns)
    echo "$a $b $SPAN" | awk '{printf "%.3f", ($2 - $1) / ($3 * 1e9) * 100}'
}
empty=$(measure)
# A new game from the board's own key (a click on the board gives it the keyboard).
xdotool mousemove 700 400 click 1
sleep 0.5
xdotool key F2
sleep 10                    # the deal's animation (about 4 s under Xvfb) is over well before
xdotool mousemove 1599 999
game=$(measure)
echo "idle CPU, empty board:             $empty % of one core over $SPAN s"
echo "idle CPU, game with clock running: $game % of one core over $SPAN s"
