"""Tests of tools/plot: which speeds the checks mark and how they are shaded,
the turning circle (drawn only from figures above 0, the ship's outline to
scale), and the result tables one line short, one column too long, followed
by blank lines, empty or too large.

The checks are the real programs of the build (PLOT_PROGRAMS, as for
test_plot.py), run on inputs written in a scratch directory."""

import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, TOOLS)

from plotting import layouts, main, pictures, ranges  # noqa: E402
import fixtures  # noqa: E402

PLOT = os.path.join(TOOLS, "plot")
ROOT = os.path.dirname(TOOLS)
PROGRAMS = os.environ.get("PLOT_PROGRAMS", main.DEFAULT_PROGRAMS)
DATA = fixtures.make()
DRAGWISE = os.path.join(PROGRAMS, "dragwise", "dragwise")
SEACALC_CALL = os.path.join(PROGRAMS, "tools", "seacalc-call")


def example(*path):
    with open(os.path.join(ROOT, "examples", *path)) as f:
        return f.read()


# The example hull of dragwise with the speeds of line 4 replaced.
def dragwise_input(speeds):
    return "".join(example("dragwise", "bare", "IN").splitlines(True)[:3]) + speeds + "\n"


class Scratch(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="plot-marks-")
        self.addCleanup(shutil.rmtree, self.dir)

    def write(self, name, text):
        path = os.path.join(self.dir, name)
        with open(path, "w", newline="") as f:
            f.write(text)
        return path

    def run_dragwise(self, speeds):
        self.write("IN", dragwise_input(speeds))
        subprocess.run([DRAGWISE], cwd=self.dir, input="\n", capture_output=True, text=True, check=True)
        return layouts.read(os.path.join(self.dir, "OUT"))

    def run_hcresist(self, design_speed):
        shutil.copy(os.path.join(ROOT, "examples", "seacalc", "bare", "TMP.txt"), self.dir)
        subprocess.run([SEACALC_CALL, "-C", self.dir, "hcresist", design_speed], capture_output=True, check=True)


class CheckLines(Scratch):
    """Every speed line of a check is read, however wide its speed."""

    def test_speed_lines(self):
        cases = [  # line, (speed, unit, verdict) or None
            ("  18.000 kn     0.2499    0.45  inside", (18.0, "kn", "inside")),
            # a speed of twelve characters leaves one blank before Fn
            ("  10000.000 kn 138.8386    0.45  above the sample, high-speed formulas",
             (10000.0, "kn", "above the sample, high-speed formulas")),
            ("  1000.0000 m/s  23.5200       -  outside", (1000.0, "m/s", "outside")),
            ("  5.4017 m/s    0.1860       -  outside", (5.4017, "m/s", "outside")),
            ("  speed             Fn  Fn max", None),
            ("  Z              4  inside   (tested: 2 to 7 blades)", None),
            ("  wave      0.0184  inside   (wave speed loss over the speed at 15 knots: 0 to below 0.5)", None),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertEqual(ranges.verdicts(line), [expected] if expected else [])

    def test_every_speed_of_dragwise_at_ten_thousand_knots(self):
        self.write("IN", dragwise_input("9998.0 1.0 1025.9 1.18831E-06"))
        found = ranges.run_check([DRAGWISE, "--check"], self.dir)
        self.assertEqual(found, [(9998.0 + k, "kn", "planing: outside any displacement method") for k in range(8)])


class Tolerances(Scratch):
    """A speed of the check is matched to the file's as the two round it."""

    def test_dragwise_speeds_half_a_hundredth_from_the_report(self):
        # The report writes 34.00 kn, the check 34.005 kn.
        result = self.run_dragwise("30.005 2.0 1025.9 1.18831E-06")
        self.assertEqual(result.tables["coefficients"].column("Vk")[:3], [30.0, 32.0, 34.0])
        interpolated, high = "above the sample, interpolated", "above the sample, high-speed formulas"
        self.assertEqual(ranges.speed_marks(result, ranges.Checks(PROGRAMS)),
                         ({2: interpolated, 3: interpolated, 4: interpolated, 5: high, 6: high, 7: high},
                          "dragwise --check"))

    def test_library_speeds_of_five_significant_digits(self):
        # Design speed 21.15 kn: the file's fourth speed 10.880 m/s gives the
        # check 21.1490 kn, whose fifth speed, 11.968 m/s, is the file's
        # 11.969 and the one outside (a cargo liner above Fn 0.30).
        self.run_hcresist("21.15")
        for name in ("resist.dat", "res_Pro.dat"):
            with self.subTest(name=name):
                result = layouts.read(os.path.join(self.dir, name))
                self.assertEqual(ranges.speed_marks(result, ranges.Checks(PROGRAMS)),
                                 ({4: "outside"}, "seacalc-call --check"))

    def test_a_speed_of_another_run_is_not_matched(self):
        found = [(18.02, "kn", "outside"), (20.0, "kn", "outside"), (11.975, "m/s", "outside")]
        self.assertEqual(ranges.match([18.0, 20.0], found, "kn", ranges.KNOT_TOLERANCE), {1: "outside"})
        self.assertEqual(ranges.match([11.969], found, "m/s", ranges.library_tolerance([7.6, 11.969])), {})
        self.assertEqual(ranges.match([18.0], found, "m/s", 1.0), {})  # the unit must agree

    def test_library_tolerance_follows_the_fifth_digit(self):
        for speeds, tolerance in [([7.6, 10.88, 11.969], 0.0021), ([0.7, 9.9], 0.0003),
                                  ([0.07, 0.11], 0.00012), ([math.nan, 0.0], 0.0001)]:
            with self.subTest(speeds=speeds):
                self.assertAlmostEqual(ranges.library_tolerance(speeds), tolerance, delta=1e-12)


class Programs(Scratch):
    """The checking programs: the build's, else those on PATH, else a note."""

    def setUp(self):
        super().setUp()
        path = os.environ.get("PATH", "")
        self.addCleanup(os.environ.__setitem__, "PATH", path)

    def test_found_on_path_without_a_build(self):
        os.environ["PATH"] = os.path.join(PROGRAMS, "tools") + os.pathsep + os.path.join(PROGRAMS, "dragwise")
        checks = ranges.Checks(None)
        self.assertEqual(checks.program("tools", "seacalc-call"), SEACALC_CALL)
        self.assertEqual(checks.program("dragwise", "dragwise"), DRAGWISE)

    def test_a_program_that_cannot_run_is_the_reason(self):
        with self.assertRaisesRegex(ranges.Unchecked, r"^IN --check could not run: "):
            ranges.run_check([self.write("IN", "not a program\n"), "--check"], self.dir)

    def test_not_found_is_the_reason(self):
        self.run_hcresist("20")
        os.environ["PATH"] = self.dir
        result = layouts.read(os.path.join(self.dir, "resist.dat"))
        with self.assertRaisesRegex(ranges.Unchecked, r"^seacalc-call is not found \(--programs DIR\)$"):
            ranges.speed_marks(result, ranges.Checks(self.dir))


class Shading(unittest.TestCase):
    """The spans of mark_speeds on the axes: where, how wide, and the legend."""

    def spans(self, xs, rows):
        fig, axes = pictures.figure("t")
        ax = axes[0]
        pictures.mark_speeds(ax, xs, (rows, "dragwise --check"))
        found = {}
        for patch in ax.patches:
            x = [p[0] for p in patch.get_xy()]
            found[patch.get_gid()] = (min(x), max(x))
        labels = ax.get_legend_handles_labels()[1]
        pictures.plt.close(fig)
        return found, labels

    def test_one_span_a_speed_one_legend_entry_a_verdict(self):
        found, labels = self.spans([10.0, 12.0, 14.0, 16.0, 18.0],
                                   {1: "outside", 2: "outside", 3: "above the sample, interpolated", 4: "outside"})
        self.assertEqual(found, {"mark-range-1": (11.5, 12.5), "mark-range-2": (13.5, 14.5),
                                 "mark-range-3": (15.5, 16.5), "mark-range-4": (17.5, 18.5)})
        self.assertEqual(labels, ["speed outside, by dragwise --check",
                                  "speed above the sample, interpolated, by dragwise --check"])

    def test_a_speed_that_is_not_a_number_gets_no_span(self):
        found, labels = self.spans([10.0, math.nan, 11.0, 13.0], {1: "outside", 2: "outside", 3: "outside"})
        self.assertEqual(found, {"mark-range-2": (10.75, 11.25), "mark-range-3": (12.75, 13.25)})
        self.assertEqual(labels, ["speed outside, by dragwise --check"])

    def test_one_speed_alone(self):
        found, _ = self.spans([7.0], {0: "outside"})
        self.assertEqual(found, {"mark-range-0": (6.99, 7.01)})

    def test_nothing_marked(self):
        self.assertEqual(self.spans([1.0, 2.0], {}), ({}, []))


class Turning(Scratch):
    def test_a_zero_figure_draws_no_turning_circle(self):
        source = os.path.join(DATA, "turnwise", "OUT")
        drawn = [name for name, _ in pictures.turnwise(layouts.read(source), "t")]
        self.assertIn("turning", drawn)
        with open(source, newline="") as f:
            text = f.read()
        transfer = " Transfer                            =    266.06 meters"
        self.assertIn(transfer, text)
        path = self.write("OUT", text.replace(transfer, transfer.replace("266.06", "  0.00")))
        drawn = [name for name, _ in pictures.turnwise(layouts.read(path), "t")]
        pictures.plt.close("all")
        self.assertNotIn("turning", drawn)
        self.assertIn("yaw-response", drawn)

    def test_the_waterline_to_scale_about_the_execute_point(self):
        result = layouts.read(os.path.join(DATA, "turnwise", "OUT"))
        L, B = result.tables["ship"].value("L"), result.tables["ship"].value("B")
        fig = pictures.turnwise_turning(result, "t")
        ship, = [p for p in fig.axes[0].patches if p.get_gid() == "ship"]
        corners = [tuple(v) for v in ship.get_xy()]
        pictures.plt.close(fig)
        self.assertEqual(corners[:5], [(-L / 2, -B / 2), (0.3 * L, -B / 2), (L / 2, 0.0), (0.3 * L, B / 2),
                                       (-L / 2, B / 2)])


class BrokenTables(Scratch):
    """A result one line short or one column too long is refused with its line,
    never drawn and never a traceback; an empty table is what its kind says."""

    FILES = ["resist.dat", "res_Pro.dat", "RES1.tsk", "vint1.dat", "RES2.tsk", "RES3.tsk"]

    def lines(self, name):
        with open(os.path.join(DATA, "seacalc", name), newline="") as f:
            return f.read().split("\r\n")[:-1]

    def test_one_line_short(self):
        for name in self.FILES:
            with self.subTest(name=name):
                path = self.write(name, "\r\n".join(self.lines(name)[:-1]) + "\r\n")
                with self.assertRaisesRegex(layouts.LayoutError, rf"^{path}:\d+: .*(ends|belong)"):
                    layouts.read(path)
        run = subprocess.run([PLOT, "--programs", PROGRAMS, "-o", "out", "res_Pro.dat"], cwd=self.dir,
                             capture_output=True, text=True)
        self.assertEqual((run.returncode, run.stderr),
                         (1, "plot: res_Pro.dat:10: the table ends after 9 lines; 10 belong to it "
                             "(two for each speed)\n"))
        self.assertFalse(os.path.exists(os.path.join(self.dir, "out")))

    def test_one_column_too_long(self):
        for name in self.FILES:
            with self.subTest(name=name):
                lines = self.lines(name)
                width = max(len(line) for line in lines)
                lines[0] = lines[0].ljust(width) + "7"
                path = self.write(name, "\r\n".join(lines) + "\r\n")
                with self.assertRaisesRegex(layouts.LayoutError, rf"^{path}:1: longer than the \d+ columns"):
                    layouts.read(path)

    def test_blank_lines_after_the_table_are_no_rows(self):
        for name in self.FILES:
            with self.subTest(name=name):
                path = self.write(name, "\r\n".join(self.lines(name)) + "\r\n\r\n")
                whole = layouts.read(os.path.join(DATA, "seacalc", name))
                self.assertEqual({k: t.rows for k, t in layouts.read(path).tables.items()},
                                 {k: t.rows for k, t in whole.tables.items()})

    def test_larger_than_any_result(self):
        path = self.write("RES2.tsk", "\r\n".join(self.lines("RES2.tsk")) + "\r\n" + " " * layouts.LARGEST)
        with self.assertRaisesRegex(layouts.LayoutError,
                                    rf"^{path}: larger than {layouts.LARGEST} bytes: not a result file$"):
            layouts.read(path)

    def test_a_file_of_no_kind_is_named_with_the_kinds(self):
        path = self.write("notes.txt", "design notes\n")
        with self.assertRaises(layouts.LayoutError) as e:
            layouts.read(path)
        self.assertEqual(str(e.exception), f"{path}: not a result file this tool draws (dragwise or turnwise OUT, "
                                           "resist.dat, res_Pro.dat, RES1.tsk, vint1.dat, RES2.tsk, RES3.tsk)")

    def test_empty(self):
        for name, message in [("resist.dat", None), ("res_Pro.dat", None),
                              ("RES1.tsk", "the table ends after 0 rows; 5 belong to it"),
                              ("vint1.dat", "the table ends after 0 rows; 5 belong to it"),
                              ("RES2.tsk", "the table ends after 0 rows; 5 belong to it"),
                              ("RES3.tsk", "the file ends after 0 lines; 20 belong to it")]:
            with self.subTest(name=name):
                path = self.write(name, "")
                if message:
                    with self.assertRaisesRegex(layouts.LayoutError, f"^{path}:1: {message}$"):
                        layouts.read(path)
                else:
                    result = layouts.read(path)
                    self.assertEqual([len(t.rows) for t in result.tables.values()], [0])
                    self.assertFalse(pictures.pictures(result, "t"))
        # A design speed of 0 leaves the files empty: a note, nothing drawn.
        shutil.copy(os.path.join(ROOT, "examples", "seacalc", "bare", "TMP.txt"), self.dir)
        run = subprocess.run([PLOT, "--programs", PROGRAMS, "-o", "out", "resist.dat"], cwd=self.dir,
                             capture_output=True, text=True)
        self.assertEqual((run.returncode, run.stderr, run.stdout),
                         (0, "plot: note: resist.dat: holds nothing to draw\n", ""))


if __name__ == "__main__":
    unittest.main()
