#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Elifba developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a chart of 30 days costs, run by hand (never by the test suite).

Starts bench/chart_cost_charts (a QChartView with a stacked bar series) and bench/chart_cost_painted
(a widget that paints its own bars) by turns, and measures for each the time from starting the process
to its chart being painted, and its peak memory (the child's maxrss). Under a private Xvfb (xcb, the
default) or Qt's offscreen platform.

Usage: /usr/bin/python3 bench/chart_bench.py BUILD_DIR [--runs N] [--platform xcb|offscreen]
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
MODES = ("charts", "painted")


def run_once(program, environment):
    started = time.monotonic()
    process = subprocess.Popen([program], env=environment, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               text=True)
    line = process.stdout.readline()
    shown = time.monotonic()
    if line.strip() != "shown":
        sys.exit("%s did not show its chart" % program)
    process.stdout.close()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = status
    return (shown - started) * 1e3, usage.ru_maxrss / 1024


def summary(values, unit):
    return "%7.1f %s  (%.1f to %.1f)" % (statistics.median(values), unit, min(values), max(values))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the build folder (holds bench/chart_cost_*)")
    parser.add_argument("--runs", type=int, default=10, help="starts of each program")
    parser.add_argument("--platform", default="xcb", choices=("xcb", "offscreen"))
    arguments = parser.parse_args()
    programs = {mode: os.path.abspath(os.path.join(arguments.build, "bench", "chart_cost_" + mode)) for mode in MODES}
    for program in programs.values():
        if not os.access(program, os.X_OK):
            sys.exit("not built: " + program)
    environment = dict(os.environ, QT_QPA_PLATFORM=arguments.platform)
    environment.pop("QT_SCALE_FACTOR", None)
    server = None
    if arguments.platform == "xcb":
        from window_bench import start_xvfb
        server, environment["DISPLAY"] = start_xvfb()
    try:
        times = {mode: [] for mode in MODES}
        peaks = {mode: [] for mode in MODES}
        run_once(programs["painted"], environment)  # a first start that warms the disk cache for both
        run_once(programs["charts"], environment)
        for _ in range(arguments.runs):  # by turns, so that both see the same machine
            for mode in MODES:
                shown, peak = run_once(programs[mode], environment)
                times[mode].append(shown)
                peaks[mode].append(peak)
    finally:
        if server:
            server.terminate()
            server.wait()
    print("Platform %s, median of %d runs (lowest to highest)" % (arguments.platform, arguments.runs))
    for mode in MODES:
        print("  %-8s start to chart painted %s   peak memory %s" % (mode, summary(times[mode], "ms"),
                                                                       summary(peaks[mode], "MiB")))
    print("  Qt Charts costs %+.1f ms and %+.1f MiB more" % (
        statistics.median(times["charts"]) - statistics.median(times["painted"]),
        statistics.median(peaks["charts"]) - statistics.median(peaks["painted"])))


if __name__ == "__main__":
    main()
