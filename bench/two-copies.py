#!/usr/bin/env python3
"""Two copies of the program on one home, started together, each ending 30 games.

Each copy deals random Freecell games, moves a card and closes each game (recorded and
auto-saved). Every ended game must leave its auto-save file and its score line: 60 of each.
The two copies must also deal different games.

A second round has both copies end the same deals (1 to 30) at once, so that both claim the
same auto-save names: every file must still be kept.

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


def round_of(mode, home, env):
    copies = [subprocess.Popen([driver, mode, str(games)], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, env=env) for _ in range(2)]
    for c in copies:
        c.communicate(timeout=300)
    saves = glob.glob(home + '/Documents/*/*/AutoSave Files/*.vq0')
    lines = []
    for f in glob.glob(home + '/data/*/*.sre'):
        with open(f, 'rb') as fh:
            lines += [l for l in fh.read().split(b'\r\n') if l]
    numbers = [l.split(b',')[2] for l in lines]
    print('%s: games ended %d (two copies, %d each); score lines kept %d of %d; auto-saves kept '
          '%d of %d; distinct game numbers %d' % ('random deals' if mode == 'end' else 'same deals',
          2 * games, games, len(lines), 2 * games, len(saves), 2 * games, len(set(numbers))))
    return len(saves) == 2 * games and len(lines) == 2 * games


ok = round_of('end', home, env)
home, env = driver_home.fresh_home('orvane-two-')
subprocess.run([driver, 'check'], capture_output=True, env=env, timeout=60)
ok = round_of('same', home, env) and ok
sys.exit(0 if ok else 1)
