#!/usr/bin/env python3
"""A kill sweep over renaming the current player.

"Player1" holds three results; it is renamed "Bob" through the players dialog (Edit, the new
name, OK), once onto a name with no score file and once onto a name whose score file stayed
behind with two results of its own. The rename runs with killpoint_preload.so
(bench/killpoint_preload.c, armed by the driver around the OK), which counts every change the
process makes to the file system (each file created, each write to a file, among them the
settings store's commits, each sync, truncation, rename, link, unlink, folder made or removed).
A first run counts the steps of the rename; then, for each step in turn, the rename starts again
from the same home and the process is killed with SIGKILL just before that step. The program is
started again and what it finds is checked:

  old state   Player1 listed and current with its 3 results, Bob not listed;
  new state   Bob listed and current with all results (3, or 3 + 2 when joined), no file of
              Player1 left;

and in both, no result counted twice. Anything else is a lost kill.

Usage: kill-rename.py [folder of players_driver and killpoint_preload.so]
       (default build/bench/bin)
"""
import os
import shutil
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
bin_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'build', 'bench', 'bin')
driver = os.path.join(bin_dir, 'players_driver')
preload = os.path.abspath(os.path.join(bin_dir, 'killpoint_preload.so'))
work = tempfile.mkdtemp(prefix='orvane-kill-rename-')


def env_for(home, **extra):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + '/cfg', XDG_DATA_HOME=home + '/data',
               XDG_RUNTIME_DIR=home + '/run', QT_QPA_PLATFORM='offscreen')
    env.update(extra)
    return env


def run(home, *args, **extra):
    return subprocess.run([driver, *args], capture_output=True, text=True, env=env_for(home, **extra),
                          timeout=120)


def check(home):
    out = run(home, 'check').stdout.split('\n')
    current = None
    players, files, messages = {}, {}, []
    for line in out:
        f = line.split(' ')
        if f[0] == 'current':
            current = ' '.join(f[1:])
        elif f[0] == 'player':
            players[' '.join(f[1:-1])] = int(f[-1])
        elif f[0] == 'file':
            files[' '.join(f[1:-1])] = int(f[-1])
        elif f[0] == 'message':
            messages.append(line)
    return current, players, files, messages


def verdict(state, leftover):
    current, players, files, _ = state
    total = 3 + leftover
    if sum(files.values()) != total:
        return 'results counted %d times, not %d' % (sum(files.values()), total)
    if current == 'Player1' and players == {'Player1': 3} and files.get('Player1') == 3:
        return 'old'
    if current == 'Bob' and players == {'Bob': total} and 'Player1' not in files:
        return 'new'
    return 'lost: current %s, listed %s, files %s' % (current, players, files)


def make_template(leftover):
    home = os.path.join(work, 'template-%d' % leftover)
    os.makedirs(home + '/run', mode=0o700)
    p = run(home, 'setup', '3', str(leftover))
    assert 'SETUP' in p.stdout, p.stdout + p.stderr
    state = check(home)
    assert state[1] == {'Player1': 3} and state[2].get('Player1') == 3, state
    return home


def trial(template, kill_at):
    home = os.path.join(work, 'trial')
    shutil.rmtree(home, ignore_errors=True)
    shutil.copytree(template, home, symlinks=True)
    p = run(home, 'rename', 'Player1', 'Bob', LD_PRELOAD=preload, KILLPOINT_AT=str(kill_at))
    killed = p.returncode == -9
    steps = None
    for line in p.stdout.split('\n'):
        if line.startswith('STEPS'):
            steps = int(line.split()[1])
    return killed, steps, check(home)


failures = 0
for leftover, label in ((0, 'onto a name with no score file'), (2, 'onto a name whose score file stayed')):
    template = make_template(leftover)
    killed, steps, state = trial(template, 0)
    assert not killed and steps is not None and steps > 0, (killed, steps)
    whole = verdict(state, leftover)
    kills = {'old': 0, 'new': 0}
    lost = []
    for k in range(1, steps + 1):
        killed, _, state = trial(template, k)
        v = verdict(state, leftover)
        if not killed:
            v = 'not killed at step %d' % k if v not in kills else v
        if v in kills:
            kills[v] += 1
        else:
            lost.append('kill before step %d: %s' % (k, v))
    print('rename %s: %d steps (uninterrupted: %s state); %d kills: %d left the old state, '
          '%d the new one, %d lost' % (label, steps, whole, steps, kills['old'], kills['new'], len(lost)))
    for line in lost:
        print('  ' + line)
    failures += len(lost) + (whole != 'new')

shutil.rmtree(work, ignore_errors=True)
sys.exit(1 if failures else 0)
