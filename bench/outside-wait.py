#!/usr/bin/env python3
"""The statistics dialogs' waits as the player has them, timed from outside the program.

An X server of its own (Xvfb) runs the board in a copy of a statistics benchmark started with
"--serve" (the board as the program starts it, over a home written by "--sample-home").
xwait (bench/xwait.c, built here when missing) presses the dialog's key or clicks its menu item
through XTEST and watches the screen's DAMAGE events: the figure is the time from the press to
the dialog's last paint. Meanwhile another process keeps one core busy, as a player's machine
often is.

Timed: Game Statistics (each of its other pages, from the click on its tab, and the choice of
the next period on its Date-wise page, from the Down key in its period box) and Log
Statistics over 100,000 results of five players, with dates in the stored form and in an older
file's form (first openings in a fresh process each, then the later openings of one process),
and Session Statistics after 32,767 games ended in one run, and its Session Details page.
The load (uptime's one-minute figure) is given with each run.

usage: python3 bench/outside-wait.py [BUILD_DIR]     (default build/bench)
  RUNS (3) first openings per dialog, LATER (12) later openings, FORMS ("0 1") date forms.
Ends with 0 and a note when there is no Xvfb or no X development files (nothing timed).
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/bench"))
RUNS = int(os.environ.get("RUNS", "3"))
LATER = int(os.environ.get("LATER", "12"))
FORMS = [int(f) for f in os.environ.get("FORMS", "0 1").split()]
DISPLAY = os.environ.get("OUTSIDE_DISPLAY", ":96")
FORM_NAMES = {0: "stored dates", 1: "older dates"}
# The dialogs over the sample of 100,000 results, and the pages of Game Statistics, each timed
# from the click on its tab in the open dialog (its charts are drawn when it is first shown).
GAME_AND_LOG = (("bench_gamestat", "GameStat", "Game Statistics, 100,000 results"),
                ("bench_gamestat", "GameStat/1", "  its Game-wise page"),
                ("bench_gamestat", "GameStat/2", "  its Date-wise page"),
                ("bench_gamestat", "GameStat/3", "  its Player-wise page"),
                ("bench_gamestat", "GameStat/2/imcDate", "  its next period, by key"),
                ("bench_logstat", "LogStat", "Log Statistics, 100,000 results"))


def skip(why):
    print("outside-wait: not timed, " + why)
    sys.exit(0)


def xwait_binary():
    out = os.path.join(BUILD, "xwait")
    src = os.path.join(ROOT, "bench", "xwait.c")
    if os.path.exists(out) and os.path.getmtime(out) >= os.path.getmtime(src):
        return out
    cc = shutil.which("cc") or shutil.which("gcc")
    if not cc:
        skip("no C compiler for xwait")
    r = subprocess.run([cc, "-O2", "-o", out, src, "-lX11", "-lXdamage", "-lXfixes", "-lXtst"],
                       capture_output=True, text=True)
    if r.returncode != 0:
        skip("xwait needs libx11-dev libxdamage-dev libxfixes-dev libxtst-dev")
    return out


def load():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


class Copy:
    """A benchmark copy serving its board on the test display, spoken to a line at a time."""

    def __init__(self, bench, key, home, extra=()):
        env = dict(os.environ, DISPLAY=DISPLAY, QT_QPA_PLATFORM="xcb", HOME=home,
                   XDG_CONFIG_HOME=home + "/config", XDG_DATA_HOME=home + "/data",
                   XDG_RUNTIME_DIR=home + "/run")
        os.makedirs(home + "/run", mode=0o700, exist_ok=True)
        self.proc = subprocess.Popen([os.path.join(BUILD, "bin", bench), "--serve", key, *extra],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env,
                                     text=True, bufsize=1)
        self.window = self.read().split()[1]  # "ready WINDOW"

    def read(self):
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the copy ended")
        return line.strip()

    def ask(self, what):
        self.proc.stdin.write(what + "\n")
        self.proc.stdin.flush()
        return self.read()

    def end(self):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.flush()
        except OSError:
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def one_opening(xwait, copy):
    """The key or click timed to the dialog's last paint: (ms, the program's processor ms, the
    ms its threads were ready to run but waited for a processor)."""
    how = copy.ask("before").split()
    target = ["--target", "new", "--min-size", "200x150"]
    if how[0] == "choose":
        # The next entry of a choice box of the open dialog, by key: its own paints are watched.
        press = ["--focus", how[2], "--key", how[1]]
        target = ["--target", how[2]]
    elif how[0] == "key":
        press = ["--focus", how[2], "--key", how[1]]
    elif how[0] == "page":
        # A tab of the open dialog: its own paints are watched.
        press = ["--click", "%s,%s" % (how[1], how[2])]
        target = ["--target", how[3]]
    else:
        press = ["--click", "%s,%s" % (how[1], how[2])]
    r = subprocess.run([xwait, *press, *target, "--pid", str(copy.proc.pid)],
                       capture_output=True, text=True, env=dict(os.environ, DISPLAY=DISPLAY))
    fields = dict(f.split("=", 1) for f in r.stdout.split() if "=" in f)
    copy.ask("close")
    if r.returncode != 0 or "last" not in fields:
        raise RuntimeError("xwait: " + (r.stdout + r.stderr).strip())
    return (float(fields["last"]), float(fields.get("cpu0", "nan")),
            float(fields.get("rq0", "nan")))


def sample_home(bench, form):
    home = tempfile.mkdtemp(prefix="orvane-wait-")
    os.makedirs(home + "/run", mode=0o700)
    subprocess.run([os.path.join(BUILD, "bin", bench), "--sample-home", home, str(form), "5"],
                   check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen",
                                        XDG_RUNTIME_DIR=home + "/run"))
    return home


def line(name, kind, figures):
    """One line of figures: the waits, the program's processor time (threads that ended before
    the last paint are not counted), the time it waited for a processor, and the load."""
    def row(i, form="%.0f"):
        return ", ".join(form % f[i] for f in figures)
    med = statistics.median(f[0] for f in figures)
    print("%-48s %-5s median %4.0f ms | ms: %s | cpu: %s | waited for a cpu: %s | load: %s"
          % (name, kind, med, row(0), row(1), row(2), row(3, "%.1f")), flush=True)


def time_dialog(xwait, bench, key, name, home, extra=()):
    first = []
    for _ in range(RUNS):
        copy = Copy(bench, key, home, extra)
        try:
            at = load()
            first.append(one_opening(xwait, copy) + (at,))
        finally:
            copy.end()
    line(name, "first", first)
    copy = Copy(bench, key, home, extra)
    later = []
    try:
        one_opening(xwait, copy)
        for _ in range(LATER):
            at = load()
            later.append(one_opening(xwait, copy) + (at,))
    finally:
        copy.end()
    line(name, "later", later)
    return first, later


def main():
    if not shutil.which("Xvfb"):
        skip("needs Xvfb (apt-get install -y xvfb)")
    for bench in ("bench_gamestat", "bench_logstat", "bench_sesstat"):
        if not os.access(os.path.join(BUILD, "bin", bench), os.X_OK):
            skip(bench + " is not built in " + BUILD)
    xwait = xwait_binary()
    server = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "1600x1000x24", "-nolisten",
                               "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    busy = subprocess.Popen(["sh", "-c", "while :; do :; done"])
    homes = []
    try:
        time.sleep(1)
        print("outside-wait: from the key or click to the dialog's last paint, one core kept busy",
              flush=True)
        for form in FORMS:
            home = sample_home("bench_gamestat", form)
            homes.append(home)
            for bench, key, name in GAME_AND_LOG:
                time_dialog(xwait, bench, key, "%s, %s" % (name, FORM_NAMES.get(form, str(form))),
                            home)
        home = tempfile.mkdtemp(prefix="orvane-wait-")
        homes.append(home)
        for key, name in (("SessionStat", "Session Statistics, 32,767 games"),
                          ("SessionStat/1", "  its Session Details page")):
            time_dialog(xwait, "bench_sesstat", key, name, home, ("--session-games", "32767"))
    finally:
        busy.send_signal(signal.SIGKILL)
        busy.wait()
        server.terminate()
        server.wait()
        for home in homes:
            shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
