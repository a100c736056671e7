#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The windows' benchmark of the Windows build under Wine, run by hand (never by the test suite).

As bench/window_bench.py does for the Linux build, under a private Xvfb and in the same run for both:
the time from starting elifba.exe to its splash window being drawn, and from the hand-over click to the
main window being drawn, against bare_window.exe (a bare Qt Widgets program of the same Windows build,
run from the same laid-out folder with the same libraries). A window is drawn when the middle of the
screen changes. Unlike the Linux benchmark this one runs IceWM: without a window manager Wine takes two
seconds more to hide the splash window, which no Windows desktop shows. A Wine server is kept running
over all runs, as on a Windows desktop the system is already up, and one start of each program is made
first and not counted.

Usage: /usr/bin/python3 bench/wine_window_bench.py WINDOWS_BUILD_DIR [--runs N]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_bench  # noqa: E402  (the same screen watcher and figures as the Linux benchmark)
from window_bench import SCREEN, centre  # noqa: E402


def start(program, display, folder):
    environment = dict(os.environ, DISPLAY=display)
    return subprocess.Popen(["wine", program], cwd=folder, env=environment,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(process):
    subprocess.run(["wineserver", "--kill"], check=False)  # ends every Windows program of the prefix
    process.wait(timeout=20)
    subprocess.run(["wineserver", "--persistent"], check=False)


def start_drill(screen, display, folder):
    before = screen.sample(centre())
    started = time.monotonic()
    process = start("elifba.exe", display, folder)
    drawn = screen.wait_drawn(centre(), before, timeout=60)
    time.sleep(0.5)
    before = screen.sample(centre())
    clicked = time.monotonic()
    screen.click(SCREEN[0] // 2, SCREEN[1] // 2 - 200)  # on the splash picture, above the credits
    main_drawn = screen.wait_drawn(centre(), before, timeout=60)
    return process, (drawn - started) * 1e3, (main_drawn - clicked) * 1e3


def start_bare(screen, display, folder):
    before = screen.sample(centre())
    started = time.monotonic()
    process = start("bare_window.exe", display, folder)
    drawn = screen.wait_drawn(centre(), before, timeout=60)
    return process, (drawn - started) * 1e3


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the Windows build folder (holds dist/Elifba and bare_window.exe)")
    parser.add_argument("--runs", type=int, default=5, help="starts of each program to time")
    arguments = parser.parse_args()
    folder_made = os.path.join(arguments.build, "dist", "Elifba")
    bare = os.path.join(arguments.build, "bare_window.exe")
    for program in (os.path.join(folder_made, "elifba.exe"), bare):
        if not os.path.isfile(program):
            sys.exit("not built: " + program + " (tools/windows/build.sh)")

    work = tempfile.mkdtemp(prefix="elifba-wine-bench.")
    folder = os.path.join(work, "Elifba")
    shutil.copytree(folder_made, folder)
    shutil.copy(bare, folder)
    os.environ.update(WINEPREFIX=os.path.join(work, "prefix"), WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    server, display = window_bench.start_xvfb()
    manager = None
    try:
        os.environ["DISPLAY"] = display
        manager = subprocess.Popen(["icewm"], env=dict(os.environ, HOME=work),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(2)
        subprocess.run(["wineboot", "--init"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "--wait"], check=False)
        subprocess.run(["wineserver", "--persistent"], check=False)
        screen = window_bench.Screen(display)
        stop(start_drill(screen, display, folder)[0])  # the first starts fill Wine's caches: not counted
        stop(start_bare(screen, display, folder)[0])
        splash_drawn, main_drawn, bare_drawn = [], [], []
        for _ in range(arguments.runs):  # the two programs by turns, so that both see the same machine
            process, drawn, handed = start_drill(screen, display, folder)
            stop(process)
            splash_drawn.append(drawn)
            main_drawn.append(handed)
            process, drawn = start_bare(screen, display, folder)
            stop(process)
            bare_drawn.append(drawn)
    finally:
        subprocess.run(["wineserver", "--kill"], check=False)
        if manager:
            manager.terminate()
            manager.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)

    summary = window_bench.summary
    print("Under Wine. Times in milliseconds: median of %d runs (lowest to highest)" % arguments.runs)
    print("  start to splash window drawn         %s" % summary(splash_drawn))
    print("  hand-over click to main window drawn %s" % summary(main_drawn))
    print("  bare: start to window drawn          %s" % summary(bare_drawn))
    print("Ratios, drill to bare")
    print("  start to first window drawn          %.2f" % (statistics.median(splash_drawn) / statistics.median(bare_drawn)))
    print("  hand-over to main window drawn, against the bare start  %.2f"
          % (statistics.median(main_drawn) / statistics.median(bare_drawn)))


if __name__ == "__main__":
    main()
