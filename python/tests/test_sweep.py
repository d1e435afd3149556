"""navcalc.sweep and navcalc-sweep: the rows of every design are those of the
design run alone, whatever the threads; a bad design gives its row with its
error; the C++ runs without the GIL; navcalc-sweep writes the same numbers
from CSV and streams (a real address-space limit far below the size of its
results)."""

import io
import os
import resource
import signal
import subprocess
import sys
import tempfile
import textwrap
import threading
import time
import unittest

import numpy as np
import pandas as pd

import navcalc

EXAMPLES = os.environ["NAVCALC_EXAMPLES"]
BUILD = os.environ["NAVCALC_BUILD"]
SWEEP = os.path.join(BUILD, "tools", "navcalc-sweep")
IN = os.path.join(EXAMPLES, "dragwise", "bare", "IN")


def family(n, seed=1):
    rng = np.random.default_rng(seed)
    return pd.DataFrame({"L": rng.uniform(100, 200, n), "B": rng.uniform(16, 30, n), "CB": rng.uniform(0.5, 0.8, n),
                         "V1": rng.uniform(8, 16, n), "propType": rng.integers(1, 4, n)})


def bits(array):
    return np.ascontiguousarray(array, dtype=np.float32).view(np.uint32)


class Sweep(unittest.TestCase):
    def test_rows_are_those_of_each_design_alone(self):
        designs = family(60)
        base = navcalc.load(IN)
        table = navcalc.sweep("dragwise", designs, base=base)
        self.assertEqual(len(table), 8 * 60)
        for i, design in designs.iterrows():
            values = dict(base)
            values.update(design.items())
            values["propType"] = int(design.propType)
            alone = navcalc.dragwise(**values)
            rows = table[table.design == i]
            self.assertEqual(list(rows.row), list(range(8)))
            for column in alone.columns:
                np.testing.assert_array_equal(bits(rows[column]), bits(alone[column]), column)

    def test_the_same_bits_on_one_thread_and_on_many(self):
        designs = family(3000, seed=2)
        one = navcalc.sweep("dragwise", designs, base=IN, threads=1)
        many = navcalc.sweep("dragwise", designs, base=IN, threads=7)
        for column in one.columns:
            if one[column].dtype == np.float32:
                np.testing.assert_array_equal(bits(one[column]), bits(many[column]), column)
            else:
                self.assertTrue((one[column] == many[column]).all(), column)

    def test_a_bad_design_gives_one_row_with_its_error(self):
        designs = pd.DataFrame({"hB": [2.8, 20.0, 2.8, 2.8], "propType": [1, 1, 1.5, 3]}, index=[10, 11, 12, 13])
        table = navcalc.sweep("dragwise", designs, base=IN)
        self.assertEqual(list(table.groupby("design").size()), [8, 1, 1, 8])
        errors = table.groupby("design").error.first()
        self.assertEqual(errors[11], "Error of taking sqare root of a negative number. Check data for HB, TF and ABT.")
        self.assertEqual(errors[12], "propType: 1.5 is not an integer code")
        self.assertEqual((errors[10], errors[13]), ("", ""))
        self.assertTrue(np.isnan(table[table.design == 11].PE).all())
        self.assertEqual(table.PE.dtype, np.float32)

    def test_each_text_is_one_object_referenced_by_its_rows(self):
        # The threads write the references of the texts; each text is made
        # once and holds one reference per row, given back with the table.
        designs = {"L": np.r_[np.linspace(80, 200, 500), 1e39], "hB": np.r_[np.full(499, 2.8), 20.0, 2.8]}
        outside = navcalc.VERDICTS[3]
        before = sys.getrefcount(outside)
        table = navcalc.sweep("dragwise", designs, base=IN)
        rows = int(np.count_nonzero(table["verdict"] == outside))
        self.assertGreater(rows, 1000)
        # The counts name the verdict too.
        self.assertEqual(sys.getrefcount(outside) - before, rows + 1)
        self.assertEqual(table["verdict"].dtype, object)
        reasons = table["reason"][table["verdict"] == outside]
        self.assertTrue(all(r is reasons[0] for r in reasons if r == reasons[0]))
        self.assertEqual(list(table["error"][-2:]), ["Error of taking sqare root of a negative number. Check data "
                                                     "for HB, TF and ABT.", 'L: 1e+39 is out of range'])
        self.assertEqual(len(table["row"]), 8 * 499 + 2)
        del table, reasons
        self.assertEqual(sys.getrefcount(outside), before)

    def test_the_varied_inputs_keep_their_type_on_every_row(self):
        designs = {"L": np.array([120.5, 130.25]), "B": np.array([20, 22], dtype=np.float32),
                   "propType": np.array([1, 3]), "hB": np.array([2.8, 20.0])}
        table = navcalc.sweep("dragwise", designs, base=IN, columns=["PE"])
        self.assertEqual(list(table["design"]), [0] * 8 + [1])
        for name, values in designs.items():
            with self.subTest(name):
                self.assertEqual(table[name].dtype, values.dtype)
                np.testing.assert_array_equal(table[name], np.repeat(values, [8, 1]))

    def test_every_calculation_sweeps(self):
        seacalc = os.path.join(EXAMPLES, "seacalc", "bare")
        cases = [
            ("turnwise", {"Vk": [10.0, 15.0]}, os.path.join(EXAMPLES, "turnwise", "bare", "INM"), {}, 1),
            ("resistance", {"L": [120.0, 135.0]}, os.path.join(seacalc, "TMP.txt"), {"design_speed": 15}, 5),
            ("resistance", {"L": [120.0, 135.0]}, os.path.join(seacalc, "TMP.txt"), {"speeds": [5, 6, 7]}, 3),
            ("external_factor", {"speed": [6.0, 7.5], "R0": [0.0032, 0.0032]}, os.path.join(seacalc, "TMPke.txt"),
             {}, 1),
            ("task1", {"V": [12.0, 14.0]}, os.path.join(seacalc, "TMP1.tsk"), {}, 5),
            ("task2", {"Rc3": [280.0, 300.0]}, os.path.join(seacalc, "TMP2.tsk"), {}, 5),
            ("task3", {"N0": [100.0, 120.0]}, os.path.join(seacalc, "TMP3.tsk"), {}, 25),
            ("openwater", {"series": [1, 1], "J": [0.3, 0.6], "PD": [1.0, 1.0], "AE": [0.55, 0.55], "Z": [4, 4]},
             None, {}, 1),
        ]
        for calculation, designs, base, options, rows in cases:
            with self.subTest(calculation, **options):
                table = navcalc.sweep(calculation, designs, base=base, **options)
                self.assertIsInstance(table, dict)
                self.assertEqual(list(table["design"]), [0] * rows + [1] * rows)
                self.assertTrue(all(e == "" for e in table["error"]))

    def test_refusals(self):
        cases = [
            (dict(designs={"Lwl": [140.0]}, base=IN), "dragwise: no inputs named Lwl"),
            (dict(designs={"L": [140.0]}), "dragwise: no value for B"),
            (dict(designs={"L": [140.0, 150.0], "B": [20.0]}, base=IN), "differ in length"),
            (dict(designs={"L": [140.0]}, base=IN, columns=["PEK"]), "dragwise has no columns PEK"),
            # Flattened, B = 30 would be computed as design 1's.
            (dict(designs={"L": [140.0, 150.0], "B": [[21.0, 31.0], [22.0, 30.0]]}, base=IN),
             "dragwise: the column B is a 2-D array of shape (2, 2): give one value per design"),
            (dict(designs={"B": [21.0 + 1j]}, base=IN), "dragwise: the column B holds complex128 values"),
            (dict(designs={"B": [21.0, None]}, base=IN), "dragwise: B[1] is None, not a number"),
            (dict(designs={"\ufeffL": [140.0]}, base=IN), "dragwise: no inputs named '\\ufeffL'"),
            (dict(designs={"L": [120.0]}, base=dict(navcalc.load(IN), B=None)), "dragwise: B is not numeric"),
        ]
        for arguments, message in cases:
            with self.subTest(message):
                with self.assertRaises(ValueError) as caught:
                    navcalc.sweep("dragwise", **arguments)
                self.assertIn(message, str(caught.exception))
        with self.assertRaises(ValueError):
            navcalc.sweep("drag", {"L": [140.0]}, base=IN)
        # Only the calculation that takes speeds takes them, and it needs them.
        self.assertEqual([name for name, c in navcalc.CALCULATIONS.items() if c["takes_speeds"]], ["resistance"])
        with self.assertRaises(TypeError) as caught:
            navcalc.sweep("dragwise", {"L": [140.0]}, base=IN, design_speed=15)
        self.assertIn("dragwise takes no speeds", str(caught.exception))
        with self.assertRaises(TypeError) as caught:
            navcalc.sweep("resistance", {"L": [140.0]}, base=os.path.join(EXAMPLES, "seacalc", "bare", "TMP.txt"))
        self.assertIn("resistance: give either design_speed", str(caught.exception))

    def test_single_calls_name_the_value_that_is_no_number(self):
        hull = navcalc.load(IN)
        for value, shown in [(None, "None"), ("23", "'23'"), (np.array([22.0, 23.0]), "array([22., 23.])"),
                             (22 + 1j, "(22+1j)")]:
            with self.subTest(shown):
                with self.assertRaises(navcalc.InputError) as caught:
                    navcalc.dragwise(**dict(hull, B=value))
                self.assertEqual(str(caught.exception), "dragwise: B: %s is not a number" % shown)
        tmp = navcalc.load(os.path.join(EXAMPLES, "seacalc", "bare", "TMP.txt"))
        for options, message in [(dict(speeds=[6.0, float("nan")]), "resistance: speeds[1] is nan, not a finite speed"),
                                 (dict(speeds=[float("inf")]), "resistance: speeds[0] is inf, not a finite speed"),
                                 (dict(speeds=[None]), "resistance: speeds[0]: None is not a number"),
                                 (dict(design_speed=float("nan")), "resistance: design_speed is nan"),
                                 (dict(design_speed="15"), "resistance: design_speed: '15' is not a number")]:
            with self.subTest(message):
                with self.assertRaises(ValueError) as caught:
                    navcalc.resistance(**tmp, **options)
                self.assertIn(message, str(caught.exception))
                with self.assertRaises(ValueError):
                    navcalc.sweep("resistance", {"L": [120.0]}, base=tmp, **options)

    def test_the_gil_is_free_while_the_designs_run(self):
        designs = {"B": np.linspace(18, 26, 120000)}
        ticks = []
        stop = threading.Event()

        def count():
            while not stop.is_set():
                ticks.append(1)

        counter = threading.Thread(target=count)
        counter.start()
        try:
            before = len(ticks)
            table = navcalc.sweep("dragwise", designs, base=IN, columns=["PE"], threads=2)
            during = len(ticks) - before
        finally:
            stop.set()
            counter.join()
        # With the GIL held for the whole sweep the counter would stand still.
        self.assertGreater(during, 1000)
        # Two blocks of designs, joined in order.
        np.testing.assert_array_equal(table["design"], np.repeat(np.arange(120000), 8))
        last = navcalc.dragwise(**dict(navcalc.load(IN), B=designs["B"][-1]))
        np.testing.assert_array_equal(bits(table["PE"][-8:]), bits(last.PE))

    def test_peak_memory_is_near_the_result_table(self):
        # The threads write the table's columns, made once at its size, and
        # the rows a failed design does not have go column by column: the
        # peak stays within 1.5 times the table, with one result column and
        # with all 23, for a dict and for a DataFrame, and with a design that
        # fails.
        script = """
            import sys, numpy as np, pandas as pd, navcalc
            def status(key):
                with open("/proc/self/status") as f:
                    return [int(l.split()[1]) << 10 for l in f if l.startswith(key + ":")][0]
            for kind, columns, n, failing in [("dict", ["PE"], 200000, False), ("DataFrame", ["PE"], 150000, False),
                                              ("dict", None, 40000, False), ("dict", ["PE"], 200000, True)]:
                designs = {"B": np.linspace(18, 26, n)}
                if failing:  # its rows but the first dropped from every column
                    designs["hB"] = np.r_[np.full(n - 1, 2.8), 20.0]
                if kind == "DataFrame":
                    designs = pd.DataFrame(designs)
                with open("/proc/self/clear_refs", "w") as f:
                    f.write("5")  # the peak from here
                before = status("VmRSS")
                table = navcalc.sweep("dragwise", designs, base=%r, columns=columns)
                size = sum(table[c].to_numpy().nbytes for c in table.columns) if kind == "DataFrame" else \
                    sum(a.nbytes for a in table.values())
                print(kind, len(table["PE"]), size, status("VmHWM") - before)
                del table
            """ % IN
        done = subprocess.run([sys.executable, "-c", textwrap.dedent(script)], capture_output=True, timeout=120,
                              env=os.environ)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        for line in done.stdout.decode().splitlines():
            kind, rows, size, peak = line.split()
            with self.subTest(line):
                self.assertGreater(int(rows), 300000)
                self.assertLess(int(peak), 1.5 * int(size))

    def test_ctrl_c_stops_a_long_sweep(self):
        script = ("import navcalc, numpy as np, sys; print('running', flush=True); "
                  "navcalc.sweep('dragwise', {'B': np.linspace(18, 26, 4000000)}, base=%r, columns=['PE'], "
                  "threads=2)" % IN)
        child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                 env=os.environ)
        try:
            self.assertEqual(child.stdout.readline(), b"running\n")
            time.sleep(0.5)
            child.send_signal(signal.SIGINT)
            started = time.monotonic()
            _, stderr = child.communicate(timeout=60)
        finally:
            child.kill()
        self.assertNotEqual(child.returncode, 0)
        self.assertIn(b"KeyboardInterrupt", stderr)
        # The designs of 4 000 000 take far longer than the stop.
        self.assertLess(time.monotonic() - started, 10)

    def test_progress_on_standard_error(self):
        for progress, shown in [(True, True), (False, False), (None, False)]:
            with self.subTest(progress=progress):
                captured = io.StringIO()
                saved, sys.stderr = sys.stderr, captured
                try:
                    navcalc.sweep("dragwise", {"B": np.linspace(18, 26, 2000)}, base=IN, progress=progress)
                finally:
                    sys.stderr = saved
                text = captured.getvalue()
                self.assertEqual("100% 2000/2000 designs" in text, shown, text)


class CommandLine(unittest.TestCase):
    def run_sweep(self, arguments, stdin=None, **kwargs):
        return subprocess.run([SWEEP] + arguments, input=stdin, capture_output=True, timeout=120, **kwargs)

    def test_the_same_numbers_as_the_python_sweep(self):
        designs = family(500, seed=3)
        designs.loc[7, "L"] = 1e39  # out of the float range: the design's error
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "designs.csv")
            designs.to_csv(path, index=False)
            out = os.path.join(folder, "out.csv")
            done = self.run_sweep(["dragwise", "--base", IN, "-o", out, path])
            self.assertEqual(done.returncode, 1, done.stderr)
            table = pd.read_csv(out, keep_default_na=False, na_values=[""], float_precision="round_trip")
        python = navcalc.sweep("dragwise", designs.drop(index=7), base=IN)
        ours = table[table.design != 7].reset_index(drop=True)
        for column in [name for name, _ in navcalc.CALCULATIONS["dragwise"]["columns"]]:
            np.testing.assert_array_equal(bits(ours[column].to_numpy(np.float64)), bits(python[column]), column)
        bad = table[table.design == 7]
        self.assertEqual(len(bad), 1)
        self.assertIn('L: "1e+39" is out of range', bad.error.iloc[0])

    def test_errors_of_the_command(self):
        cases = [
            (["dragwise", "--base", IN], "Lwl\n140\n", "has no input \"Lwl\""),
            (["dragwise"], "L\n140\n", "no value for B"),
            (["resistance", "--base", os.path.join(EXAMPLES, "seacalc", "bare", "TMP.txt")], "L\n140\n",
             "give --design-speed or --speeds"),
            (["dragwise", "--base", IN, "--design-speed", "15"], "L\n140\n",
             "dragwise takes no --design-speed or --speeds"),
            (["dragwise", "--base", "/nonexistent/IN"], "L\n140\n", "/nonexistent/IN: cannot"),
            (["sink"], "", "no calculation sink"),
        ]
        for arguments, stdin, message in cases:
            with self.subTest(message):
                done = self.run_sweep(arguments, stdin=stdin.encode())
                self.assertEqual(done.returncode, 2)
                self.assertIn(message, done.stderr.decode())
                self.assertEqual(done.stdout, b"")

    def test_progress_and_the_list(self):
        done = self.run_sweep(["dragwise", "--base", IN, "--progress", "--columns", "PE"], stdin=b"B\n20\n21\n")
        self.assertEqual(done.returncode, 0)
        self.assertIn("navcalc-sweep dragwise: 2 designs", done.stderr.decode())
        self.assertEqual(len(done.stdout.decode().splitlines()), 1 + 16)
        listed = self.run_sweep(["--list"]).stdout.decode()
        for calculation in navcalc.CALCULATIONS:
            self.assertIn(calculation + ":", listed)

    def test_a_table_of_many_blocks_is_the_same_on_one_thread_and_on_many(self):
        # 20 000 designs of eight rows are five blocks: the threads kept from
        # block to block take each piece once, in every block, the last
        # (short) one too, and the designs are numbered across the blocks.
        lines = ["L,CB"]
        for i in range(20000):
            lines.append("" if i % 997 == 5 else "abc,0.6" if i % 1201 == 7 else
                         "%.2f,%.4f" % (120 + 0.04 * (i % 1024), 0.54 + 0.0002 * (i % 256)))
        designs = ("\n".join(lines) + "\n").encode()
        runs = [self.run_sweep(["dragwise", "--base", IN, "--threads", threads], stdin=designs)
                for threads in ("1", "13")]
        for done in runs:
            self.assertEqual(done.returncode, 1, done.stderr.decode())
        self.assertEqual(runs[0].stdout, runs[1].stdout)
        self.assertEqual(runs[0].stderr, runs[1].stderr)
        rows = runs[1].stdout.decode().splitlines()
        self.assertEqual(len(rows), 1 + 8 * (20000 - 21 - 17) + 17)
        self.assertTrue(rows[-1].startswith("%d,7," % (20000 - 21 - 1)), rows[-1])

    def test_a_failed_sweep_leaves_no_output_file(self):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "out.csv")
            done = self.run_sweep(["dragwise", "-o", out], stdin=b"Lwl\n1\n")
            self.assertEqual(done.returncode, 2)
            self.assertEqual(os.listdir(folder), [])

    def test_memory_does_not_grow_with_the_designs(self):
        # 300 000 designs hold 211 MB of results (eight rows of 22 floats);
        # the sweep must run within an address space of 160 MB.
        def limit():
            resource.setrlimit(resource.RLIMIT_AS, (160 << 20, 160 << 20))

        designs = "B\n" + "\n".join(["%.3f" % (18 + (i % 800) / 100) for i in range(300000)]) + "\n"
        done = self.run_sweep(["dragwise", "--base", IN, "--threads", "2", "--columns", "PE"],
                              stdin=designs.encode(), preexec_fn=limit)
        self.assertEqual(done.returncode, 0, done.stderr.decode())


    def test_the_blocks_fit_many_speeds_and_many_fields(self):
        # Within 30 MB: 1000 speeds of 400 designs (35 MB of results if a
        # block held every design's); within 160 MB: 300 lines of 32 768
        # one-digit fields (300 MB if every field were kept).
        def limit(megabytes):
            return lambda: resource.setrlimit(resource.RLIMIT_AS, (megabytes << 20, megabytes << 20))

        speeds = ",".join("%d" % (1 + i % 15) for i in range(1000))
        tmp = os.path.join(EXAMPLES, "seacalc", "bare", "TMP.txt")
        designs = "L\n" + "120\n" * 400
        done = self.run_sweep(["resistance", "--base", tmp, "--speeds", speeds, "--threads", "1", "--columns", "v"],
                              stdin=designs.encode(), preexec_fn=limit(30))
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        wide = ",".join(["1"] * 32768)
        done = self.run_sweep(["dragwise", "--base", IN, "--threads", "2", "--columns", "PE"],
                              stdin=("L,B\n" + (wide + "\n") * 300).encode(), preexec_fn=limit(160))
        self.assertEqual(done.returncode, 1, done.stderr.decode())
        lines = done.stdout.decode().splitlines()
        self.assertEqual(len(lines), 301)
        self.assertEqual(lines[300], '299,0,1,1,,"standard input line 301: 32768 fields, not 2",,')

    def test_too_many_speeds_and_too_little_memory_are_errors_with_no_table(self):
        tmp = os.path.join(EXAMPLES, "seacalc", "bare", "TMP.txt")
        speeds = ",".join(["10"] * 1001)
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "out.csv")
            done = self.run_sweep(["resistance", "--base", tmp, "--speeds", speeds, "-o", out], stdin=b"L\n120\n")
            self.assertEqual(done.returncode, 2)
            self.assertIn("--speeds: give at most 1000 speeds", done.stderr.decode())

            # 16 MB of address space hold the program (some 8 MB) but not its
            # block of 17 MB of results: the message, exit status 2, no file.
            def limit():
                resource.setrlimit(resource.RLIMIT_AS, (16 << 20, 16 << 20))

            # A machine whose program needs more than 16 MB to start cannot show it.
            probe = self.run_sweep(["resistance", "--base", tmp, "--speeds", "10", "--threads", "1", "-o", out],
                                   stdin=b"L\n120\n", preexec_fn=limit)
            if probe.returncode != 0:
                self.skipTest("navcalc-sweep does not start in 16 MB here: " + probe.stderr.decode()[:200])
            os.remove(out)
            speeds = ",".join(["10"] * 1000)
            done = self.run_sweep(["resistance", "--base", tmp, "--speeds", speeds, "--threads", "1", "-o", out],
                                  stdin=b"L\n" + b"120\n" * 400, preexec_fn=limit)
            self.assertEqual(done.returncode, 2, done.stderr.decode())
            self.assertIn("not enough memory", done.stderr.decode())
            self.assertEqual(os.listdir(folder), [])

    def test_arguments_and_headers_refused(self):
        tmp = os.path.join(EXAMPLES, "seacalc", "bare", "TMP.txt")
        cases = [
            (["dragwise", "--base", IN, "--threads", "0"], "B\n22\n",
             "--threads 0: give a number of threads from 1 to 1024"),
            (["resistance", "--base", tmp, "--speeds", "5", "--speeds", "6"], "L\n120\n",
             "give --design-speed or --speeds once"),
            (["resistance", "--base", tmp, "--design-speed", "15", "--speeds", "6"], "L\n120\n",
             "give --design-speed or --speeds once"),
            (["resistance", "--base", tmp, "--speeds", "5,nan"], "L\n120\n", '--speeds: "nan" is not a number'),
            (["dragwise", "--base", IN, "--columns", ""], "B\n22\n", "--columns: name at least one column"),
            (["dragwise", "--base", IN, "--columns", "PE,,RT"], "B\n22\n", '--columns: dragwise has no column ""'),
            (["dragwise", "--base", IN, "--columns", "PE", "--columns", "RT"], "B\n22\n", "give --columns once"),
            (["dragwise", "--base", IN], "B,L,B\n22,140,23\n", "standard input line 1: the input B is given twice"),
            # A byte-order mark of UTF-16 is named, not hidden in the name.
            (["dragwise", "--base", IN], "\xff\xfeB\n22\n",
             'standard input line 1: dragwise has no input "\\xFF\\xFEB"'),
            (["dragwise", "--base", IN, EXAMPLES], "", EXAMPLES + ": cannot read the file: Is a directory"),
            (["dragwise", "--base", IN], "", "standard input: the file is empty"),
        ]
        for arguments, stdin, message in cases:
            with self.subTest(message):
                done = self.run_sweep(arguments, stdin=stdin.encode("latin-1"))
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertEqual(done.stderr.decode().split("\n")[0], "navcalc-sweep: " + message + (
                    " (no line of input names)" if message.endswith("empty") else ""))
                self.assertEqual(done.stdout, b"")

    def test_what_a_table_may_hold(self):
        # A spreadsheet's byte-order mark before the names, quoted names, blank
        # lines between rows (counted in the line numbers, not the designs), a
        # doubled quote and a NUL, shown as \x00, never copied.
        stdin = b'\xef\xbb\xbf"B",CB\n22,0.56\n\n  \n"2""3",0.6\n14\x000,0.6\n23,0.6'
        done = self.run_sweep(["dragwise", "--base", IN, "--columns", "PE"], stdin=stdin)
        self.assertEqual(done.returncode, 1, done.stderr)
        lines = done.stdout.decode().split("\n")
        self.assertEqual(lines[0], "design,row,B,CB,PE,error,verdict,reason")
        hull = navcalc.load(IN)
        first, last = (navcalc.dragwise(**dict(hull, B=b, CB=cb)).PE for b, cb in [(22.0, 0.56), (23.0, 0.6)])
        self.assertEqual([l.split(",")[:3] for l in lines[1:9]], [["0", str(k), "22"] for k in range(8)])
        self.assertEqual(lines[9], '1,0,"2""3",0.6,,"standard input line 5: B: ""2""3"" is not a number",,')
        self.assertEqual(lines[10], '2,0,14\\x000,0.6,,"standard input line 6: B: ""14\\x000"" is not a number",,')
        self.assertEqual([l.split(",")[:3] for l in lines[11:19]], [["3", str(k), "23"] for k in range(8)])
        self.assertEqual([np.float32(l.split(",")[4]) for l in lines[11:19]], list(last))
        self.assertEqual([np.float32(l.split(",")[4]) for l in lines[1:9]], list(first))
        self.assertEqual(lines[19:], [""])
        self.assertNotIn(b"\0", done.stdout)

    def test_a_line_that_cannot_be_read_has_its_error_alone(self):
        # TE 0.1 with the base's phase margin does not converge: a warning of
        # a run the bad line must not have.
        inm = os.path.join(EXAMPLES, "turnwise", "bare", "INM")
        done = self.run_sweep(["turnwise", "--base", inm, "--columns", "PM"], stdin=b"TE,criteriaOption\n0.1,1\n0.1,abc\n")
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout.decode().splitlines()[1:], [
            '0,0,0.1,1,0,,FAILURE TO CONVERGE IN 30 CYCLES IN PHASE,unreliable,"C 1.2308e-05 stable, unreliable",'
            "meets,advance 3.422 Lpp at most 4.5 Lpp meets",
            '1,0,0.1,abc,,"standard input line 3: criteriaOption: ""abc"" is not a number",,,,,'])

    def test_the_same_table_on_one_thread_and_on_many(self):
        # 9 000 designs: three blocks of many pieces, the pieces' text
        # written in order whatever thread made it, with lines that cannot be
        # read, blank lines and a hull of negative beam among them.
        lines = ["L,B"]
        for i in range(9000):
            lines.append("%.2f,%.3f" % (120 + (i % 700) / 10, 18 + (i % 800) / 100))
            if i % 997 == 5:
                lines.append("12x,20")
            if i % 1301 == 9:
                lines.append("  ")
        lines[4500] = "140,-22"
        designs = ("\n".join(lines) + "\n").encode()
        one = self.run_sweep(["dragwise", "--base", IN, "--threads", "1"], stdin=designs)
        many = self.run_sweep(["dragwise", "--base", IN, "--threads", "7"], stdin=designs)
        self.assertEqual(one.returncode, 1, one.stderr)
        self.assertEqual((many.returncode, many.stderr), (one.returncode, one.stderr))
        self.assertEqual(many.stdout, one.stdout)
        rows = one.stdout.decode().splitlines()
        self.assertEqual(rows[-1].split(",")[0], str(9000 + 10 - 1))
        self.assertIn('6,0,12x,20,' + "," * 23 + '"standard input line 8: L: ""12x"" is not a number",,\n',
                      one.stdout.decode())
        self.assertIn(",140,-22,", one.stdout.decode())


if __name__ == "__main__":
    unittest.main()
