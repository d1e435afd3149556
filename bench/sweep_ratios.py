#!/usr/bin/env python3
"""Dragwise designs per second through the two sweeps against direct C++
calls, on one thread and on every core, measured side by side in one run.

Usage: bench/sweep_ratios.py BUILD [ROUNDS]

BUILD is a build with the benchmarks (scripts/bench makes build-bench). Each
round runs, one after the other: a million direct calls of
navcalc::dragwise::power (navcalc_bench's BM_DragwiseMillion), navcalc-sweep
(CSV to CSV, the column PE, and all 23 columns: a table of 2.2 GB for a
million designs) and navcalc.sweep (the column PE), on one thread
and then on every core, and bench/numpy_dragwise.py (the same method in
numpy, which runs on one core) on the one-thread table: the whole method
with the program's roundings, stops and verdicts, and the PE-only variant.
navcalc.sweep and numpy are each timed on the first call in a fresh process
and on a second call in it; the figures are the medians of the rounds. The
ratios: each sweep's designs per second over the direct calls' on as many
threads, and its scaling (every core over one thread) over theirs; and
navcalc.sweep on one thread over either numpy version.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IN = os.path.join(ROOT, "examples", "dragwise", "bare", "IN")
# The direct calls run on 1 and 15 threads (BM_DragwiseMillion's arguments).
CORES = 15


def designs_csv(path, n):
    # Length and block coefficient varied, as in navcalc_bench's family.
    with open(path, "w") as f:
        f.write("L,CB\n")
        for i in range(n):
            f.write("%.2f,%.4f\n" % (120 + 0.04 * (i % 1024), 0.54 + 0.0002 * (i % 256)))


def direct(build, threads):
    out = subprocess.run([os.path.join(build, "bench", "navcalc_bench"),
                          "--benchmark_filter=BM_DragwiseMillion/%d/" % threads, "--benchmark_format=json"],
                         check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    return json.loads(out)["benchmarks"][0]["items_per_second"]


def command_line(build, designs, n, threads, folder, columns=("--columns", "PE")):
    # The table of the round before is removed first, and the removal
    # written out (a file system that discards the freed blocks would
    # otherwise slow the next run's writes): its deletion is the file
    # system's work, not the sweep's.
    if os.path.exists(os.path.join(folder, "out.csv")):
        os.remove(os.path.join(folder, "out.csv"))
    os.sync()
    start = time.perf_counter()
    subprocess.run([os.path.join(build, "tools", "navcalc-sweep"), "dragwise", "--base", IN] + list(columns) +
                   ["--threads", str(threads), designs, "-o", os.path.join(folder, "out.csv")],
                   check=True, stderr=subprocess.DEVNULL)
    return n / (time.perf_counter() - start)


def python_sweep(build, n, threads):
    script = """
import sys, time
import numpy as np
sys.path.insert(0, %r)
import navcalc
n = %d
i = np.arange(n)
designs = {"L": np.round(120 + 0.04 * (i %% 1024), 2), "CB": np.round(0.54 + 0.0002 * (i %% 256), 4)}
base = navcalc.load(%r)
for _ in range(2):
    start = time.perf_counter()
    navcalc.sweep("dragwise", designs, base=base, columns=["PE"], threads=%d)
    print(n / (time.perf_counter() - start))
""" % (os.path.join(build, "python"), n, IN, threads)
    # The module is built for the system's Python.
    out = subprocess.run(["/usr/bin/python3", "-c", script], check=True, stdout=subprocess.PIPE).stdout
    return [float(x) for x in out.split()]


def numpy_version(build, n, *variant):
    # navcalc only reads IN.
    env = dict(os.environ, PYTHONPATH=os.path.join(build, "python"))
    out = subprocess.run(["/usr/bin/python3", os.path.join(ROOT, "bench", "numpy_dragwise.py"), IN, str(n)] +
                         list(variant), check=True, stdout=subprocess.PIPE, env=env).stdout
    return [float(x) for x in out.split()]


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) == 3 else 3
    # Fewer designs on one thread: each run some seconds long.
    counts = {1: 100000, CORES: 1000000}
    figures = {}
    with tempfile.TemporaryDirectory() as folder:
        files = {}
        for threads, n in counts.items():
            files[threads] = os.path.join(folder, "designs-%d.csv" % n)
            designs_csv(files[threads], n)
        for _ in range(rounds):
            for threads, n in counts.items():
                for name, run in (("direct C++ calls", lambda: direct(build, threads)),
                                  ("navcalc-sweep", lambda: command_line(build, files[threads], n, threads, folder)),
                                  ("navcalc-sweep, all", lambda: command_line(build, files[threads], n, threads,
                                                                              folder, ()))):
                    figures.setdefault((name, threads), []).append(run())
                first, again = python_sweep(build, n, threads)
                figures.setdefault(("navcalc.sweep", threads), []).append(first)
                figures.setdefault(("navcalc.sweep again", threads), []).append(again)
                if threads == 1:
                    for name, variant in (("numpy", ()), ("numpy PE only", ("pe",))):
                        first, again = numpy_version(build, n, *variant)
                        figures.setdefault((name, 1), []).append(first)
                        figures.setdefault((name + " again", 1), []).append(again)
    median = {key: statistics.median(values) for key, values in figures.items()}
    print("dragwise designs per second (medians of %d rounds, the column PE)" % rounds)
    print("%-20s %12s %12s %9s %9s %9s %9s" % ("", "1 thread", "%d threads" % CORES, "scaling",
                                               "ratio 1", "ratio %d" % CORES, "scaling"))
    d1, dn = median[("direct C++ calls", 1)], median[("direct C++ calls", CORES)]
    for name in ("direct C++ calls", "navcalc-sweep", "navcalc-sweep, all", "navcalc.sweep", "navcalc.sweep again"):
        s1, sn = median[(name, 1)], median[(name, CORES)]
        print("%-20s %12.0f %12.0f %9.2f %9.2f %9.2f %9.2f" % (name, s1, sn, sn / s1, s1 / d1, sn / dn,
                                                                (sn / s1) / (dn / d1)))
    print("ratio: designs per second over the direct calls' on as many threads;"
          " the last column: the scaling over the direct calls'")
    print("all: navcalc-sweep with every result column; again: a second sweep in the same process, its memory"
          " already mapped")
    for name, label in (("numpy", "the whole method, bit for bit"), ("numpy PE only", "PE alone, float64")):
        for run in ("", " again"):
            print("%-18s %12.0f   navcalc.sweep%s on one thread over it: %.2f (%s)" % (
                name + run, median[(name + run, 1)], run, median[("navcalc.sweep" + run, 1)] /
                median[(name + run, 1)], label))


if __name__ == "__main__":
    main()
