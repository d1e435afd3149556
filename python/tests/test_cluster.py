"""The module as a Python user installs it, on a cluster as on several
machines: a wheel built by pip from a copy of the sources (the project's
CMake through setup.py, no package index), installed into two virtual
environments of Debian's interpreter; a Dask scheduler and two workers as
separate processes on the loopback address, each worker importing navcalc
from its own environment. A sweep of a million hulls with one worker killed
by its process id in the middle: every row comes back once, the same bits as
the sweep in this process. Heavier than the other tests (about 40 s of CPU,
most of it the wheel's build), once per run."""

import functools
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

import numpy as np
import pandas as pd

import navcalc
import scratch

ROOT = os.path.abspath(os.path.join(os.environ["NAVCALC_EXAMPLES"], ".."))
TMP = os.path.join(ROOT, "examples", "seacalc", "bare", "TMP.txt")
DESIGNS = 1_000_000
PARTITIONS = 40
TIMEOUT = 300


def copy_sources(target):
    """The sources as a clone has them: no build folders, no repository."""
    def ignored(folder, names):
        top = os.path.abspath(folder) == ROOT
        return [n for n in names if n == "__pycache__" or n.endswith(".egg-info")
                or (top and (n.startswith("build") or n in (".git", "out")))]
    shutil.copytree(ROOT, target, ignore=ignored)


def run(command, env, **options):
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=TIMEOUT, **options)
    if done.returncode != 0:
        raise AssertionError("%s: status %d\n%s\n%s" % (" ".join(command), done.returncode, done.stdout[-3000:],
                                                        done.stderr[-3000:]))
    return done.stdout


def virtual_environment(folder, env):
    run(["/usr/bin/python3", "-m", "venv", "--system-site-packages", "--without-pip", folder], env)
    return os.path.join(folder, "bin", "python")


def where_navcalc():
    import navcalc as imported
    return os.getpid(), imported.__file__


def count_tasks(dask_scheduler):
    return len(dask_scheduler.tasks)


def executed_count(dask_worker):
    return getattr(dask_worker, "state", dask_worker).executed_count


class Cluster(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="navcalc-cluster-")
        cls.env = scratch.environment(cls.scratch, CMAKE_BUILD_PARALLEL_LEVEL="2")
        started = time.time(), time.process_time(), os.times()
        source = os.path.join(cls.scratch, "src")
        copy_sources(source)
        builder = virtual_environment(os.path.join(cls.scratch, "build-venv"), cls.env)
        run([builder, "-m", "pip", "wheel", "--no-build-isolation", "--no-deps", "--no-cache-dir", "-w",
             os.path.join(cls.scratch, "dist"), "."], cls.env, cwd=source)
        cls.wheel = os.path.join(cls.scratch, "dist", os.listdir(os.path.join(cls.scratch, "dist"))[0])
        cls.venvs = []
        for k in (1, 2):
            python = virtual_environment(os.path.join(cls.scratch, "worker%d" % k), cls.env)
            run([python, "-m", "pip", "install", "--no-deps", "--no-cache-dir", cls.wheel], cls.env)
            cls.venvs.append(python)
        times = os.times()
        print("wheel and environments: %.0f s wall, %.0f s CPU of the programs started" % (
            time.time() - started[0], times.children_user + times.children_system), file=sys.stderr)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def test_the_console_command_says_where_the_installed_programs_are(self):
        venv = os.path.dirname(os.path.dirname(self.venvs[0]))
        out = run([os.path.join(venv, "bin", "navcalc"), "--version"], self.env, cwd=self.scratch)
        self.assertEqual(out.splitlines()[0], "navcalc %s" % navcalc.__version__)
        places = dict(line.split(None, 1) for line in out.splitlines()[1:])
        self.assertEqual(sorted(places), sorted(["module"] + list(navcalc.programs())))
        for name, path in places.items():
            self.assertTrue(path.startswith(venv) and os.path.exists(path), (name, path))
        out = run([places["dragwise"], "--version"], self.env)
        self.assertEqual(out, "dragwise %s\n" % navcalc.__version__)

    def test_a_worker_killed_in_the_middle_of_a_million_designs(self):
        warnings.filterwarnings("ignore", category=DeprecationWarning)
        import dask.dataframe as dd
        from dask.distributed import Client

        rng = np.random.default_rng(33)
        designs = pd.DataFrame({"L": rng.uniform(100, 200, DESIGNS), "B": rng.uniform(15, 30, DESIGNS),
                                "Cb": rng.uniform(0.55, 0.8, DESIGNS)})
        base = navcalc.load(TMP)
        kept = ["BR", "PE"]
        here = navcalc.sweep("resistance", designs, base=base, speeds=[7.0], columns=kept, progress=False)

        cluster = os.path.join(self.scratch, "cluster")
        os.makedirs(cluster)
        address_file = os.path.join(cluster, "scheduler.json")
        processes = []
        try:
            # The scheduler needs no navcalc: Debian's interpreter without it.
            processes.append(self.start(["/usr/bin/python3", "-m", "distributed.cli.dask_scheduler", "--host",
                                         "127.0.0.1", "--port", "0", "--no-dashboard", "--scheduler-file",
                                         address_file], "scheduler"))
            self.wait_for(lambda: os.path.exists(address_file), "the scheduler's address file")
            for k, python in enumerate(self.venvs, 1):
                processes.append(self.start([python, "-m", "distributed.cli.dask_worker", "--scheduler-file",
                                             address_file, "--host", "127.0.0.1", "--nthreads", "1", "--no-nanny",
                                             "--no-dashboard", "--name", "worker%d" % k, "--local-directory",
                                             os.path.join(cluster, "worker%d" % k)], "worker%d" % k))
            with Client(scheduler_file=address_file, timeout=60) as client:
                client.wait_for_workers(2, timeout=120)
                imported = client.run(where_navcalc)
                by_pid = {pid: address for address, (pid, _) in imported.items()}
                for process, python in zip(processes[1:], self.venvs):  # each from its own environment
                    pid, path = imported[by_pid[process.pid]]
                    self.assertTrue(path.startswith(os.path.dirname(os.path.dirname(python))), path)
                victim, survivor = processes[1], by_pid[processes[2].pid]

                sweep = functools.partial(navcalc.sweep, "resistance", base=base, speeds=[7.0], columns=kept,
                                          threads=1, progress=False)
                table = (dd.from_pandas(designs, npartitions=PARTITIONS)
                         .map_partitions(sweep, meta=navcalc.sweep_meta("resistance", designs, columns=kept)))
                future = client.compute(table)
                self.wait_for(lambda: client.run_on_scheduler(count_tasks) > 0, "the graph on the scheduler")
                tasks = client.run_on_scheduler(count_tasks)  # a graph arrives whole
                partitions = {str(key) for key in table.__dask_keys__()}
                # Killed when it holds finished partitions and fewer than half are done: their results
                # are lost with it, and the partitions not started are left to the survivor.
                def held():
                    return {address: len(partitions.intersection(map(str, keys)))
                            for address, keys in client.has_what().items()}
                self.wait_for(lambda: held().get(by_pid[victim.pid], 0) >= 1, "a partition on the first worker",
                              step=0.005)
                self.assertLess(sum(held().values()), PARTITIONS // 2)
                os.kill(victim.pid, signal.SIGKILL)
                there = future.result(timeout=TIMEOUT)
                self.assertEqual(victim.wait(timeout=30), -signal.SIGKILL)
                executed = client.run(executed_count, workers=[survivor])[survivor]
                # The survivor ran every task, also those of the results lost with the killed worker.
                self.assertGreaterEqual(executed, tasks)
        finally:
            for process in processes:
                if process.poll() is None:
                    process.send_signal(signal.SIGTERM)
            for process in processes:
                try:
                    process.wait(timeout=30)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

        self.assertEqual(list(there.columns), list(here.columns))
        there = there.sort_values(["design", "row"], kind="stable").reset_index(drop=True)
        self.assertEqual(len(there), DESIGNS)
        np.testing.assert_array_equal(there.design.to_numpy(), np.arange(DESIGNS))  # every row once
        for column in here.columns:
            if here[column].dtype == np.float32:
                np.testing.assert_array_equal(here[column].to_numpy().view(np.uint32),
                                              there[column].to_numpy().view(np.uint32), column)
            else:
                self.assertTrue((here[column].to_numpy() == there[column].to_numpy()).all(), column)

    def start(self, command, name):
        log = open(os.path.join(self.scratch, "cluster", name + ".log"), "w")
        self.addCleanup(log.close)
        return subprocess.Popen(command, env=self.env, cwd=os.path.join(self.scratch, "cluster"), stdout=log,
                                stderr=subprocess.STDOUT)

    def wait_for(self, condition, what, step=0.05):
        deadline = time.time() + 120
        while not condition():
            if time.time() > deadline:
                self.fail("waited two minutes for %s" % what)
            time.sleep(step)


if __name__ == "__main__":
    unittest.main()
