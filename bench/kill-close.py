#!/usr/bin/env python3
"""A kill campaign over the close of the board window.

Each trial starts the program (bench/session_driver) in a home of its own, plays a move and
closes the window; the process is killed with SIGKILL at a timed moment of the first 20 ms
of that close. The program is then started again, and what it resumes is compared with what
was on the board:

  kept game   the game resumed at the start of the trial (the unfinished game of the last
              close): after the kill it must be resumed again, with its moves before or after
              the close's move;
  fresh game  a game dealt in the trial, nothing kept before: after the kill it is either
              resumed (the close had saved it) or the start is an ordinary one (the kill came
              before its file was complete); its file written but not resumed is a lost game.

Usage: kill-close.py [path to session_driver] [kills]   (default 80 kills, half of each kind)
"""
import glob
import os
import signal
import subprocess
import sys
import time

import driver_home

driver = driver_home.driver(sys.argv)
kills = int(sys.argv[2]) if len(sys.argv) > 2 else 80
home, env = driver_home.fresh_home('orvane-kill-')


def run(*args, stdin=''):
    p = subprocess.run([driver, *args], input=stdin, capture_output=True, text=True, env=env, timeout=60)
    return p.stdout.split('\n')


def check():
    for line in run('check'):
        if line.startswith('status'):
            f = line.split()
            return int(f[1]), f[3], int(f[5]), int(f[7])
    raise RuntimeError('the program did not start')


def unfin_number():
    files = glob.glob(home + '/data/*/*/Unfin.vq0')
    if not files:
        return None
    with open(files[0], 'rb') as f:
        lines = f.read().split(b'\r\n')
    return lines[1].strip().decode() if len(lines) > 1 else None


def kill_during_close(number, delay):
    p = subprocess.Popen([driver, 'close', str(number)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True, env=env, bufsize=1)
    ready = p.stdout.readline().split()
    p.stdin.write('go\n')
    p.stdin.flush()
    assert p.stdout.readline().strip() == 'CLOSING'
    time.sleep(delay)
    p.send_signal(signal.SIGKILL)
    rest = p.stdout.read()
    p.wait()
    return int(ready[2]), 'CLOSED' in rest


lost = 0
kept_trials = fresh_trials = fresh_before_save = closed_before_kill = 0
for i in range(kills):
    # Denser early in the close, where its writes are: the k-th of K delays is 20 ms * (k/K)^2.
    k = i // 2
    delay = 0.020 * (k / max(1, kills // 2 - 1)) ** 2
    if i % 2 == 0:
        # A kept game: the last close saved game 500 with some moves.
        run('end', '1')
        run('close', '500', stdin='go\n')
        before = check()
        assert before[0] == 1 and before[1] == '500', before
        # (the check above ends as "Exit": the kept game stays kept)
        moves, closed = kill_during_close(500, delay)
        after = check()
        kept_trials += 1
        ok = after[0] == 1 and after[1] == '500' and after[2] in (moves - 1, moves)
    else:
        # A fresh game: whatever was kept is ended first, so nothing is kept.
        run('end', '1')
        number = 1000 + i
        moves, closed = kill_during_close(number, delay)
        on_disk = unfin_number()
        after = check()
        fresh_trials += 1
        resumed = after[0] == 1 and after[1] == str(number)
        if not resumed:
            fresh_before_save += 1
        ok = resumed or (after[0] == 0 and on_disk != str(number))
    closed_before_kill += closed
    if not ok:
        lost += 1
        print('lost: trial %d, kill after %.2f ms, restart saw %s' % (i, delay * 1000, after))

print('kills tried: %d (%d during a kept game\'s close, %d during a fresh game\'s close), '
      'spread over 0-20 ms of the close' % (kills, kept_trials, fresh_trials))
print('closes that had finished before the kill: %d' % closed_before_kill)
print('fresh games killed before their file was complete (the close had saved nothing yet): %d'
      % fresh_before_save)
print('games lost: %d of %d kills' % (lost, kills))
sys.exit(1 if lost else 0)
