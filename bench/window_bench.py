#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The windows' benchmark, run by hand (never by the test suite).

Measures, under a private Xvfb without a window manager, for the built program and, in the same run,
for bench/bare_window (a bare Qt Widgets program that shows one window of the splash window's size with the
same built-in pictures):
  - the time from starting the program to its first window being mapped and drawn (the splash window;
    the bare window),
  - the time from the hand-over click on the splash picture to the main window being mapped and drawn,
  - the CPU used while both sit idle for a while (the drill with its timers running), and the wakeups,
  - the peak memory (VmHWM), and how much of the memory is the program's own (RssAnon).
With --answers N it measures, instead, what an answer costs: the time from a click on a choice picture
to the window showing its outcome, for the classic drill and for learning mode keeping progress (--learn,
in a data folder of its own), N answers each in the same run, by turns.
Otherwise it measures all of it once at 1x and once at Qt's scale factor 2 (QT_SCALE_FACTOR=2, on a screen of
twice the size, where the program shows its pictures drawn at twice their size), the bare window at
the same scale each time.

With --start-only it measures the starts alone, to the first window mapped and drawn.

Both programs run on a D-Bus session bus of the benchmark's own (the program tests', tools/sessionbus.sh), as on a desktop, where Qt's accessibility
bridge finds one (without one, it has dbus-launch start one, when dbus-x11 is there); it offers no
services, so nothing else starts with them.

With --against OTHER_BUILD it measures, instead, the letter drill's start of this build against another
build's (say, one from before a change), started by turns in one run: start to the splash window drawn,
and the hand-over click to the main window drawn. With --words too, the word drill's start of this build
(--words=oku: the words' font loaded then) beside them.

Usage: /usr/bin/python3 bench/window_bench.py BUILD_DIR [--runs N] [--idle SECONDS] [--scales 1,2] [--start-only]
       /usr/bin/python3 bench/window_bench.py BUILD_DIR --against OTHER_BUILD_DIR [--runs N] [--words]
       /usr/bin/python3 bench/window_bench.py BUILD_DIR --answers 60
"""

import argparse
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X
from Xlib import display as xdisplay
from Xlib.ext import xtest

SCREEN_AT_1X = (1280, 1024)
SPLASH_AT_1X = (938, 713)
MAIN_AT_1X = (726, 727)
# The scale of the run under way: the screen and the windows in device pixels.
SCALE = 1
SCREEN, SPLASH, MAIN = SCREEN_AT_1X, SPLASH_AT_1X, MAIN_AT_1X


def set_scale(scale):
    global SCALE, SCREEN, SPLASH, MAIN
    SCALE = scale
    SCREEN, SPLASH, MAIN = [(w * scale, h * scale) for (w, h) in (SCREEN_AT_1X, SPLASH_AT_1X, MAIN_AT_1X)]


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp", "-wr"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        sys.exit("Xvfb gave no display number")
    return server, ":" + number


class Screen:
    """Watches the root window for windows being mapped and reads back what the screen shows."""

    def __init__(self, name):
        self.display = xdisplay.Display(name)
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.display.sync()

    def sample(self, centre):
        x, y = centre
        return self.root.get_image(x - 32, y - 32, 64, 64, X.ZPixmap, 0xFFFFFFFF).data

    def wait_mapped(self, size, timeout=30.0):
        """Monotonic time at which a top-level window of this size is mapped."""
        deadline = time.monotonic() + timeout
        while True:
            while self.display.pending_events():
                event = self.display.next_event()
                if event.type == X.MapNotify:
                    geometry = event.window.get_geometry()
                    if (geometry.width, geometry.height) == size:
                        return time.monotonic()
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                sys.exit("no %dx%d window was mapped" % size)
            select.select([self.display.fileno()], [], [], min(remaining, 0.05))

    def main_window(self):
        """The top-level window of the main window's size, and its top-left corner on the screen."""
        for child in self.root.query_tree().children:
            geometry = child.get_geometry()
            attributes = child.get_attributes()
            if (geometry.width, geometry.height) == MAIN and attributes.map_state == X.IsViewable:
                return child, (geometry.x, geometry.y)
        sys.exit("no main window")

    def samples(self, origin, areas):
        """What the screen shows in these areas of the window (x, y, w, h from its top-left corner)."""
        return [self.root.get_image(origin[0] + x, origin[1] + y, w, h, X.ZPixmap, 0xFFFFFFFF).data
                for (x, y, w, h) in areas]

    def wait_drawn(self, centre, before, timeout=30.0):
        """Monotonic time at which the middle of the screen no longer shows what it showed before."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.sample(centre) != before:
                return time.monotonic()
            time.sleep(0.001)
        sys.exit("the window was never drawn")

    def click(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()


def centre():
    return SCREEN[0] // 2, SCREEN[1] // 2


def start_session_bus(folder):
    """Starts the program tests' session bus (tools/sessionbus.sh) in folder; returns its pid and address."""
    tools = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools")
    started = subprocess.run(
        ["bash", "-c", 'source "$0/sessionbus.sh" && sessionbus_start "$1" && echo "$SESSIONBUS_PID $DBUS_SESSION_BUS_ADDRESS"',
         tools, folder], stdout=subprocess.PIPE, text=True, check=True)
    pid, address = started.stdout.split()
    return int(pid), address


def start(program, display, folder, arguments=(), environment=None):
    environment = dict(environment or os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    environment.pop("QT_SCALE_FACTOR", None)
    if SCALE != 1:
        environment["QT_SCALE_FACTOR"] = str(SCALE)
    return subprocess.Popen([program, *arguments], cwd=folder, env=environment,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(process):
    process.send_signal(signal.SIGTERM)
    process.wait(timeout=10)


def start_drill(screen, display, app_dir, arguments=(), environment=None, hand_over=True):
    """Starts the program and hands over; returns the process and the three times in milliseconds."""
    before = screen.sample(centre())
    started = time.monotonic()
    process = start(os.path.join(app_dir, "elifba"), display, app_dir, arguments, environment)
    mapped = screen.wait_mapped(SPLASH)
    drawn = screen.wait_drawn(centre(), before)
    if not hand_over:
        return process, (mapped - started) * 1e3, (drawn - started) * 1e3, 0.0
    time.sleep(0.5)
    before = screen.sample(centre())
    clicked = time.monotonic()
    screen.click(SCREEN[0] // 2, SCREEN[1] // 2 - 200 * SCALE)  # on the splash picture, above the credits
    screen.wait_mapped(MAIN)
    main_drawn = screen.wait_drawn(centre(), before)
    return process, (mapped - started) * 1e3, (drawn - started) * 1e3, (main_drawn - clicked) * 1e3


def start_bare(screen, display, bare):
    before = screen.sample(centre())
    started = time.monotonic()
    process = start(bare, display, os.path.dirname(bare))
    mapped = screen.wait_mapped(SPLASH)
    drawn = screen.wait_drawn(centre(), before)
    return process, (mapped - started) * 1e3, (drawn - started) * 1e3


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime + stime


def status(pid, key):
    with open("/proc/%d/status" % pid) as lines:
        for line in lines:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def wakeups(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/status" % (pid, task)) as lines:
            for line in lines:
                if line.startswith("voluntary_ctxt_switches:") or line.startswith("nonvoluntary_ctxt_switches:"):
                    total += int(line.split()[1])
    return total


def summary(values):
    return "%7.1f  (%.1f to %.1f)" % (statistics.median(values), min(values), max(values))


def measure(arguments, app_dir, bare):
    server, display = start_xvfb()
    try:
        screen = Screen(display)
        splash_mapped, splash_drawn, main_drawn, bare_mapped, bare_drawn = [], [], [], [], []
        for _ in range(arguments.runs):  # the two programs by turns, so that both see the same machine
            process, mapped, drawn, handed = start_drill(screen, display, app_dir, hand_over=not arguments.start_only)
            stop(process)
            splash_mapped.append(mapped)
            splash_drawn.append(drawn)
            main_drawn.append(handed)
            process, mapped, drawn = start_bare(screen, display, bare)
            stop(process)
            bare_mapped.append(mapped)
            bare_drawn.append(drawn)
        if arguments.start_only:
            print("At scale %g, %d starts of each by turns: ms, median (lowest to highest)" % (SCALE, arguments.runs))
            print("  start to splash window mapped        %s" % summary(splash_mapped))
            print("  bare: start to window mapped         %s" % summary(bare_mapped))
            print("  start to splash window drawn         %s" % summary(splash_drawn))
            print("  bare: start to window drawn          %s" % summary(bare_drawn))
            print("  ratio, first window mapped           %.2f" % (statistics.median(splash_mapped) / statistics.median(bare_mapped)))
            print("  ratio, first window drawn            %.2f" % (statistics.median(splash_drawn) / statistics.median(bare_drawn)))
            return

        drill, _, _, _ = start_drill(screen, display, app_dir)
        yardstick, _, _ = start_bare(screen, display, bare)
        time.sleep(3)  # past the first turn's sound and the start-up work
        cpu = {p.pid: cpu_seconds(p.pid) for p in (drill, yardstick)}
        woken = {p.pid: wakeups(p.pid) for p in (drill, yardstick)}
        time.sleep(arguments.idle)
        idle = {p.pid: 100 * (cpu_seconds(p.pid) - cpu[p.pid]) / arguments.idle for p in (drill, yardstick)}
        rate = {p.pid: (wakeups(p.pid) - woken[p.pid]) / arguments.idle for p in (drill, yardstick)}
        peak = {p.pid: status(p.pid, "VmHWM") / 1024 for p in (drill, yardstick)}
        heap = {p.pid: status(p.pid, "RssAnon") / 1024 for p in (drill, yardstick)}
        stop(drill)
        stop(yardstick)
    finally:
        server.terminate()
        server.wait()

    def ratio(a, b):
        return "%.2f" % (a / b) if b > 0 else "n/a"

    print("At scale %g: screen %d x %d, both programs with QT_SCALE_FACTOR=%g" % (SCALE, SCREEN[0], SCREEN[1], SCALE))
    print("Times in milliseconds: median of %d runs (lowest to highest)" % arguments.runs)
    print("  start to splash window mapped        %s" % summary(splash_mapped))
    print("  start to splash window drawn         %s" % summary(splash_drawn))
    print("  hand-over click to main window drawn %s" % summary(main_drawn))
    print("  bare: start to window mapped         %s" % summary(bare_mapped))
    print("  bare: start to window drawn          %s" % summary(bare_drawn))
    print("Idle for %.0f s (the drill after the hand-over, its timers running)" % arguments.idle)
    print("  CPU, %% of one core        drill %6.2f   bare %6.2f" % (idle[drill.pid], idle[yardstick.pid]))
    print("  wakeups per second        drill %6.1f   bare %6.1f" % (rate[drill.pid], rate[yardstick.pid]))
    print("  peak memory (VmHWM), MiB  drill %6.1f   bare %6.1f" % (peak[drill.pid], peak[yardstick.pid]))
    print("  of it now anonymous, MiB  drill %6.1f   bare %6.1f   (the rest is mapped libraries)"
          % (heap[drill.pid], heap[yardstick.pid]))
    print("Ratios, drill to bare")
    print("  start to first window drawn          %s" % ratio(statistics.median(splash_drawn), statistics.median(bare_drawn)))
    print("  hand-over to main window drawn, against the bare start  %s"
          % ratio(statistics.median(main_drawn), statistics.median(bare_drawn)))
    print("  idle CPU                             %s" % ratio(idle[drill.pid], idle[yardstick.pid]))
    print("  peak memory                          %s" % ratio(peak[drill.pid], peak[yardstick.pid]))
    print()


# Where an answer shows in the main window at 1x: the centre name, the feedback picture, and each choice
# picture's top edge (where learning mode's mark is drawn) and middle.
CHOICES_AT_1X = [(96, 216, 129, 121), (280, 104, 153, 113), (488, 216, 153, 121), (280, 392, 153, 121)]
OUTCOME_AREAS = [(296, 304, 129, 57), (312, 584, 121, 89)] + \
    [(x, y, w, 5) for (x, y, w, h) in CHOICES_AT_1X] + \
    [(x + w // 2 - 16, y + h // 2 - 16, 32, 32) for (x, y, w, h) in CHOICES_AT_1X]


def answer_times(screen, display, app_dir, arguments, environment, count):
    """Answers count times, each choice picture in turn, and gives each time from click to outcome in ms,
    with whether a new turn came at once (the choice pictures changed; not so for learning mode's mark of a
    wrong answer). A turn that looks as the one before (the same row and slot again) is left out."""
    process, _, _, _ = start_drill(screen, display, app_dir, arguments, environment)
    time.sleep(2)  # past the first turn's sound and the start-up work
    _, origin = screen.main_window()
    times = []
    for answer in range(count):
        x, y, w, h = CHOICES_AT_1X[answer % 4]
        before = screen.samples(origin, OUTCOME_AREAS)
        clicked = time.monotonic()
        screen.click(origin[0] + x + w // 2, origin[1] + y + h // 2)
        deadline = clicked + 2
        while time.monotonic() < deadline:
            if screen.samples(origin, OUTCOME_AREAS) != before:
                shown = (time.monotonic() - clicked) * 1e3
                time.sleep(0.5)  # within a mark, which lasts a second
                middles = slice(len(OUTCOME_AREAS) - 4, None)
                times.append((shown, screen.samples(origin, OUTCOME_AREAS)[middles] != before[middles]))
                break
        time.sleep(1.0)  # past learning mode's mark of a wrong answer, the same pause for both
    stop(process)
    return times


def measure_answers(arguments, app_dir):
    set_scale(1)
    server, display = start_xvfb()
    data = tempfile.mkdtemp(prefix="elifba-bench-")
    environment = dict(os.environ, XDG_DATA_HOME=os.path.join(data, "data"), XDG_CONFIG_HOME=os.path.join(data, "config"))
    try:
        screen = Screen(display)
        classic, learning = [], []
        for _ in range(2):  # by turns, so that both see the same machine
            classic += answer_times(screen, display, app_dir, [], environment, arguments.answers // 2)
            learning += answer_times(screen, display, app_dir, ["--learn"], environment, arguments.answers // 2)
    finally:
        server.terminate()
        server.wait()
        subprocess.run(["rm", "-rf", data], check=False)
    every = {"classic drill": [t for t, _ in classic], "learning mode, progress kept": [t for t, _ in learning],
             "learning mode, a new turn at once": [t for t, new in learning if new]}
    print("An answer, click to the window showing its outcome, ms: median (lowest to highest), answers timed")
    for name, times in every.items():
        print("  %-35s %s  %d" % (name, summary(times), len(times)))
    for name in list(every)[1:]:
        print("  ratio of the medians, %s to classic  %.2f"
              % (name, statistics.median(every[name]) / statistics.median(every["classic drill"])))


def measure_against(arguments, app_dir, other_dir):
    set_scale(1)
    server, display = start_xvfb()
    data = tempfile.mkdtemp(prefix="elifba-bench-")
    environment = dict(os.environ, XDG_DATA_HOME=os.path.join(data, "data"), XDG_CONFIG_HOME=os.path.join(data, "config"))
    starts = {"this build": (app_dir, []), "the other build": (other_dir, [])}
    if arguments.words:
        starts["this build, --words=oku"] = (app_dir, ["--words=oku"])
    times = {name: ([], []) for name in starts}
    try:
        screen = Screen(display)
        for _ in range(arguments.runs):  # by turns, so that all see the same machine
            for name, (folder, options) in starts.items():
                process, _, drawn, handed = start_drill(screen, display, folder, options, environment)
                stop(process)
                times[name][0].append(drawn)
                times[name][1].append(handed)
    finally:
        server.terminate()
        server.wait()
        subprocess.run(["rm", "-rf", data], check=False)
    print("%d starts of each by turns: ms, median (lowest to highest)" % arguments.runs)
    for name, (drawn, handed) in times.items():
        print("  %-26s start to splash drawn %s   hand-over to main window drawn %s"
              % (name, summary(drawn), summary(handed)))
    this, other = times["this build"], times["the other build"]
    print("  ratio of the medians, this build to the other: splash drawn %.3f, main window drawn %.3f"
          % (statistics.median(this[0]) / statistics.median(other[0]),
             statistics.median(this[1]) / statistics.median(other[1])))


def main():
    with tempfile.TemporaryDirectory() as bus_folder:
        daemon, os.environ["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(bus_folder)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)  # found through the bus, never from outside
        try:
            measure_as_asked()
        finally:
            os.kill(daemon, signal.SIGTERM)


def measure_as_asked():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the build folder (holds app/elifba and bench/bare_window)")
    parser.add_argument("--runs", type=int, default=5, help="starts of each program to time")
    parser.add_argument("--idle", type=float, default=60, help="seconds of idle time to measure CPU over")
    parser.add_argument("--scales", default="1,2", help="Qt scale factors to measure at, comma-separated")
    parser.add_argument("--answers", type=int, default=0, help="time this many answers of each drill instead")
    parser.add_argument("--start-only", action="store_true", help="time the starts alone")
    parser.add_argument("--against", help="time the letter drill's start against this other build folder's")
    parser.add_argument("--words", action="store_true", help="with --against: time the word drill's start too")
    arguments = parser.parse_args()
    app_dir = os.path.abspath(os.path.join(arguments.build, "app"))
    bare = os.path.abspath(os.path.join(arguments.build, "bench", "bare_window"))
    for program in (os.path.join(app_dir, "elifba"), bare):
        if not os.access(program, os.X_OK):
            sys.exit("not built: " + program)
    if arguments.against:
        other_dir = os.path.abspath(os.path.join(arguments.against, "app"))
        if not os.access(os.path.join(other_dir, "elifba"), os.X_OK):
            sys.exit("not built: " + os.path.join(other_dir, "elifba"))
        measure_against(arguments, app_dir, other_dir)
        return
    if arguments.answers:
        measure_answers(arguments, os.path.abspath(os.path.join(arguments.build, "app")))
        return
    for scale in arguments.scales.split(","):
        set_scale(int(scale))
        measure(arguments, app_dir, bare)


if __name__ == "__main__":
    main()
