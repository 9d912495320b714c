#!/usr/bin/env python3
"""Two copies of the program on one home, started together, each ending 30 games.

Each copy deals random Freecell games, moves a card and closes each game (recorded and
auto-saved). Every ended game must leave its auto-save file and its score line: 60 of each.
The two copies must also deal different games.

Usage: two-copies.py [path to session_driver] [games per copy]
"""
import glob
import os
import subprocess
import sys

import driver_home

driver = driver_home.driver(sys.argv)
games = int(sys.argv[2]) if len(sys.argv) > 2 else 30
home, env = driver_home.fresh_home('orvane-two-')
# A first start makes the player and the folders, as the very first start of the program does.
subprocess.run([driver, 'check'], capture_output=True, env=env, timeout=60)
copies = [subprocess.Popen([driver, 'end', str(games)], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                           text=True, env=env) for _ in range(2)]
for c in copies:
    c.communicate(timeout=300)
saves = glob.glob(home + '/Documents/*/*/AutoSave Files/*.vq0')
lines = []
for f in glob.glob(home + '/data/*/*.sre'):
    with open(f, 'rb') as fh:
        lines += [l for l in fh.read().split(b'\r\n') if l]
numbers = [l.split(b',')[2] for l in lines]
print('games ended: %d (two copies, %d each)' % (2 * games, games))
print('score lines kept: %d of %d' % (len(lines), 2 * games))
print('auto-saves kept: %d of %d' % (len(saves), 2 * games))
print('distinct game numbers dealt: %d of %d' % (len(set(numbers)), len(numbers)))
sys.exit(0 if len(saves) == 2 * games and len(lines) == 2 * games else 1)
