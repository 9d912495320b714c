#!/usr/bin/env python3
"""Kill sweeps over the changes that write both the settings store and the game files.

For each change, a first run counts its file-system changes with killpoint_preload.so
(bench/killpoint_preload.c, preloaded and armed by the driver right before the change: files
created, writes, syncs, truncations, renames, links, unlinks, folders made and removed; the
store's commits are writes to its log). Then, for each k, the change is run again in a fresh
home and killed with SIGKILL just before its k-th file-system change; the program is started
again, and where the game is now is counted:

  close-fresh  closing with a new game: afterwards it is resumed, or (killed before it was
               kept) it is nowhere and no file holds it. A file that holds it, not resumed, is
               a lost game.
  close-kept   closing with the game the last close kept: it must be resumed again.
  addpend      the resumed game moved to the pending list: resumed or pending, not both.
  endgame      the resumed game ended ("Close"): resumed, or recorded once with its one
               auto-save; never both, never twice, never in no place (a result lost) and
               never recorded without its auto-save.
  pend         a pending game played on and going back: pending once, never recorded.
  pendwin      a pending game won: pending, or recorded once with its one auto-save; not
               both, and never in no place.

Usage: kill-sweep.py [path to session_driver] [change ...]
       (default: build/bench/bin/session_driver, every change; killpoint_preload.so is taken
       from the driver's folder, where the benchmarks' build puts it)
"""
import glob
import os
import shutil
import signal
import subprocess
import sys

import driver_home

args = [a for a in sys.argv[1:]]
driver = args.pop(0) if args and os.path.sep in args[0] else driver_home.driver([''])
changes = args or ['close-fresh', 'close-kept', 'addpend', 'endgame', 'pend', 'pendwin']

shim = os.path.join(os.path.dirname(os.path.abspath(driver)), 'killpoint_preload.so')
if not os.path.exists(shim):
    sys.exit('%s is missing: build the benchmarks (make bench)' % shim)


def new_home():
    home, env = driver_home.fresh_home('orvane-sweep-')
    # A sanitised driver accepts the preload ahead of its runtime; leaks don't matter here.
    env['ASAN_OPTIONS'] = 'verify_asan_link_order=0:detect_leaks=0'
    return home, env


def run(env, *a, stdin='', preload=None):
    e = dict(env)
    if preload:
        e.update(preload)
    p = subprocess.run([driver, *a], input=stdin, capture_output=True, text=True, env=e,
                       timeout=120)
    return p.stdout.split('\n'), p.returncode


def status(env):
    for line in run(env, 'check')[0]:
        if line.startswith('status'):
            f = line.split()
            return int(f[1]), f[3], int(f[5])
    raise RuntimeError('the program did not start')


def pending(env):
    files = {}
    for line in run(env, 'pending')[0]:
        if line.startswith('file'):
            f = line.split()
            files[f[1]] = int(f[3])
    return files


def score_lines(home, number):
    n = 0
    for f in glob.glob(home + '/data/*/*.sre'):
        with open(f, 'rb') as fh:
            n += sum(1 for l in fh.read().split(b'\r\n') if b',"Freecell",%d,' % number in l)
    return n


def auto_saves(home, number):
    return len(glob.glob(home + '/Documents/*/*/AutoSave Files/Freecell-%d*' % number))


def unfin_holds(home, number):
    for f in glob.glob(home + '/data/*/*/Unfin.vq0'):
        with open(f, 'rb') as fh:
            lines = fh.read().split(b'\r\n')
        if len(lines) > 1 and lines[1].strip() == str(number).encode():
            return True
    return False


def pending_path(home, number):
    files = glob.glob(home + '/data/*/*/Pending List/Freecell-%d.vq0' % number)
    return files[0] if files else None


# Each change: (number, setup, the killed run, the judge of what a restart finds).
def setup_kept(env, number):
    run(env, 'close', str(number), stdin='go\n')


def setup_pending(env, number):
    run(env, 'addpend', str(number))


def judge(change, home, env, number, before):
    st = status(env)
    resumed = st[0] == 1 and st[1] == str(number)
    pend = {k: v for k, v in pending(env).items() if k.startswith('Freecell-%d' % number)}
    lines = score_lines(home, number)
    if change == 'close-fresh':
        if resumed:
            return 'kept', resumed + lines == 1
        return 'nothing kept', not unfin_holds(home, number) and lines == 0
    if change == 'close-kept':
        return 'kept', resumed and st[2] in (before, before + 1) and lines == 0
    if change == 'addpend':
        places = int(resumed) + len(pend) + lines
        return ('resumed' if resumed else 'pending'), places == 1 and lines == 0
    if change in ('endgame', 'pendwin'):
        where = int(resumed) if change == 'endgame' else len(pend)
        places = where + lines
        if places == 0:
            return 'result lost', False
        if where:
            return ('resumed' if change == 'endgame' else 'pending'), \
                places == 1 and (change == 'endgame' or not resumed)
        saved = auto_saves(home, number)
        if saved == 0:
            return 'recorded, no auto-save', False
        if saved > 1:
            return 'recorded, auto-saved twice', False
        return 'recorded', places == 1 and not resumed
    if change == 'pend':
        return 'pending', (not resumed and lines == 0 and len(pend) == 1 and
                           list(pend.values())[0] in (before, before + 1))
    raise ValueError(change)


def trial(change, kill_at):
    """One run of the change, killed before its kill_at-th change (0: not killed)."""
    home, env = new_home()
    number = {'close-fresh': 1000, 'close-kept': 500, 'addpend': 600, 'endgame': 700,
              'pend': 800, 'pendwin': 900}[change]
    run(env, 'check')  # the first start makes the player and the folders
    before = None
    trace = os.path.join(home, 'trace')
    preload = {'LD_PRELOAD': shim, 'KILLPOINT_AT': str(kill_at), 'KILLPOINT_LOG': trace}
    if change == 'close-fresh':
        out, rc = run(env, 'close', str(number), stdin='go\n', preload=preload)
    elif change in ('close-kept', 'addpend', 'endgame'):
        setup_kept(env, number)
        mode = {'close-kept': 'close', 'addpend': 'addpend', 'endgame': 'endgame'}[change]
        out, rc = run(env, mode, str(number), stdin='go\n', preload=preload)
    else:
        setup_pending(env, number)
        before = pending(env)['Freecell-%d.vq0' % number]
        out, rc = run(env, change, pending_path(home, number), preload=preload)
    if before is None:
        ready = [l for l in out if l.startswith('READY')]
        before = int(ready[0].split()[2]) - 1 if ready else 0
    counted = 0
    if os.path.exists(trace):
        with open(trace) as t:
            counted = sum(1 for l in t if l.split(' ', 2)[1] != 'killed-before')
    killed = rc == -signal.SIGKILL
    outcome = judge(change, home, env, number, before)
    shutil.rmtree(home, ignore_errors=True)
    return counted, killed, outcome


failed = 0
for change in changes:
    steps, _, _ = trial(change, 0)
    outcomes = {}
    bad = []
    for k in range(1, steps + 1):
        _, killed, (what, ok) = trial(change, k)
        outcomes[what] = outcomes.get(what, 0) + 1
        if not ok:
            bad.append(k)
    failed += len(bad)
    print('%-11s %2d kill points: %s; wrong: %d%s' % (
        change, steps, ', '.join('%s %d' % kv for kv in sorted(outcomes.items())), len(bad),
        (' (before changes %s)' % bad) if bad else ''))
    sys.stdout.flush()
sys.exit(1 if failed else 0)
