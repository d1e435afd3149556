"""The sweeps under real faults: threads the system cannot start (an
address-space limit, a process limit), a progress call that raises (a closed
standard error, Ctrl-C in the bar's write), navcalc-sweep's result file
interrupted, cut by a file-size limit or a failed write, read or close, and
the paths a result may have (a link, a read-only file, a device, a FIFO, a
long name). Every run is in a temporary directory; the devices are nodes made
there, never the machine's own."""

import os
import resource
import signal
import stat
import subprocess
import sys
import tempfile
import textwrap
import threading
import time
import unittest

import navcalc

EXAMPLES = os.environ["NAVCALC_EXAMPLES"]
BUILD = os.environ["NAVCALC_BUILD"]
SWEEP = os.path.join(BUILD, "tools", "navcalc-sweep")
FAULTS = os.path.join(BUILD, "tests", "libnavcalc-faults.so")
IN = os.path.join(EXAMPLES, "dragwise", "bare", "IN")
TMP1 = os.path.join(EXAMPLES, "seacalc", "bare", "TMP1.tsk")


def designs_text(n):
    return "B\n" + "".join("%.2f\n" % (18 + (i % 800) / 100) for i in range(n))


def run_sweep(arguments, stdin=None, env=None, stdout=subprocess.PIPE, **kwargs):
    return subprocess.run([SWEEP] + arguments, input=stdin, stdout=stdout, stderr=subprocess.PIPE, timeout=120,
                          env=dict(os.environ, **(env or {})), **kwargs)


def run_python(script, stderr=subprocess.PIPE):
    return subprocess.run([sys.executable, "-c", textwrap.dedent(script)], stdout=subprocess.PIPE, stderr=stderr,
                          timeout=120, env=os.environ)


def limits(**values):
    """A preexec_fn that sets resource limits (RLIMIT_name=soft=hard)."""
    def apply():
        for name, value in values.items():
            resource.setrlimit(getattr(resource, "RLIMIT_" + name), (value, value))
    return apply


def listing(folder):
    return sorted(os.listdir(folder))


class ThreadsThatCannotStart(unittest.TestCase):
    def test_navcalc_sweep_runs_on_the_threads_it_could_start(self):
        # 72 MB of address space hold the program, its blocks and a few 8 MB
        # thread stacks, not 16 of them.
        with tempfile.TemporaryDirectory() as folder:
            designs = os.path.join(folder, "designs.csv")
            with open(designs, "w") as f:
                f.write(designs_text(20000))
            expected = run_sweep(["dragwise", "--base", IN, "--columns", "PE", "--threads", "2", designs])
            self.assertEqual(expected.returncode, 0, expected.stderr)
            out = os.path.join(folder, "out.csv")
            done = run_sweep(["dragwise", "--base", IN, "--columns", "PE", "--threads", "16", designs, "-o", out],
                             preexec_fn=limits(AS=72000 << 10, STACK=8 << 20))
            self.assertEqual(done.returncode, 0, done.stderr)
            # Said once, not for each of its three blocks.
            self.assertEqual(done.stderr.count(b"navcalc-sweep: no more threads could be started ("), 1, done.stderr)
            with open(out, "rb") as f:
                self.assertEqual(f.read(), expected.stdout)
            self.assertEqual(listing(folder), ["designs.csv", "out.csv"])

    def test_navcalc_sweep_under_a_process_limit(self):
        # RLIMIT_NPROC binds no root process: run as nobody, for whom a limit
        # of one process leaves no thread to start.
        user = {"user": 65534} if os.geteuid() == 0 else {}
        try:
            run_sweep(["--version"], cwd="/", **user)
        except PermissionError:
            self.skipTest("nobody cannot run the program from this build's folder")
        done = run_sweep(["dragwise", "--base", IN, "--columns", "PE", "--threads", "4"],
                         stdin=designs_text(3000).encode(), preexec_fn=limits(NPROC=1), cwd="/", **user)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn(b"no more threads could be started (Resource temporarily unavailable): the designs run on 1",
                      done.stderr)
        self.assertEqual(len(done.stdout.splitlines()), 1 + 8 * 3000)

    def test_a_python_sweep_under_a_process_limit(self):
        # Not even the thread that runs the batch beside the interpreter can
        # start: the batch runs on the calling thread.
        done = run_python("""
            import os, resource, threading, numpy as np, navcalc
            designs, base = {"B": np.linspace(18, 26, 3000)}, navcalc.load(%r)
            expected = navcalc.sweep("dragwise", designs, base=base, columns=["PE"], threads=1)
            resource.setrlimit(resource.RLIMIT_NPROC, (1, 1))
            if os.geteuid() == 0:
                os.setuid(65534)  # the limit binds no root process
            try:
                threading.Thread(target=lambda: None).start()
                print("a thread started")
            except RuntimeError:
                print("no thread starts")
            table = navcalc.sweep("dragwise", designs, base=base, columns=["PE"], threads=4)
            print("same", bool((table["PE"].view(np.uint32) == expected["PE"].view(np.uint32)).all()))
            """ % IN)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout, b"no thread starts\nsame True\n")

    def test_a_python_sweep_under_an_address_space_limit(self):
        # The limit a little above what the interpreter holds: room for the
        # sweep's arrays and a few thread stacks, not a dozen.
        done = run_python("""
            import resource, threading, numpy as np, navcalc
            designs = {"B": np.linspace(18, 26, 3000)}
            expected = navcalc.sweep("dragwise", designs, base=%r, columns=["PE"], threads=1)
            with open("/proc/self/status") as f:
                size = [int(l.split()[1]) for l in f if l.startswith("VmSize:")][0] << 10
            resource.setrlimit(resource.RLIMIT_STACK, (8 << 20, 8 << 20))
            resource.setrlimit(resource.RLIMIT_AS, (size + (40 << 20), size + (40 << 20)))
            # The limit bites: fewer than twelve threads can start.
            release, started = threading.Event(), []
            try:
                for _ in range(12):
                    t = threading.Thread(target=release.wait)
                    t.start()
                    started.append(t)
            except RuntimeError:
                pass
            release.set()
            for t in started:
                t.join()
            print("threads", len(started))
            table = navcalc.sweep("dragwise", designs, base=%r, columns=["PE"], threads=12)
            print("same", bool((table["PE"].view(np.uint32) == expected["PE"].view(np.uint32)).all()))
            """ % (IN, IN))
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        lines = done.stdout.decode().split("\n")
        self.assertLess(int(lines[0].split()[1]), 12, lines)
        self.assertEqual(lines[1], "same True")


class ProgressThatRaises(unittest.TestCase):
    def test_a_raising_progress_call_stops_the_threads_and_raises(self):
        done = run_python("""
            import numpy as np, navcalc
            table = np.tile(np.array([[float(v) for v in navcalc.load(%r).values()]]), (400000, 1))
            def lost(done):
                if done < len(table):  # while the designs run
                    raise OSError("the bar is lost")
            try:
                navcalc._navcalc.run_batch("dragwise", table, 0.0, [], 2, lost, 0.01)
            except OSError as e:
                print("raised", e)
            # Without a progress call the batch runs to its end.
            values = navcalc._navcalc.run_batch("dragwise", table[:100000], 0.0, [], 2, None, 0.01)[0]
            print(values.shape[1])
            """ % IN)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout, b"raised the bar is lost\n100000\n")

    def test_ctrl_c_in_the_bars_write_is_a_keyboard_interrupt(self):
        done = run_python("""
            import os, signal, numpy as np, navcalc
            table = np.tile(np.array([[float(v) for v in navcalc.load(%r).values()]]), (400000, 1))
            def bar(done):
                os.kill(os.getpid(), signal.SIGINT)
                for _ in range(100000):  # the signal arrives while the bar is drawn
                    pass
            try:
                navcalc._navcalc.run_batch("dragwise", table, 0.0, [], 2, bar, 0.01)
            except KeyboardInterrupt:
                print("interrupted")
            """ % IN)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout, b"interrupted\n")

    def test_ctrl_c_ends_a_python_sweep_without_waiting_for_its_block(self):
        # A block of 65 536 task-1 designs takes some seven seconds on one thread.
        child = subprocess.Popen([sys.executable, "-c", textwrap.dedent("""
            import numpy as np, navcalc
            print("running", flush=True)
            navcalc.sweep("task1", {"V": np.linspace(12, 14, 65536)}, base=%r, columns=["N"], threads=1)
            """ % TMP1)], stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=os.environ)
        try:
            self.assertEqual(child.stdout.readline(), b"running\n")
            time.sleep(0.5)
            child.send_signal(signal.SIGINT)
            signalled = time.monotonic()
            _, stderr = child.communicate(timeout=60)
            ended = time.monotonic() - signalled
        finally:
            child.kill()
        self.assertIn(b"KeyboardInterrupt", stderr)
        self.assertLess(ended, 2)

    def test_a_closed_standard_error_loses_the_bar_not_the_sweep(self):
        read, write = os.pipe()
        os.close(read)
        try:
            done = run_python("""
                import numpy as np, navcalc
                table = navcalc.sweep("dragwise", {"B": np.linspace(18, 26, 50000)}, base=%r, columns=["PE"],
                                      progress=True)
                print(len(table["PE"]))
                """ % IN, stderr=write)
        finally:
            os.close(write)
        self.assertEqual(done.returncode, 0)
        self.assertEqual(done.stdout, b"400000\n")


class InterruptedResultFile(unittest.TestCase):
    def interrupt(self, sig):
        # Task 1 takes about a second for a block of 8192 designs on one
        # thread: the run must end at the signal, well before its first
        # block would (as timed here, whatever the machine's load).
        with tempfile.TemporaryDirectory() as folder:
            designs = os.path.join(folder, "designs.csv")
            with open(designs, "w") as f:
                f.write("V\n" + "".join("%.2f\n" % (12 + (i % 100) / 50) for i in range(8192)))
            started = time.monotonic()
            done = run_sweep(["task1", "--base", TMP1, "--threads", "1", designs], stdout=subprocess.DEVNULL)
            block = time.monotonic() - started
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(designs, "a") as f:
                f.write("".join("%.2f\n" % (12 + (i % 100) / 50) for i in range(2 * 8192)))
            out = os.path.join(folder, "out.csv")
            with open(out, "w") as f:
                f.write("an earlier table\n")
            child = subprocess.Popen([SWEEP, "task1", "--base", TMP1, "--threads", "1", designs, "-o", out],
                                     stderr=subprocess.PIPE)
            try:
                deadline = time.monotonic() + 30
                while not any(n.endswith(".tmp") for n in os.listdir(folder)) and time.monotonic() < deadline:
                    time.sleep(0.01)
                time.sleep(0.1)
                child.send_signal(sig)
                signalled = time.monotonic()
                child.communicate(timeout=30)
                ended = time.monotonic() - signalled
            finally:
                child.kill()
            self.assertEqual(child.returncode, -sig)
            self.assertLess(ended, block / 3)
            self.assertEqual(listing(folder), ["designs.csv", "out.csv"])
            with open(out) as f:
                self.assertEqual(f.read(), "an earlier table\n")

    def test_sigint_leaves_the_earlier_table_and_no_temporary(self):
        self.interrupt(signal.SIGINT)

    def test_sigterm_leaves_the_earlier_table_and_no_temporary(self):
        self.interrupt(signal.SIGTERM)

    def test_a_temporary_left_by_a_killed_run_stops_no_later_run(self):
        with tempfile.TemporaryDirectory() as folder:
            designs = os.path.join(folder, "designs.csv")
            with open(designs, "w") as f:
                f.write(designs_text(400000))
            out = os.path.join(folder, "out.csv")
            child = subprocess.Popen([SWEEP, "dragwise", "--base", IN, "--threads", "1", designs, "-o", out])
            try:
                deadline = time.monotonic() + 30
                while not any(n.endswith(".tmp") for n in os.listdir(folder)) and time.monotonic() < deadline:
                    time.sleep(0.01)
            finally:
                child.kill()
                child.wait()
            stale = [n for n in listing(folder) if n.endswith(".tmp")]
            self.assertEqual(len(stale), 1)
            with open(designs, "w") as f:
                f.write(designs_text(3))
            for _ in range(2):
                done = run_sweep(["dragwise", "--base", IN, "--columns", "PE", designs, "-o", out])
                self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(listing(folder), sorted(["designs.csv", "out.csv"] + stale))


class LostOutput(unittest.TestCase):
    def test_a_closed_standard_output_is_a_write_error(self):
        read, write = os.pipe()
        os.close(read)
        try:
            done = subprocess.run([SWEEP, "dragwise", "--base", IN, "--columns", "PE"],
                                  input=designs_text(2000).encode(), stdout=write, stderr=subprocess.PIPE, timeout=60)
        finally:
            os.close(write)
        self.assertEqual(done.returncode, 2)
        self.assertIn(b"navcalc-sweep: standard output: cannot write: Broken pipe (the table is incomplete)",
                      done.stderr)

    def test_a_refused_rename_is_a_file_error(self):
        # A directory put at the result's name while the designs run.
        with tempfile.TemporaryDirectory() as folder:
            designs = os.path.join(folder, "designs.csv")
            with open(designs, "w") as f:
                f.write("V\n" + "".join("%.2f\n" % (12 + (i % 100) / 50) for i in range(8192)))
            child = subprocess.Popen([SWEEP, "task1", "--base", TMP1, "--threads", "1", "designs.csv", "-o", "out.csv"],
                                     cwd=folder, stderr=subprocess.PIPE)
            try:
                deadline = time.monotonic() + 30
                while not any(n.endswith(".tmp") for n in os.listdir(folder)) and time.monotonic() < deadline:
                    time.sleep(0.01)
                os.mkdir(os.path.join(folder, "out.csv"))
                _, stderr = child.communicate(timeout=60)
            finally:
                child.kill()
            self.assertEqual(child.returncode, 2)
            self.assertIn(b"navcalc-sweep: out.csv: cannot replace the file: Is a directory (no table written)", stderr)
            self.assertEqual(listing(folder), ["designs.csv", "out.csv"])


class FailedFileOperations(unittest.TestCase):
    """Each fault: exit status 2, the message with the system's reason, the
    earlier table as it was and no temporary."""

    CASES = [
        # (what, environment, limits, message)
        ("a write beyond the file-size limit", {}, dict(FSIZE=64 << 10),
         b"out.csv: cannot write the file: File too large"),
        ("a failed write", {"NAVCALC_FAULT_WRITE_AT": "2"}, {},
         b"out.csv: cannot write the file: No space left on device"),
        ("a failed close", {"NAVCALC_FAULT_CLOSE_AT": "1"}, {}, b"out.csv: cannot write the file: Input/output error"),
        ("a failed read", {"NAVCALC_FAULT_READ_AT": "3"}, {}, b"designs.csv: cannot read the file: Input/output error"),
    ]

    def test_a_failed_file_operation_leaves_the_earlier_table(self):
        if not os.path.exists(FAULTS):
            self.skipTest("no faults library in this build")
        for what, environment, limit, message in self.CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                designs = os.path.join(folder, "designs.csv")
                with open(designs, "w") as f:
                    f.write(designs_text(30000))
                out = os.path.join(folder, "out.csv")
                with open(out, "w") as f:
                    f.write("an earlier table\n")
                # A file-size limit ends the run by SIGXFSZ unless its writes see it.
                done = run_sweep(["dragwise", "--base", IN, "--threads", "2", "designs.csv", "-o", "out.csv"],
                                 env=dict(environment, LD_PRELOAD=FAULTS), preexec_fn=limits(**limit), cwd=folder)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(b"navcalc-sweep: " + message, done.stderr)
                self.assertIn(b"(no table written)", done.stderr)
                self.assertEqual(listing(folder), ["designs.csv", "out.csv"])
                with open(out) as f:
                    self.assertEqual(f.read(), "an earlier table\n")


class ResultPaths(unittest.TestCase):
    """A result path is treated as an exchange file is: a read-only file is
    refused, a link followed, a device or FIFO written as it is; a file
    replaced keeps its permissions. Alike through navcalc-sweep -o and
    navcalc.save."""

    def sweep_to(self, target, folder):
        designs = os.path.join(folder, "designs.csv")
        with open(designs, "w") as f:
            f.write("B\n22\n")
        done = run_sweep(["dragwise", "--base", IN, "--columns", "PE", designs, "-o", target], cwd=folder)
        os.remove(designs)
        # A sweep that ran ends with its count of verdicts.
        text = done.stderr.decode()
        summary = "navcalc-sweep dragwise: 1 design: 1 inside,"
        if done.returncode == 0 and text.startswith(summary) and text.count("\n") == 1:
            text = ""
        return done.returncode, text

    def save_to(self, target, folder):
        try:
            navcalc.save(os.path.join(folder, target), navcalc.load(IN), layout="IN")
        except OSError as e:
            return 2, str(e)
        return 0, ""

    def test_sweep_and_save(self):
        table = run_sweep(["dragwise", "--base", IN, "--columns", "PE"], stdin=b"B\n22\n").stdout
        saved = navcalc.dumps("IN", navcalc.load(IN)).encode()
        for write, content in [(self.sweep_to, table), (self.save_to, saved)]:
            with self.subTest(write.__name__), tempfile.TemporaryDirectory() as folder:
                def path(name):
                    return os.path.join(folder, name)

                def written(name):
                    with open(path(name), "rb") as f:
                        return f.read()

                def succeeds(name):
                    self.assertEqual(write(name, folder), (0, ""), name)

                def fails(name, message):
                    status, text = write(name, folder)
                    self.assertEqual(status, 2, text)
                    self.assertIn(message, text)

                # A plain file keeps its permissions.
                with open(path("plain"), "w") as f:
                    f.write("old\n")
                os.chmod(path("plain"), 0o640)
                succeeds("plain")
                self.assertEqual((written("plain"), stat.S_IMODE(os.stat(path("plain")).st_mode)), (content, 0o640))
                # A read-only file is refused and stays.
                with open(path("locked"), "w") as f:
                    f.write("old\n")
                os.chmod(path("locked"), 0o444)
                fails("locked", "locked: the file is read-only")
                self.assertEqual(written("locked"), b"old\n")
                # A link is followed: the file it names is replaced, the link stays.
                os.mkdir(path("sub"))
                with open(path("sub/target"), "w") as f:
                    f.write("old\n")
                os.symlink("sub/target", path("link"))
                succeeds("link")
                self.assertTrue(os.path.islink(path("link")))
                self.assertEqual(written("sub/target"), content)
                os.symlink("nothing", path("dangling"))
                fails("dangling", "dangling: cannot follow the link: No such file or directory")
                # A directory: the system's reason.
                fails("sub", "sub: cannot write the file: Is a directory")
                # A device stays a device (a null device's node made here).
                if os.geteuid() == 0:
                    os.mknod(path("null"), stat.S_IFCHR | 0o666, os.makedev(1, 3))
                    succeeds("null")
                    self.assertTrue(stat.S_ISCHR(os.stat(path("null")).st_mode))
                # A FIFO is written as it is, to its reader, also through a
                # link (as /dev/stdout is one to a pipe that has no name).
                os.mkfifo(path("fifo"))
                os.symlink("fifo", path("fifolink"))
                for name in ("fifo", "fifolink"):
                    received = []
                    reader = threading.Thread(target=lambda: received.append(written("fifo")))
                    reader.start()
                    succeeds(name)
                    reader.join(30)
                    self.assertEqual(received, [content])
                self.assertTrue(stat.S_ISFIFO(os.lstat(path("fifo")).st_mode))
                self.assertTrue(os.path.islink(path("fifolink")))
                # A name of 255 characters: the temporary's name is shorter.
                succeeds("n" * 255)
                self.assertEqual(written("n" * 255), content)
                self.assertEqual(sorted(n for n in os.listdir(folder) if n.startswith(".")), [])

    def test_a_pipe_without_a_name_through_its_link(self):
        # /proc/self/fd/1 (what /dev/stdout links to) names a pipe that has
        # no path; no file can be made in /proc, so a wrong turn cannot harm.
        done = run_sweep(["dragwise", "--base", IN, "--columns", "PE", "-o", "/proc/self/fd/1"], stdin=b"B\n22\n")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout, run_sweep(["dragwise", "--base", IN, "--columns", "PE"], stdin=b"B\n22\n").stdout)

    def test_save_beyond_the_file_size_limit(self):
        # Each refused save says why, removes its temporary and keeps no
        # file open; the old file stays.
        with tempfile.TemporaryDirectory() as folder:
            done = run_python("""
                import os, resource, navcalc
                os.chdir(%r)
                with open("IN", "w") as f:
                    f.write("old")
                hull = navcalc.load(%r)
                resource.setrlimit(resource.RLIMIT_FSIZE, (64, 64))
                opened = len(os.listdir("/proc/self/fd"))
                for _ in range(20):
                    try:
                        navcalc.save("IN", hull)
                    except OSError as e:
                        message = str(e)
                print(message)
                print(len(os.listdir("/proc/self/fd")) - opened, sorted(os.listdir(".")), open("IN").read())
                """ % (folder, IN))
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode(), "IN: cannot write the file: File too large\n0 ['IN'] old\n")

    def test_a_planted_link_at_a_foreseen_temporary_name_is_not_followed(self):
        if not os.path.exists(FAULTS):
            self.skipTest("no faults library in this build")
        with tempfile.TemporaryDirectory() as folder, tempfile.TemporaryDirectory() as elsewhere:
            victim = os.path.join(elsewhere, "victim")
            with open(victim, "w") as f:
                f.write("keep\n")
            planted = os.path.join(folder, ".navcalc-" + "ab" * 8 + ".tmp")
            os.symlink(victim, planted)
            done = run_sweep(["dragwise", "--base", IN, "--columns", "PE", "-o", os.path.join(folder, "out.csv")],
                             stdin=b"B\n22\n", env={"LD_PRELOAD": FAULTS, "NAVCALC_FAULT_FIXED_RANDOM": "1"})
            self.assertEqual(done.returncode, 2)
            self.assertIn(b": cannot create the temporary file of ", done.stderr)
            self.assertIn(b"File exists", done.stderr)
            with open(victim) as f:
                self.assertEqual(f.read(), "keep\n")
            self.assertEqual(listing(folder), [os.path.basename(planted)])


if __name__ == "__main__":
    unittest.main()
