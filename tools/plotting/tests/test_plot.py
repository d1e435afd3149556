"""Tests of tools/plot on results of the deliverables (data/, see docs/plot.md)."""

import os
import shutil
import subprocess
import sys
import tempfile
import math
import re
import unittest
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, TOOLS)

from plotting import exchange, layouts, main, pictures, ranges  # noqa: E402
import fixtures  # noqa: E402

PLOT = os.path.join(TOOLS, "plot")
ROOT = os.path.dirname(TOOLS)
# The build whose dragwise and seacalc-call check the speeds (ctest sets it).
PROGRAMS = os.environ.get("PLOT_PROGRAMS", main.DEFAULT_PROGRAMS)
DATA = fixtures.make()
DRAGWISE = os.path.join(DATA, "dragwise", "OUT")
TURNWISE = os.path.join(DATA, "turnwise", "OUT")


def seacalc(name):
    return os.path.join(DATA, "seacalc", name)


# One row per kind: file, kind, table, row, column, the number as the file writes it.
VALUES = [
    (DRAGWISE, "dragwise report", "components", 2, "RW", "201246.4"),
    (DRAGWISE, "dragwise report", "propulsion", 7, "etaH", "1.0972"),
    (TURNWISE, "turnwise report", "turning", 0, "TD", "553.28"),
    (TURNWISE, "turnwise report", "nomoto", 0, "K'", "-3.7693"),
    (seacalc("resist.dat"), "hcresist results", "speeds", 3, "PEK", "329.38"),
    (seacalc("res_Pro.dat"), "hcresist coefficients", "speeds", 1, "Rw/q", "0.90737E-04"),
    (seacalc("res_Pro.dat"), "hcresist coefficients", "speeds", 1, "RW", "7.7092"),
    (seacalc("RES1.tsk"), "hcpropel task 1 results", "diameters", 4, "P", "3502.000"),
    (seacalc("vint1.dat"), "hcpropel task 1 power table", "diameters", 1, "0.9P/d", "2892.585"),
    (seacalc("RES2.tsk"), "hcpropel task 2 results", "iterations", 1, "P", "3002.98"),
    (seacalc("RES3.tsk"), "hcpropel task 3 results", "grid", 4, "P5", "6375.293"),
    (seacalc("RES3.tsk"), "hcpropel task 3 results", "by-revolution", 4, "-P5", "-6375.293"),
]

# One row per picture: file, picture, number of data series.
PICTURES = [
    (DRAGWISE, "OUT-resistance", 9),  # eight stacked components and RT
    (DRAGWISE, "OUT-power", 1),
    (DRAGWISE, "OUT-propulsion", 4),
    (TURNWISE, "OUT-turning", 3),
    (TURNWISE, "OUT-yaw-response", 2),
    (seacalc("resist.dat"), "resist-resistance", 2),
    (seacalc("resist.dat"), "resist-power", 2),
    (seacalc("res_Pro.dat"), "res_Pro-coefficients", 3),
    (seacalc("RES1.tsk"), "RES1-optimum", 6),
    (seacalc("vint1.dat"), "vint1-power", 4),
    (seacalc("RES2.tsk"), "RES2-iterations", 2),
    (seacalc("RES3.tsk"), "RES3-openwater", 3),
    (seacalc("RES3.tsk"), "RES3-performance", 10),  # thrust and power at five rates
]


# Every CSV table of the fixtures and its header: the names with the units of
# the file's layout.
CSV_HEADERS = [
    (DRAGWISE, "OUT-coefficients", "Vk (kn),V (m/s),Fn (-),SLRATIO (-),CF (-),CR (-),CA (-),RF (N)"),
    (DRAGWISE, "OUT-components", "Vk (kn),k1RF (N),RAPP (N),RW (N),RB (N),RTR (N),RA (N),RAIR (N)"),
    (DRAGWISE, "OUT-propulsion", "Vk (kn),RT (N),PE (kW),w (-),t (-),REQTHR (N),etaH (-),etaRR (-)"),
    (TURNWISE, "OUT-ship", "L (m),B (m),Vk (kn)"),
    (TURNWISE, "OUT-derivatives", "m' (-),I'zz (-),Y'v (-),Y'vdot (-),N'v (-),N'vdot (-),Y'r (-),Y'rdot (-),"
                                  "N'r (-),N'rdot (-),Y'delta (-),N'delta (-)"),
    (TURNWISE, "OUT-nomoto", "T1' (-),T2' (-),T3' (-),T4' (-),T' (-),K' (-),K'v (-),TE' (-)"),
    (TURNWISE, "OUT-criteria", "1/|T'| (-),1/|K'| (-),P (-),C (-),phase margin (deg)"),
    (TURNWISE, "OUT-turning", "Vk (kn),delta (deg),STD (m),TD (m),ADV (m),TR (m),VT (kn)"),
    (TURNWISE, "OUT-state", "a22 (-),a23 (-),a32 (-),a33 (-),b2 (-),b3 (-),gamma21 (-),gamma22 (-),"
                            "gamma31 (-),gamma32 (-)"),
    (seacalc("resist.dat"), "resist-speeds", "v (m/s),BR (kN),BRK (kN),PE (10 kW),PEK (10 kW)"),
    (seacalc("res_Pro.dat"), "res_Pro-speeds", "Vk (kn),v (m/s),Fn (-),Rw/q (-),Rb/q (-),Rtr/q (-),CR (-),"
                                               "Re (-),CF (-),unused 10 (-),CA (-),CAPP (-),"
                                               "CR+CF+CA+CAPP (-),RW (kN),unused 15 (-)"),
    (seacalc("RES1.tsk"), "RES1-diameters", "D (m),C (-),J (-),N (rpm),P/D (-),eta0 (-),etaD (-),P (kW),"
                                            "P/d (kW)"),
    (seacalc("vint1.dat"), "vint1-diameters", "D (m),N (rpm),P (kW),P/d (kW),0.9P/d (kW)"),
    (seacalc("RES2.tsk"), "RES2-iterations", "V (kn),Va (m/s),R (kN),PE (kW),T (kN),C (-),Jopt (-),J (-),"
                                             "D (m),KT (-),eta0 (-),P/D (-),etaD (-),P (kW)"),
    (seacalc("RES3.tsk"), "RES3-grid", "J (-),KT (-),KQ (-),s (-),t (-),KTe (-),KQe (-),JV (-)," + ",".join(
        f"JV{g} (-),N{g} (rpm),V{g} (kn),T{g} (kN),P{g} (kW)" for g in range(1, 6))),
    (seacalc("RES3.tsk"), "RES3-by-revolution", ",".join(f"V{i} (kn),T{i} (kN),-P{i} (kW)" for i in range(1, 6))),
]


def ids(svg, prefix):
    return [e.get("id") for e in ET.parse(svg).iter() if (e.get("id") or "").startswith(prefix)]


class Scratch(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="plot-test-")
        self.addCleanup(shutil.rmtree, self.dir)

    def copy(self, source, name=None, edit=None):
        """A copy of a fixture in the scratch directory, edited line by line:
        edit maps line numbers (from 1) to their new text, None removing the line."""
        with open(source, newline="") as f:
            lines = f.read().split("\r\n")
        for number, text in sorted((edit or {}).items(), reverse=True):
            if text is None:
                del lines[number - 1]
            else:
                lines[number - 1] = text
        path = os.path.join(self.dir, name or os.path.basename(source))
        with open(path, "w", newline="") as f:
            f.write("\r\n".join(lines))
        return path

    def plot(self, *args):
        return subprocess.run([PLOT, *args], capture_output=True, text=True, cwd=self.dir)


def expected_files():
    """The expected files scripts/regen-expected writes, relative to the checkout."""
    sys.path.insert(0, os.path.join(ROOT, "tests", "reference"))
    import regenerate
    return regenerate.committed_expected_files()


def contents(path):
    with open(path, "rb") as f:
        return f.read()


class Reading(unittest.TestCase):
    def test_fixtures_are_the_expected_files_of_the_deliverables(self):
        written = expected_files()
        for name, source in fixtures.FROM_EXPECTED.items():
            with self.subTest(fixture=name):
                self.assertTrue(source in written, f"{source}: not an expected file scripts/regen-expected writes")
                self.assertEqual(contents(os.path.join(DATA, name)), contents(os.path.join(ROOT, source)))

    def test_no_kept_fixture_copies_an_expected_file(self):
        """A copy would stay behind when regen-expected rewrites its original."""
        originals = {contents(os.path.join(ROOT, p)): p for p in expected_files()}
        for folder, _, names in os.walk(fixtures.KEPT):
            for name in names:
                path = os.path.join(folder, name)
                with self.subTest(fixture=path):
                    copied = originals.get(contents(path))
                    self.assertIsNone(copied, f"a copy of {copied}: make it from that file in fixtures.py")

    def test_values_equal_the_numbers_in_the_file(self):
        for path, kind, table, row, column, text in VALUES:
            with self.subTest(path=path, column=column):
                result = layouts.read(path)
                self.assertEqual(result.kind, kind)
                t = result.tables[table]
                self.assertEqual(t.column(column)[row], float(text))
                names = [c.name for c in t.columns]
                self.assertEqual(t.texts[row][names.index(column)], text)

    def test_every_field_of_a_row_is_read(self):
        """The fields of these files are blank-separated: the row read is the line split."""
        for path in [DRAGWISE] + [seacalc(n) for n in ("resist.dat", "RES1.tsk", "vint1.dat",
                                                        "RES2.tsk", "res_Pro.dat", "RES3.tsk")]:
            with self.subTest(path=path):
                src = layouts.Source(path)
                for table in layouts.read(path).tables.values():
                    name = os.path.basename(path)
                    span = exchange.file(name).table(table.name).lines_per_row() if path != DRAGWISE else 1
                    for texts, line in zip(table.texts, table.lines):
                        words = " ".join(src.line(n) for n in range(line, line + span)).split()
                        self.assertEqual(texts, words)

    def test_row_and_column_counts(self):
        counts = [(DRAGWISE, {"coefficients": (8, 8), "components": (8, 8), "propulsion": (8, 8)}),
                  (TURNWISE, {"ship": (1, 3), "derivatives": (1, 12), "nomoto": (1, 8), "criteria": (1, 5),
                              "turning": (1, 7), "state": (1, 10)}),
                  (seacalc("res_Pro.dat"), {"speeds": (5, 15)}),
                  (seacalc("RES3.tsk"), {"grid": (5, 33), "by-revolution": (5, 15)})]
        for path, tables in counts:
            with self.subTest(path=path):
                result = layouts.read(path)
                self.assertEqual({n: (len(t.rows), len(t.columns)) for n, t in result.tables.items()},
                                 tables)


    def test_list_entries_read_with_their_quotes(self):
        self.assertEqual(exchange.arguments(r'" Clarke\"s Index   P =", Fixed, 10, 4, "P", "-", "turning index"'),
                         [' Clarke"s Index   P =', "Fixed", "10", "4", "P", "-", "turning index"])
        criteria = exchange.file("OUT", "turnwise").table("criteria")
        self.assertEqual(criteria.column("P").label, ' Clarke"s Turning Index                     P =')
        self.assertEqual([t.headings[-1][:7] for t in exchange.file("OUT", "dragwise").tables], [" V(kts)"] * 3)
        broken = os.path.join(tempfile.mkdtemp(prefix="plot-test-"), "list.h")
        self.addCleanup(shutil.rmtree, os.path.dirname(broken))
        with open(broken, "w") as f:
            f.write('EXCHANGE_FILE("OUT", "dragwise")\nEXCHANGE_TABLE("speeds", 8, 8)\nEXCHANGE_ROW(1)\n')
        with self.assertRaisesRegex(ValueError, rf"^{re.escape(broken)}:3: cannot read the entry"):
            exchange.read(broken)


class Formulas(unittest.TestCase):
    def test_nomoto_step_responses(self):
        cases = [  # K', T1', T2', T3': stable, equal roots, a small unstable root
            (-3.7693, 7.7139, 0.4011, 0.7891),
            (2.0, 3.0, 3.0, 0.5),
            (1.5, -4.0, 0.01, 0.3),
        ]
        for K, T1, T2, T3 in cases:
            with self.subTest(T1=T1, T2=T2):
                r = [pictures.second_order(K, T1, T2, T3, t) for t in (0.0, 1e-4, 1e4)]
                self.assertAlmostEqual(r[0], 0.0, places=12)
                # the slope at the start is K T3 / (T1 T2)
                self.assertAlmostEqual(r[1] / 1e-4, K * T3 / (T1 * T2), delta=abs(K) * 0.05)
                if T1 > 0:
                    self.assertAlmostEqual(r[2], K, places=9)
                else:
                    self.assertTrue(math.isinf(r[2]) or math.isnan(r[2]))
        near = pictures.second_order(2.0, 3.0, 3.0 + 1e-5, 0.5, 2.0)
        self.assertAlmostEqual(pictures.second_order(2.0, 3.0, 3.0, 0.5, 2.0), near, places=5)
        self.assertAlmostEqual(pictures.first_order(2.0, 3.0, 3.0), 2.0 * (1 - math.exp(-1)))

    def test_total_coefficient_times_q_is_the_total_resistance(self):
        coefficients = layouts.read(seacalc("res_Pro.dat")).tables["speeds"]
        totals = layouts.read(seacalc("resist.dat")).tables["speeds"].column("BR")
        CT = pictures.total_coefficient(coefficients)
        q = [rw / cw for rw, cw in zip(coefficients.column("RW"), coefficients.column("Rw/q"))]
        self.assertEqual(len(CT), 5)
        for ct, q_, BR in zip(CT, q, totals):
            self.assertAlmostEqual(ct * q_ / BR, 1.0, delta=2e-4)

    def test_given_power_only_from_a_step_not_limited(self):
        table = layouts.read(seacalc("RES2.tsk")).tables["iterations"].computed_rows()
        self.assertAlmostEqual(pictures.given_power(table), 3000, delta=1)
        V, P = table.rows[0][0], table.rows[0][13]
        for factor in (1.3333, 0.66667):
            table.rows[1][0] = V * factor
            with self.subTest(factor=factor):
                self.assertIsNone(pictures.given_power(table))
        table.rows[1][0] = V * 1.1
        self.assertAlmostEqual(pictures.given_power(table), P * 1.1**3, delta=1e-6 * P)


class SpeedRanges(Scratch):
    """The speeds the programs' own checks find outside the method's ranges are
    shaded in the resistance pictures, with the check's verdict in the legend."""

    def test_speed_lines_read_leniently(self):
        text = "\n".join([
            "Hull        value  A        B",
            "  CP       0.5833  outside  inside",
            "  speed             Fn  Fn max",
            "  25.000 kn     0.2868    0.45  inside",
            "  40.000 kn     0.4589    0.45  outside",
            "  52.000 kn     0.5967       -  above Fn 0.55: high-speed formula",
            "  10.2889 m/s   0.2827    0.30  not physical",
            "  Z              4  inside   (tested: 2 to 7 blades)",
        ])
        self.assertEqual(ranges.verdicts(text), [
            (25.0, "kn", "inside"), (40.0, "kn", "outside"),
            (52.0, "kn", "above Fn 0.55: high-speed formula"), (10.2889, "m/s", "not physical")])
        found = ranges.verdicts(text)
        self.assertEqual(ranges.match([25.0, 40.0, 52.0], found, "kn", 0.0051),
                         {1: "outside", 2: "above Fn 0.55: high-speed formula"})

    @staticmethod
    def pictures_of(*files):
        """Every picture of PICTURES that these fixtures draw: each shades its speeds."""
        return [name for path, name, _ in PICTURES if path in files]

    def marked(self, svg):
        rows = sorted({int(i.rsplit("-", 1)[1]) for i in ids(svg, "mark-range-")})
        texts = {t.text for t in ET.parse(svg).iter("{http://www.w3.org/2000/svg}text")}
        return rows, sorted(t for t in texts if t and t.startswith("speed "))

    def test_dragwise_speeds_outside_are_marked(self):
        # The 1982 ship fits types C, D, E (Fn max 0.45): 38 and 39 kn inside.
        with open(os.path.join(ROOT, "examples", "validation", "hm1982.IN")) as f:
            lines = f.read().split("\n")
        lines[3] = "38.0 1.0 1025.0 1.1883E-06"
        with open(os.path.join(self.dir, "IN"), "w") as f:
            f.write("\n".join(lines))
        subprocess.run([os.path.join(PROGRAMS, "dragwise", "dragwise")], cwd=self.dir, input="\n",
                       capture_output=True, text=True, check=True)
        run = self.plot("--programs", PROGRAMS, "OUT")
        self.assertEqual((run.returncode, run.stderr), (0, ""))
        for name in self.pictures_of(DRAGWISE):
            with self.subTest(picture=name):
                rows, legend = self.marked(os.path.join(self.dir, name + ".svg"))
                self.assertEqual(rows, [2, 3, 4, 5, 6, 7])
                self.assertTrue(legend and all(t.endswith(", by dragwise --check") and "inside" not in t
                                               for t in legend), legend)

    def test_library_speeds_outside_are_marked(self):
        shutil.copy(os.path.join(ROOT, "examples", "seacalc", "bare", "TMP.txt"), self.dir)
        subprocess.run([os.path.join(PROGRAMS, "tools", "seacalc-call"), "-C", self.dir, "hcresist", "20"],
                       capture_output=True, check=True)
        run = self.plot("--programs", PROGRAMS, "resist.dat", "res_Pro.dat")
        self.assertEqual((run.returncode, run.stderr), (0, ""))
        for name in self.pictures_of(seacalc("resist.dat"), seacalc("res_Pro.dat")):
            with self.subTest(picture=name):
                # Cargo liner only (Fn max 0.30): the fifth speed, Fn 0.311, is outside.
                self.assertEqual(self.marked(os.path.join(self.dir, name + ".svg")),
                                 ([4], ["speed outside, by seacalc-call --check"]))

    def test_unchecked_speeds_are_a_note(self):
        run = self.plot("--programs", PROGRAMS, DRAGWISE)
        self.assertEqual(run.returncode, 0)
        self.assertEqual(run.stderr, f"plot: note: {DRAGWISE}: speeds not checked against the method's "
                                     "ranges: no IN beside it\n")
        self.assertEqual(self.plot("--no-check", DRAGWISE).stderr, "")
        out = self.copy(DRAGWISE)
        with open(os.path.join(self.dir, "IN"), "w") as f:
            f.write("140.0 22.0\n")  # cut after two values
        run = self.plot("--programs", PROGRAMS, out)
        self.assertEqual(run.returncode, 0)
        self.assertRegex(run.stderr, rf"^plot: note: {re.escape(out)}: speeds not checked against the "
                                     r"method's ranges: dragwise --check ended with status \d+ and no speed: "
                                     r".*IN.*\n$")


class Pictures(Scratch):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="plot-pictures-")
        files = sorted({path for path, _, _ in PICTURES}, key=str)
        with open(os.devnull, "w") as quiet:
            stdout, sys.stdout = sys.stdout, quiet
            try:
                cls.status = main.main(["-o", cls.out, "--csv", *files])
            finally:
                sys.stdout = stdout

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out)

    def test_one_picture_per_kind_with_its_series(self):
        self.assertEqual(self.status, 0)
        for _, name, count in PICTURES:
            with self.subTest(picture=name):
                svg = os.path.join(self.out, name + ".svg")
                self.assertEqual(len(ids(svg, "series-")), count)

    def test_turning_circle_marks_the_report_figures(self):
        svg = os.path.join(self.out, "OUT-turning.svg")
        marks = ids(svg, "mark-")
        for key in ("advance", "transfer", "tactical", "steady-diameter"):
            self.assertIn(f"mark-{key}", marks)
        texts = " ".join(t.text or "" for t in ET.parse(svg).iter("{http://www.w3.org/2000/svg}text"))
        for figure in ("469.70", "266.06", "553.28", "460.98"):
            self.assertIn(figure, texts)

    def test_given_power_recovered_from_the_speed_steps(self):
        svg = os.path.join(self.out, "RES2-iterations.svg")
        self.assertEqual(ids(svg, "mark-given-power"), ["mark-given-power"])
        texts = " ".join(t.text or "" for t in ET.parse(svg).iter("{http://www.w3.org/2000/svg}text"))
        self.assertIn("3000 kW", texts)

    def test_every_csv_header_with_its_units(self):
        for _, name, header in CSV_HEADERS:
            with self.subTest(table=name):
                with open(os.path.join(self.out, name + ".csv")) as f:
                    self.assertEqual(f.readline().rstrip("\n"), header)

    def test_csv_header_of_names_and_units_and_the_fields_as_written(self):
        with open(os.path.join(self.out, "RES2-iterations.csv")) as f:
            lines = f.read().splitlines()
        self.assertEqual(lines[0], "V (kn),Va (m/s),R (kN),PE (kW),T (kN),C (-),Jopt (-),J (-),"
                                   "D (m),KT (-),eta0 (-),P/D (-),etaD (-),P (kW)")
        self.assertEqual(lines[2].split(",")[-1], "3002.98")
        self.assertEqual(len(lines), 6)

    def test_the_same_svg_on_every_run(self):
        self.plot("-o", "again", DRAGWISE)
        for name in ("OUT-resistance", "OUT-power"):
            with open(os.path.join(self.out, name + ".svg"), "rb") as a, \
                 open(os.path.join(self.dir, "again", name + ".svg"), "rb") as b:
                self.assertEqual(a.read(), b.read())

    def test_every_picture_drawn_is_listed_and_documented(self):
        # A new picture fails here until PICTURES above holds it with its
        # series and the table of docs/plot.md ("What it draws") names it.
        drawn = sorted(f[:-len(".svg")] for f in os.listdir(self.out) if f.endswith(".svg"))
        self.assertEqual(drawn, sorted(name for _, name, _ in PICTURES),
                         "the pictures of the fixtures and PICTURES of this test")
        with open(os.path.join(ROOT, "docs", "plot.md"), encoding="utf-8") as f:
            page = f.read()
        documented = set(re.findall(r"^\|[^|]*\| `([\w-]+)` \|", page, re.M))
        for name in drawn:
            self.assertIn(name, documented, f"docs/plot.md: a row of the table of pictures for `{name}`")
        shading = page.split("## Speeds outside the method")[1].split("\n## ")[0]
        for path, name, _ in PICTURES:
            if layouts.read(path).kind in pictures.MARKED:
                self.assertTrue(f"`{name}`" in shading,
                                f"docs/plot.md, Speeds outside the method: name `{name}` among the pictures that shade")

    def test_every_kind_of_file_is_drawn_and_has_a_fixture(self):
        with_fixture = {layouts.read(path).kind for path, _, _ in PICTURES}
        for kind in layouts.KINDS:
            with self.subTest(kind=kind.name):
                self.assertIn(kind.name, pictures.DRAW, "pictures.DRAW: a drawing for the kind")
                self.assertIn(kind.name, with_fixture, "PICTURES: a fixture in data/ that draws the kind")

    def test_every_group_of_tests_runs_in_ctest(self):
        with open(os.path.join(TOOLS, "plot.cmake")) as f:
            groups = re.search(r"foreach\(group ([^)]*)\)", f.read())[1].split()
        classes = [name for name, c in globals().items()
                   if isinstance(c, type) and issubclass(c, unittest.TestCase) and c is not Scratch
                   and any(n.startswith("test") for n in vars(c))]
        self.assertEqual(sorted(groups), sorted(classes), "tools/plot.cmake: a ctest group per class of tests")

    def test_png(self):
        run = self.plot("--png", seacalc("RES3.tsk"))
        self.assertEqual((run.returncode, run.stdout),
                         (0, "./RES3-openwater.png\n./RES3-performance.png\n"))
        with open(os.path.join(self.dir, "RES3-openwater.png"), "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


def artist(fig, gid):
    """The one artist of a figure with this gid."""
    found = [a for ax in fig.axes for a in ax.get_children() if a.get_gid() == gid]
    assert len(found) == 1, (gid, len(found))
    return found[0]


def xy(fig, gid):
    return [tuple(p) for p in artist(fig, gid).get_xydata()]


def length(points):
    (x0, y0), (x1, y1) = points[0], points[-1]
    return math.hypot(x1 - x0, y1 - y0)


class Geometry(unittest.TestCase):
    """The drawn figures against the report's: a picture that misplaces them fails."""

    def tearDown(self):
        pictures.plt.close("all")

    def test_turning_circle_to_the_report_figures(self):
        result = layouts.read(TURNWISE)
        t = result.tables["turning"]
        STD, TD, ADV, TR = (t.value(k) for k in ("STD", "TD", "ADV", "TR"))
        fig = pictures.turnwise_turning(result, "t")
        circle = xy(fig, "series-steady")
        xs, ys = [p[0] for p in circle], [p[1] for p in circle]
        self.assertAlmostEqual(max(xs) - min(xs), STD, delta=1e-6 * STD)
        self.assertAlmostEqual(max(ys) - min(ys), STD, delta=1e-6 * STD)
        path = xy(fig, "series-path")
        # Execute point, 90 degrees at (advance, transfer), 180 degrees at the
        # tactical diameter, on the same side as the transfer and one steady
        # radius behind the 90-degree point; the steady circle passes there.
        self.assertEqual(path[0], (0.0, 0.0))
        self.assertIn((ADV, TR), path)
        end = path[-1]
        self.assertAlmostEqual(end[0], ADV - STD / 2, delta=1e-9 * ADV)
        self.assertAlmostEqual(end[1], TD, delta=1e-9 * TD)
        self.assertGreater(end[1] * TR, 0)
        self.assertLess(path[-1][0], path[-2][0])  # heading back at 180 degrees
        self.assertAlmostEqual(max(ys), TD, delta=1e-6 * TD)
        self.assertAlmostEqual(xs[ys.index(max(ys))], end[0], delta=1e-6 * STD)
        for key, figure in (("advance", ADV), ("transfer", TR), ("tactical", TD), ("steady-diameter", STD)):
            with self.subTest(mark=key):
                self.assertAlmostEqual(length(xy(fig, f"mark-{key}")), figure, delta=1e-9 * figure)

    def stack(self, path):
        """Thickness of each stacked area at each speed, and the RT line (kN)."""
        result = layouts.read(path)
        fig = pictures.dragwise_resistance(result, "t")
        speeds = result.tables["coefficients"].column("Vk")
        heights = {}
        for _, name, _ in pictures.RESISTANCE_PARTS:
            vertices = artist(fig, f"series-{name}").get_paths()[0].vertices
            heights[name] = []
            for v in speeds:
                at = [y for x, y in vertices if abs(x - v) < 1e-9]
                heights[name].append(max(at) - min(at))
        top = artist(fig, "series-RAIR").get_paths()[0].vertices[:, 1].max()
        return result, heights, [y for _, y in xy(fig, "series-RT")], top

    def test_stacked_areas_add_to_the_total(self):
        with open(DRAGWISE, newline="") as f:
            margin = float(f.read().split("Design Margin on RT,PE,REQ.THR (%)")[1].split()[1]) / 100
        result, heights, total, _ = self.stack(DRAGWISE)
        t = result.tables
        for k, RT in enumerate(t["propulsion"].column("RT")):
            with self.subTest(speed=k):
                for table, name, _ in pictures.RESISTANCE_PARTS:
                    self.assertAlmostEqual(heights[name][k], t[table].column(name)[k] / 1000, delta=1e-9)
                stacked = sum(h[k] for h in heights.values())
                # eight fields and RT of 0.1 N each: half a unit of each
                self.assertAlmostEqual(stacked * (1 + margin), RT / 1000, delta=0.0005 * 9 * (1 + margin))
                self.assertAlmostEqual(total[k], RT / 1000, delta=1e-9)

    def test_a_non_finite_wave_resistance_keeps_the_areas_above_it(self):
        scratch = tempfile.mkdtemp(prefix="plot-test-")
        self.addCleanup(shutil.rmtree, scratch)
        with open(DRAGWISE, newline="") as f:
            lines = f.read().split("\r\n")
        row = next(n for n, line in enumerate(lines) if line.startswith(" V(kts)   RF*K1")) + 4
        lines[row] = lines[row][:26] + "*" * 10 + lines[row][36:]
        path = os.path.join(scratch, "OUT")
        with open(path, "w", newline="") as f:
            f.write("\r\n".join(lines))
        result, heights, _, top = self.stack(path)
        self.assertEqual(len(result.notes), 1)
        self.assertTrue(math.isfinite(top))
        self.assertEqual(heights["RW"][2], 0.0)
        components = result.tables["components"]
        for name in ("RB", "RTR", "RA", "RAIR"):
            with self.subTest(above=name):
                self.assertAlmostEqual(heights[name][2], components.column(name)[2] / 1000, delta=1e-9)

    def test_resistance_in_kn_and_power_in_kw_against_knots(self):
        speeds = layouts.read(seacalc("resist.dat")).tables["speeds"]
        _, power = pictures.resist(layouts.read(seacalc("resist.dat")), "t")
        drawn = xy(power[1], "series-PE")
        self.assertAlmostEqual(drawn[3][0], 15.0, delta=1e-4)  # the design speed, hcresist 15
        self.assertEqual([y for _, y in drawn], [10 * p for p in speeds.column("PE")])
        fig = pictures.dragwise_resistance(layouts.read(DRAGWISE), "t")
        self.assertEqual(fig.axes[0].get_ylabel(), "resistance (kN)")

    def test_per_propeller_and_ship_quantities_labelled(self):
        fig, = [f for _, f in pictures.res2(layouts.read(seacalc("RES2.tsk")), "t")]
        labels = [artist(fig, gid).get_label() for gid in ("series-P", "series-PE")]
        self.assertEqual(labels, ["power P of one propeller, by iteration",
                                  "effective power PE of the ship (all propellers)"])


class BrokenInputs(Scratch):
    def test_message_and_status(self):
        rows = "  5.000  1.318  0.587   102.997   0.934   0.601   0.687    3145.591    3145.591"
        cases = [  # name, fixture, edit, message
            ("truncated seacalc table", seacalc("RES2.tsk"), {4: None, 5: None},
             "RES2.tsk:4: the table ends after 3 rows; 5 belong to it"),
            ("line cut short", seacalc("res_Pro.dat"), {4: " 0.20062E-02  0.0000"},
             "res_Pro.dat:4: column 11 (CA) is empty"),
            ("truncated report table", DRAGWISE, {106: None, 107: None},
             "OUT:106: the table \"V(kts)   RF*K1      RAPP      RW         RB       RTR       RA"
             "       RAIR\" ends after 6 rows; 8 belong to it"),
            ("non-number", seacalc("RES1.tsk"), {1: rows.replace("102.997", "1O2.997")},
             "RES1.tsk:1: column 4 (N): \"1O2.997\" is not a number"),
            ("report section cut", TURNWISE, {154: None},
             "OUT:138: the section has no line \"Tactical Diameter                   =\""),
            ("extra row", seacalc("RES1.tsk"), {6: rows},
             "RES1.tsk:6: more rows than the 5 of the table"),
        ]
        for name, fixture, edit, message in cases:
            with self.subTest(name):
                path = self.copy(fixture, edit=edit)
                run = self.plot("-o", "out", path)
                self.assertEqual(run.returncode, 1)
                self.assertEqual(run.stderr, f"plot: {self.dir}/{message}\n")
                self.assertFalse(os.path.exists(os.path.join(self.dir, "out")))

    def test_a_cut_task_file_is_an_error_at_every_length(self):
        """A RES2.tsk or RES3.tsk cut anywhere short of its last digit is refused
        with its line, never read or drawn, never a traceback."""
        for name in ("RES2.tsk", "RES3.tsk"):
            with open(seacalc(name), "rb") as f:
                data = f.read()
            end = len(data.rstrip())
            path = os.path.join(self.dir, name)
            for cut in range(0, end, 7 if name == "RES3.tsk" else 3):
                with self.subTest(name=name, cut=cut):
                    with open(path, "wb") as f:
                        f.write(data[:cut])
                    with self.assertRaises(layouts.LayoutError):
                        layouts.read(path)
            with open(path, "wb") as f:
                f.write(data[:end - 1])  # the last digit lost
            run = self.plot("-o", "out", path)
            self.assertEqual(run.returncode, 1)
            self.assertRegex(run.stderr, rf"^plot: {re.escape(path)}:\d+: [^\n]*\n$")
            self.assertFalse(os.path.exists(os.path.join(self.dir, "out")))

    def test_unknown_files(self):
        notes = os.path.join(self.dir, "notes.txt")
        with open(notes, "w") as f:  # as wide as a line of resist.dat
            f.write("design notes: resistance at five speeds, from the tank tests\n")
        out = self.copy(DRAGWISE, edit={6: "  Source: elsewhere"})
        run = self.plot(notes, out, seacalc("RES3.tsk"))
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stderr.splitlines(), [
            f"plot: {notes}: not a result file this tool draws ({layouts.KNOWN})",
            f"plot: {out}:1: an OUT file that is neither a dragwise nor a turnwise report"])
        self.assertEqual(sorted(os.listdir(self.dir)), ["OUT", "notes.txt"])

    def test_missing_file_and_usage(self):
        run = self.plot("RES9.tsk")
        self.assertEqual((run.returncode, run.stderr),
                         (1, "plot: RES9.tsk: cannot read: No such file or directory\n"))
        self.assertEqual(self.plot().returncode, 2)

    def test_asterisks_are_a_gap_with_a_note(self):
        row = " 14.000  5.042    300.00   2160.65    375.00  0.815  0.523  0.523  4.822  0.169" \
              "  0.587  0.816  0.671**********"
        path = self.copy(seacalc("RES2.tsk"), edit={1: row})
        run = self.plot(path)
        self.assertEqual(run.returncode, 0)
        self.assertEqual(run.stderr, f"plot: note: {path}:1: column 14 (P) holds no finite value "
                                     "(\"**********\")\n")

    def test_nothing_to_draw_is_a_note(self):
        first_page = self.copy(TURNWISE, edit={n: None for n in range(67, 196)})
        refused = os.path.join(self.dir, "RES1.tsk")
        with open(refused, "w", newline="") as f:
            zeros = "".join(f"{0:{w}.3f}" for w in (7, 7, 7, 10, 8, 8, 8, 12, 12))
            f.write(f"{zeros}\r\n" * 5)
        run = self.plot("--csv", first_page, refused)
        self.assertEqual(run.returncode, 0)
        self.assertEqual(run.stderr.splitlines(), [f"plot: note: {first_page}: holds nothing to draw",
                                                   f"plot: note: {refused}: holds nothing to draw"])
        self.assertEqual(run.stdout.splitlines(), ["./OUT-ship.csv", "./RES1-diameters.csv"])

    def test_renamed_result_known_by_its_layout(self):
        path = self.copy(seacalc("RES2.tsk"), name="ship-a.res")
        run = self.plot("--csv", path)
        self.assertEqual((run.returncode, run.stderr), (0, ""))
        self.assertEqual(run.stdout.splitlines(), ["./ship-a-iterations.svg", "./ship-a-iterations.csv"])

    def test_two_files_of_one_name_refused(self):
        run = self.plot(seacalc("RES3.tsk"), self.copy(seacalc("RES3.tsk")))
        self.assertEqual(run.returncode, 1)
        self.assertIn("would both write RES3-openwater.svg", run.stderr)
        self.assertEqual(os.listdir(self.dir), ["RES3.tsk"])


if __name__ == "__main__":
    unittest.main()
