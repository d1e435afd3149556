"""navcalc's calculations against the programs: each example and a few
hundred generated designs through navcalc.dragwise, navcalc.turnwise and
navcalc.resistance print, field by field, what dragwise, turnwise and
hcresist print for the same input file."""

import os
import random
import re
import subprocess
import sys
import tempfile
import unittest
import warnings

import numpy as np
import pandas as pd

import navcalc

EXAMPLES = os.environ["NAVCALC_EXAMPLES"]
# The generated designs lie outside the data as often as not: their verdicts are tested below.
warnings.simplefilter("ignore", navcalc.RangeWarning)
BUILD = os.environ["NAVCALC_BUILD"]
# The report tables of the list of exchange files, through the plotting tool's reader.
sys.path.insert(0, os.path.join(EXAMPLES, "..", "tools"))
from plotting import exchange  # noqa: E402


def fixed(v, w, d):
    """A fixed-point field as the reports print it (F w.d)."""
    s = "%.*f" % (d, float(v))
    if s.startswith("-") and not any(c in "123456789" for c in s):
        s = s[1:]
    if len(s) > w and s.lstrip("-").startswith("0."):
        s = s.replace("0.", ".", 1)
    return "*" * w if len(s) > w else s.rjust(w)


def run_program(program, file_name, values):
    """The console and the report of a program run on the file of values."""
    with tempfile.TemporaryDirectory() as folder:
        navcalc.save(os.path.join(folder, file_name), values)
        done = subprocess.run([os.path.join(BUILD, program, program)], cwd=folder, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=60)
        report = os.path.join(folder, "OUT")
        out = open(report, "rb").read().decode("ascii") if os.path.exists(report) else None
        return done.stdout.decode("ascii"), out


def varied_in(rng, base):
    L = rng.uniform(60, 300)
    B = L / rng.uniform(4, 9)
    TA = B / rng.uniform(2.2, 4)
    return dict(base, L=L, B=B, TF=TA * rng.uniform(0.85, 1.0), TA=TA, DB=TA * 1.8, CB=rng.uniform(0.5, 0.85),
                CM=rng.uniform(0.9, 0.995), CWP=rng.uniform(0.7, 0.9), margin=rng.choice([0, 0.05, 0.1]),
                XAPP=rng.choice([0, 0.04, 150.0]), ABT=rng.choice([0, rng.uniform(1, 20)]),
                hB=TA * rng.uniform(0.2, 0.7), AT=rng.choice([0, rng.uniform(1, 20)]),
                Cstern=rng.choice([-25, -10, 0, 10]), propType=rng.choice([1, 2, 3]),
                lcb=rng.uniform(-4, 4), S=rng.choice([0, L * B * 1.1]), iE=rng.choice([0, rng.uniform(10, 40)]),
                V1=rng.uniform(6, 18), dV=rng.uniform(0.5, 2))


def dragwise_tables(result):
    """Page 2 of dragwise's report from a navcalc result: the rows of its three
    tables, each value the result's column of the table's symbol."""
    rows = []
    for table in exchange.file("OUT", "dragwise").tables:
        rows += ["".join(fixed(getattr(result, c.name)[i], c.width, c.decimals) for c in table.columns)
                 for i in range(len(result))]
    return rows


# Page 1 of dragwise's report: the label and field of each hull quantity.
PAGE_ONE = [("T", "Mean Draft (m)", 10, 2), ("CP", "Prismatic Coefficient on LWL CP", 10, 4),
            ("volume", "Molded Volume (m^3)", 10, 1), ("S", "Wetted Surface (m^2)", 10, 2),
            ("iE", "Half Angle of Entrance (deg)", 10, 2)]


def page_one(hull):
    return [fixed(hull[column][0], w, d) for column, _, w, d in PAGE_ONE]


def report_page_one(out):
    lines = out.split("\r\n")
    return [next(line.split("=", 1)[1] for line in lines if line.startswith("      " + label))
            for _, label, _, _ in PAGE_ONE]


def report_tables(out):
    """The 24 table rows of page 2 of a dragwise report."""
    lines = out.split("\r\n")
    start = next(i for i, line in enumerate(lines) if line.startswith("  Speed, Resistance Coefficients"))
    return [line for line in lines[start:] if len(line) >= 56 and line[:6].strip() and line[3] == "."]


class Dragwise(unittest.TestCase):
    def check(self, values):
        console, out = run_program("dragwise", "IN", values)
        try:
            result = navcalc.dragwise(**values)
        except navcalc.CalculationStop as stop:
            self.assertIsNone(out)
            self.assertIn("Error of taking sqare root of a negative number.", console)
            self.assertIn(str(stop).split(". ", 1)[1], console)
            return "stop"
        self.assertEqual(dragwise_tables(result), report_tables(out))
        self.assertEqual(page_one(navcalc.dragwise_hull(**values)), report_page_one(out))
        return "completed"

    def test_the_examples(self):
        for path in [os.path.join(EXAMPLES, "dragwise", "bare", "IN"),
                     os.path.join(EXAMPLES, "validation", "h1984.IN"),
                     os.path.join(EXAMPLES, "validation", "hm1982.IN")]:
            with self.subTest(path):
                self.assertEqual(self.check(navcalc.load(path, layout="IN")), "completed")

    def test_generated_designs(self):
        rng = random.Random(2027)
        base = navcalc.load(os.path.join(EXAMPLES, "dragwise", "bare", "IN"))
        outcomes = [self.check(varied_in(rng, base)) for _ in range(150)]
        # Both outcomes are exercised.
        self.assertGreater(outcomes.count("completed"), 100)
        self.assertGreater(outcomes.count("stop"), 0)

    def test_a_code_that_is_not_whole_is_an_input_error(self):
        base = navcalc.load(os.path.join(EXAMPLES, "dragwise", "bare", "IN"))
        with self.assertRaises(navcalc.InputError) as caught:
            navcalc.dragwise(**dict(base, propType=1.5))
        self.assertEqual(str(caught.exception), "propType: 1.5 is not an integer code")

    def test_a_value_beyond_the_float_range_is_an_input_error(self):
        base = navcalc.load(os.path.join(EXAMPLES, "dragwise", "bare", "IN"))
        for name, value, message in [("L", 1e300, "L: 1e+300 is out of range"),
                                     ("nu", -3.5e38, "nu: -3.5e+38 is out of range")]:
            with self.subTest(name):
                with self.assertRaises(navcalc.InputError) as caught:
                    navcalc.dragwise(**dict(base, **{name: value}))
                self.assertEqual(str(caught.exception), message)
        # The largest float is a value; the resistances it makes overflow, an error naming them.
        with self.assertRaises(navcalc.CalculationStop) as caught:
            navcalc.dragwise(**dict(base, AT=3.4028234663852886e38))
        self.assertTrue(str(caught.exception).startswith("not a finite number: RW, RTR"), str(caught.exception))

    def test_arguments_are_named_as_in_the_file(self):
        base = navcalc.load(os.path.join(EXAMPLES, "dragwise", "bare", "IN"))
        with self.assertRaises(TypeError) as caught:
            navcalc.dragwise(**dict(base, Lwl=140))
        self.assertIn("unexpected arguments Lwl", str(caught.exception))
        self.assertEqual(list(navcalc.dragwise.__signature__.parameters)[:3], ["L", "B", "DB"])
        self.assertIn("PE         kW", navcalc.dragwise.__doc__)


# The result column of each value of turnwise's report tables, in the list's
# order (None: an input echoed).
TURNWISE_COLUMNS = {
    "derivatives": ["mp", "Izp", "Yv", "Yvdot", "Nv", "Nvdot", "Yr", "Yrdot", "Nr", "Nrdot", "Ydelta", "Ndelta"],
    "nomoto": ["T1", "T2", "T3", "T4", "Tp", "Kp", "Kvp", "TEp"],
    "criteria": ["invT", "invK", "P", "C", "PM"],
    "turning": [None, None, "STD", "TD", "ADV", "TR", "VT"],
    "state": ["a22", "a23", "a32", "a33", "b2", "b3", "g21", "g22", "g31", "g32"],
}


def report_value(out, label):
    """The field after a value's label in a report."""
    return next(line[len(label):].split()[0] for line in out.split("\r\n") if line.startswith(label))


class Turnwise(unittest.TestCase):
    def check(self, values):
        _, out = run_program("turnwise", "INM", values)
        r = navcalc.turnwise(**values)
        for name, result_columns in TURNWISE_COLUMNS.items():
            listed = exchange.file("OUT", "turnwise").table(name).columns
            self.assertEqual(len(listed), len(result_columns), name)
            pairs = [(c, k) for c, k in zip(listed, result_columns) if k]
            self.assertEqual([fixed(r[k][0], c.width, c.decimals).strip() for c, k in pairs],
                             [report_value(out, c.label) for c, _ in pairs], name)

    def test_the_example_and_generated_designs(self):
        rng = random.Random(27)
        base = navcalc.load(os.path.join(EXAMPLES, "turnwise", "bare", "INM"))
        designs = [base] + [dict(base, L=L, B=L / rng.uniform(5, 8), TF=rng.uniform(5, 9), TA=rng.uniform(6, 10),
                                 CB=rng.uniform(0.55, 0.8), LCG=rng.uniform(-2, 2), Vk=rng.uniform(8, 22),
                                 HT=rng.choice([1000, rng.uniform(1.3, 5)]), propellerCount=rng.choice([1, 2]),
                                 delta=rng.uniform(15, 35))
                            for L in [rng.uniform(80, 300) for _ in range(40)]]
        for values in designs:
            with self.subTest(L=values["L"]):
                self.check(values)

    def test_options_left_out_are_zero(self):
        base = navcalc.load(os.path.join(EXAMPLES, "turnwise", "bare", "INM"))
        r = navcalc.turnwise(**dict(base, criteriaOption=0, stateOption=0))
        self.assertEqual((r.Yv[0], r.a22[0]), (0.0, 0.0))
        self.assertGreater(r.STD[0], 0)


class Resistance(unittest.TestCase):
    FILES = ["resist.dat", "res_Pro.dat"]

    def hcresist(self, values, speed):
        with tempfile.TemporaryDirectory() as folder:
            navcalc.save(os.path.join(folder, "TMP.txt"), values)
            subprocess.run([os.path.join(BUILD, "tools", "seacalc-call"), "hcresist", repr(speed)], cwd=folder,
                           capture_output=True, check=True, timeout=60)
            return {name: open(os.path.join(folder, name)).read().splitlines() for name in self.FILES}

    @staticmethod
    def fields(line):
        return [float(line[i:i + 12]) for i in range(0, len(line), 12)]

    def test_the_result_files_of_hcresist(self):
        rng = random.Random(5)
        base = navcalc.load(os.path.join(EXAMPLES, "seacalc", "bare", "TMP.txt"))
        designs = [(base, 15.0)] + [(dict(base, L=rng.uniform(80, 250), Cb=rng.uniform(0.55, 0.8),
                                          S=rng.choice([0.0, 4000.0]), Abt=rng.choice([0.0, 9.0])),
                                     rng.uniform(10, 22)) for _ in range(20)]
        for values, speed in designs:
            with self.subTest(L=values["L"], speed=speed):
                files = self.hcresist(values, speed)
                r = navcalc.resistance(**values, design_speed=speed)
                columns = [("v", "BR", "BRK", "PE", "PEK")]
                printed = np.array([self.fields(line) for line in files["resist.dat"]])
                ours = np.array([[r[c][i] for c in columns[0]] for i in range(5)], dtype=np.float64)
                np.testing.assert_allclose(ours, printed, rtol=6e-5)
                pro = [self.fields(line) for line in files["res_Pro.dat"]]
                first = np.array([p for p in pro[0::2]])
                second = np.array([p for p in pro[1::2]])
                ours1 = np.array([[r[c][i] for c in ("Vk", "v", "Fn", "CW", "CBulb", "CTR", "CR", "Re")]
                                  for i in range(5)], dtype=np.float64)
                ours2 = np.array([[r.CF[i], 0.0, r.CA[i], r.CAPP[i], r.CSUM[i], r.Rw[i], 0.0] for i in range(5)],
                                 dtype=np.float64)
                np.testing.assert_allclose(ours1, first, rtol=6e-5)
                np.testing.assert_allclose(ours2, second, rtol=6e-5, atol=1e-12)

    def test_speeds_in_metres_per_second_and_a_design_speed_of_zero(self):
        base = navcalc.load(os.path.join(EXAMPLES, "seacalc", "bare", "TMP.txt"))
        at_design = navcalc.resistance(**base, design_speed=15)
        at_speeds = navcalc.resistance(**base, speeds=at_design.v)
        for column in at_design.columns:
            np.testing.assert_array_equal(at_speeds[column], at_design[column], column)
        with self.assertRaises(navcalc.CalculationStop):
            navcalc.resistance(**base, design_speed=0)
        with self.assertRaises(TypeError):
            navcalc.resistance(**base)


def seacalc_call(file_name, values, *arguments, results=()):
    """seacalc-call run on a task or record file of values: its standard
    output and the lines of its result files."""
    with tempfile.TemporaryDirectory() as folder:
        navcalc.save(os.path.join(folder, file_name), values)
        done = subprocess.run([os.path.join(BUILD, "tools", "seacalc-call")] + list(arguments), cwd=folder,
                              capture_output=True, timeout=60)
        files = {name: open(os.path.join(folder, name)).read().splitlines() for name in results}
        return done.stdout.decode(), files


def row_text(values, fields):
    return "".join(fixed(v, w, d) for v, (w, d) in zip(values, fields))


class PropellerTasks(unittest.TestCase):
    RES1 = [(7, 3), (7, 3), (7, 3), (10, 3), (8, 3), (8, 3), (8, 3), (12, 3), (12, 3)]
    RES2 = [(7, 3), (7, 3), (10, 2), (10, 2), (10, 2)] + [(7, 3)] * 8 + [(10, 2)]

    def designs(self, number, vary):
        rng = random.Random(number)
        base = navcalc.load(os.path.join(EXAMPLES, "seacalc", "bare", "TMP%d.tsk" % number))
        return [base] + [vary(rng, base) for _ in range(25)]

    def test_task_1_prints_res1(self):
        vary = lambda rng, b: dict(b, V=rng.uniform(8, 20), R=rng.uniform(50, 400), D1=rng.uniform(3, 7),
                                   w=rng.uniform(0.1, 0.4), s=rng.choice([1, 2, 3, 5, 8, 10, 11]),
                                   Z=rng.choice([3, 4, 5]))
        for values in self.designs(1, vary):
            with self.subTest(values=values):
                _, files = seacalc_call("TMP1.tsk", values, "hcpropel", "1", results=["RES1.tsk"])
                try:
                    r = navcalc.task1(**values)
                except navcalc.CalculationStop:
                    self.assertEqual(files["RES1.tsk"], [row_text([0] * 9, self.RES1)] * 5)
                    continue
                rows = [row_text([r[c][i] for c in ["D", "C", "J", "N", "PD", "eta0", "etaD", "P", "Pd"]],
                                 self.RES1) for i in range(5)]
                self.assertEqual(rows[:len(files["RES1.tsk"])], files["RES1.tsk"])

    def test_task_2_prints_res2(self):
        vary = lambda rng, b: dict(b, Pstar=rng.uniform(1000, 4500), N=rng.uniform(80, 200), V0=rng.uniform(11, 17),
                                   s=rng.choice([1, 4, 6, 10]))
        for values in self.designs(2, vary):
            with self.subTest(values=values):
                _, files = seacalc_call("TMP2.tsk", values, "hcpropel", "2", results=["RES2.tsk"])
                r = navcalc.task2(**values)
                columns = [name for name, _ in navcalc.CALCULATIONS["task2"]["columns"]]
                self.assertEqual([row_text([r[c][i] for c in columns], self.RES2) for i in range(5)],
                                 files["RES2.tsk"])

    def test_task_3_prints_res3(self):
        vary = lambda rng, b: dict(b, D=rng.uniform(3, 7), PD=rng.uniform(0.6, 1.4), J0=rng.uniform(0.3, 0.9),
                                   N0=rng.uniform(80, 200), s=rng.choice([1, 7, 12, 17]))
        for values in self.designs(3, vary):
            with self.subTest(values=values):
                _, files = seacalc_call("TMP3.tsk", values, "hcpropel", "3", results=["RES3.tsk"])
                r = navcalc.task3(**values)
                lines = files["RES3.tsk"]
                for i in range(5):
                    first = [r[c][5 * i] for c in ["J", "KT", "KQ", "slip", "t", "KTe", "KQe", "JV"]]
                    points = [r[c][5 * i + g] for g in range(5) for c in ["JV", "N", "V", "T", "P"]]
                    text = "".join(lines[3 * i:3 * i + 3])
                    self.assertEqual(row_text(first + points, [(12, 3)] * 33), text)

    def test_external_factor_is_the_stored_result(self):
        rng = random.Random(3)
        base = navcalc.load(os.path.join(EXAMPLES, "seacalc", "bare", "TMPke.txt"))
        designs = [(base, 7.5, 0.0032)] + [
            (dict(base, hw=rng.uniform(0.5, 2), mu=rng.uniform(0, 180), Uw=rng.uniform(0, 25),
                  psi=rng.uniform(0, 180), h=rng.choice([15.0, 40.0, 1000.0]), type=rng.randint(1, 11)),
             rng.uniform(3, 10), rng.uniform(0.002, 0.005)) for _ in range(25)]
        for values, speed, R0 in designs:
            with self.subTest(values=values):
                stdout, _ = seacalc_call("TMPke.txt", values, "hcexfact", repr(speed), repr(R0))
                K = navcalc.external_factor(**values, speed=speed, R0=R0).K[0]
                self.assertEqual(float(stdout.split()[-1]), float(K))
        with self.assertRaises(navcalc.CalculationStop):
            navcalc.external_factor(**dict(base, type=12), speed=7.5, R0=0.0032)


class OpenWater(unittest.TestCase):
    def test_characteristics_against_task_3(self):
        """KT and KQ of RES3.tsk's five advance ratios, three decimals."""
        task = navcalc.load(os.path.join(EXAMPLES, "seacalc", "bare", "TMP3.tsk"))
        with tempfile.TemporaryDirectory() as folder:
            navcalc.save(os.path.join(folder, "TMP3.tsk"), task)
            subprocess.run([os.path.join(BUILD, "tools", "seacalc-call"), "hcpropel", "3"], cwd=folder,
                           capture_output=True, check=True, timeout=60)
            lines = open(os.path.join(folder, "RES3.tsk")).read().splitlines()
        printed = [[float(line[i:i + 12]) for i in (0, 12, 24)] for line in lines[0:15:3]]
        J = [p[0] for p in printed]
        r = navcalc.openwater(int(task["s"]), np.float32(task["J0"]) * np.array([0.7, 0.85, 1, 1.15, 1.3]),
                              task["PD"], task["AE"], task["Z"])
        np.testing.assert_allclose(np.column_stack([J, r.KT, r.KQ]), printed, atol=0.0005 + 1e-7)

    def test_arrays_broadcast_and_an_unknown_series_is_refused(self):
        r = navcalc.openwater(1, np.linspace(0.1, 0.9, 9), [[0.8], [1.0]], 0.55, 4)
        self.assertEqual(r.KT.shape, (2, 9))
        r = navcalc.openwater(1, np.linspace(0.2, 0.8, 4)[:, None], np.array([[0.8, 1.0, 1.2]]), 0.55, 4)
        self.assertEqual((r.KT.shape, r.KQ.shape, r.eta0.shape, r.verdict.shape), ((4, 3),) * 4)
        self.assertEqual(float(r.KT[2, 1]), float(navcalc.openwater(1, np.float32(0.6), 1.0, 0.55, 4).KT))
        self.assertEqual(r.KT.dtype, np.float32)
        # The sets are 1 to the count the refusal names; the next one is refused.
        with self.assertRaises(navcalc.InputError) as refused:
            navcalc.openwater(1000, 0.5, 1.0, 0.55, 4)
        last = int(re.search(r"no such propeller series \(1 to (\d+)\)", str(refused.exception))[1])
        self.assertTrue(np.isfinite(navcalc.openwater(last, 0.5, 1.0, 0.55, 4).KT))
        with self.assertRaises(navcalc.InputError):
            navcalc.openwater(last + 1, 0.5, 1.0, 0.55, 4)


class RangesOfApplication(unittest.TestCase):
    def test_the_checks_of_the_programs(self):
        inside, text = navcalc.check_bseries_propeller(Z=4, AEA0=0.55)
        self.assertTrue(inside)
        self.assertIn("inside", text)
        self.assertFalse(navcalc.check_bseries_propeller(Z=9, AEA0=0.55)[0])
        self.assertFalse(navcalc.check_bseries_pitch(PD=1.6)[0])
        CP, LB, BT = navcalc.hull_form(L=140, B=22, T=6.8, CP=0.577)
        self.assertAlmostEqual(LB, 140 / 22, places=5)
        self.assertTrue(navcalc.check_hull_form(CP, LB, BT, Fn=[0.2, 0.25])[0])
        self.assertFalse(navcalc.check_hull_form(CP, 12.0, BT)[0])
        self.assertEqual(len(navcalc.holtrop_mennen_ranges()), 5)


class Verdicts(unittest.TestCase):
    """The verdict of the program's --check travels with every result, sweep
    row and navcalc-sweep row; results and inputs that are not finite
    numbers are errors naming them."""

    def setUp(self):
        self.hull = navcalc.load(os.path.join(EXAMPLES, "dragwise", "bare", "IN"))
        self.inm = navcalc.load(os.path.join(EXAMPLES, "turnwise", "bare", "INM"))

    def test_a_hull_of_block_coefficient_zero_is_an_error_naming_its_results(self):
        with self.assertRaises(navcalc.CalculationStop) as caught:
            navcalc.dragwise(**dict(self.hull, CB=0))
        message = str(caught.exception)
        self.assertTrue(message.startswith("not a finite number: "), message)
        self.assertIn("PE", message)
        self.assertIn("(not physical: CB (group 1, value 7) = 0", message)
        # turnwise's numbers stay finite: the verdict says they mean nothing.
        r = navcalc.turnwise(**dict(self.inm, CB=0))
        self.assertTrue(np.isfinite(r.TD[0]))
        self.assertEqual(r.verdict, "not physical")
        self.assertTrue(r.reason.startswith("CB (group 1, value 5) = 0"), r.reason)

    def test_inputs_that_are_not_finite_numbers_are_input_errors_naming_them(self):
        for name, value in [("B", float("nan")), ("V1", float("inf")), ("nu", -float("inf"))]:
            with self.subTest(name):
                with self.assertRaises(navcalc.InputError) as caught:
                    navcalc.dragwise(**dict(self.hull, **{name: value}))
                self.assertEqual(str(caught.exception), "%s: %s is not a finite number" % (name, repr(value)))
        tmp = navcalc.load(os.path.join(EXAMPLES, "seacalc", "bare", "TMP.txt"))
        with self.assertRaises(navcalc.InputError) as caught:
            navcalc.resistance(**dict(tmp, Nu=float("nan")), design_speed=15)
        self.assertEqual(str(caught.exception), "Nu: nan is not a finite number")

    def test_results_carry_the_verdict_and_the_line_that_gives_it(self):
        r = navcalc.dragwise(**self.hull)
        self.assertEqual((r.verdict, r.reason, r.imo), ("inside", "", ""))
        r = navcalc.dragwise(**dict(self.hull, CB=0.85, CM=0.99))
        self.assertEqual((r.verdict, r.reason), ("outside", "The hull fits no ship type: outside the data"))
        r = navcalc.dragwise(**dict(self.hull, V1=33.0, dV=0.5))
        self.assertEqual(r.verdict, "above the sample")
        r = navcalc.turnwise(**self.inm)
        self.assertEqual(r.verdict, "unreliable")
        self.assertEqual(r.imo, "meets")
        r = navcalc.turnwise(**dict(self.inm, LCG=3.0, delta=5.0))
        self.assertEqual((r.verdict, r.imo), ("inside", "fails"))
        self.assertIn("fails", r.imo_reason)

    def test_a_design_outside_the_data_warns_with_its_reason(self):
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            navcalc.dragwise(**self.hull)
            navcalc.dragwise(**dict(self.hull, CB=0.85, CM=0.99))
        self.assertEqual([(w.category, str(w.message)) for w in caught], [
            (navcalc.RangeWarning, "dragwise: outside: The hull fits no ship type: outside the data")])
        self.assertEqual(caught[0].filename, __file__)

    def test_the_check_is_the_programs(self):
        values = dict(self.hull, CB=0.85, CM=0.99)
        check = navcalc.check("dragwise", **values)
        self.assertEqual(check.verdict, "outside")
        with tempfile.TemporaryDirectory() as folder:
            navcalc.save(os.path.join(folder, "IN"), values)
            done = subprocess.run([os.path.join(BUILD, "dragwise", "dragwise"), "--check"], cwd=folder,
                                  stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 1)
        self.assertIn(check.table, done.stdout.decode().replace("\r\n", "\n"))
        self.assertTrue(check.table.startswith("IN against the ranges of application"), check.table)
        self.assertEqual(str(check), check.table)
        task3 = navcalc.load(os.path.join(EXAMPLES, "seacalc", "bare", "TMP3.tsk"))
        self.assertIn(navcalc.check("task3", **task3).verdict, navcalc.VERDICTS)
        self.assertEqual(navcalc.check("openwater", series=1, J=1.3, PD=1.0, AE=0.55, Z=4).verdict, "outside")

    def test_every_check_gives_the_table_its_program_prints(self):
        bare = os.path.join(EXAMPLES, "seacalc", "bare")
        seacalc_call = os.path.join(BUILD, "tools", "seacalc-call")
        cases = [("turnwise", os.path.join(EXAMPLES, "turnwise", "bare", "INM"), {},
                  [os.path.join(BUILD, "turnwise", "turnwise"), "--check"]),
                 ("resistance", os.path.join(bare, "TMP.txt"), {"design_speed": 15}, [seacalc_call, "--check", "15"]),
                 ("task1", os.path.join(bare, "TMP1.tsk"), {}, [seacalc_call, "--check"]),
                 ("task2", os.path.join(bare, "TMP2.tsk"), {}, [seacalc_call, "--check"]),
                 ("task3", os.path.join(bare, "TMP3.tsk"), {}, [seacalc_call, "--check"])]
        for name, path, options, command in cases:
            with self.subTest(name):
                check = navcalc.check(name, **options, **navcalc.load(path))
                with tempfile.TemporaryDirectory() as folder:
                    with open(path, "rb") as source, open(os.path.join(folder, os.path.basename(path)), "wb") as f:
                        f.write(source.read())
                    done = subprocess.run(command, cwd=folder, stdin=subprocess.DEVNULL, capture_output=True,
                                          timeout=60)
                self.assertTrue(check.table)
                self.assertIn(check.table, done.stdout.decode().replace("\r\n", "\n"))
        tmpke = navcalc.load(os.path.join(bare, "TMPke.txt"))
        factor = navcalc.check("external_factor", speed=7.5, R0=0.0028, **tmpke)
        self.assertTrue(factor.table.startswith("TMPke.txt against the diagrams of the external factors"), factor.table)
        self.assertIn("  wave ", factor.table)

    def test_the_check_takes_the_arguments_of_its_calculation(self):
        with self.assertRaises(TypeError) as caught:
            navcalc.check("dragwise", **{k: v for k, v in self.hull.items() if k != "nu"})
        self.assertIn("missing arguments nu", str(caught.exception))
        with self.assertRaises(TypeError) as caught:
            navcalc.check("dragwise", **dict(self.hull, Lwl=140.0))
        self.assertIn("unexpected arguments Lwl", str(caught.exception))

    def test_a_task_row_that_is_not_a_finite_number_is_named(self):
        task = navcalc.load(os.path.join(EXAMPLES, "seacalc", "bare", "TMP1.tsk"))
        with self.assertRaises(navcalc.CalculationStop) as caught:
            navcalc.task1(**dict(task, d=0.0))
        self.assertTrue(str(caught.exception).startswith("not a finite number: Pd, Pd90 at 5 values from row 1 "
                                                         "(not physical: d (TMP1.tsk line 12) = 0"),
                        str(caught.exception))

    def test_open_water_efficiency_beyond_zero_thrust_and_astern_is_nan_with_a_reason(self):
        point = navcalc.openwater(1, 0.6, 1.0, 0.55, 4)
        self.assertEqual((point.KT.shape, len(point), point.verdict.shape), ((), 1, ()))
        r = navcalc.openwater(1, np.array([-0.1, 0.6, 1.2]), 1.0, 0.55, 4)
        self.assertTrue(np.isnan(r.eta0[0]) and np.isnan(r.eta0[2]))
        self.assertGreater(r.eta0[1], 0.5)
        self.assertLessEqual(r.KT[2], 0)
        self.assertEqual(list(r.verdict), ["not physical", "inside", "outside"])
        self.assertTrue(r.reason[2].startswith("KT "), r.reason[2])

    def test_the_resistance_coefficients(self):
        tmp = navcalc.load(os.path.join(EXAMPLES, "seacalc", "bare", "TMP.txt"))
        r = navcalc.resistance(**tmp, design_speed=15)
        self.assertNotIn("CB", r.columns)
        # BR / q is CR + CF: CR holds every component but the friction.
        np.testing.assert_allclose(r.CT, r.CR + r.CF, rtol=1e-6)
        np.testing.assert_allclose(r.CT, r.BR / r.Rf * r.CF, rtol=1e-6)
        np.testing.assert_allclose(r.CSUM, r.CT + r.CA + r.CAPP, rtol=1e-6)

    def test_a_sweep_carries_the_verdicts_and_counts_them(self):
        designs = {"CB": np.array([0.56, 0.0, 0.85, float("nan")]), "CM": np.array([0.97, 0.97, 0.99, 0.97])}
        out = navcalc.sweep("dragwise", designs, base=self.hull, columns=["PE"], threads=2)
        first = {d: (out["verdict"][i], out["error"][i]) for i, d in reversed(list(enumerate(out["design"])))}
        self.assertEqual(first[0], ("inside", ""))
        self.assertEqual(first[1][0], "not physical")
        self.assertTrue(first[1][1].startswith("not a finite number: "), first[1][1])
        self.assertEqual(first[2], ("outside", ""))
        self.assertEqual(first[3], ("", "CB: nan is not a finite number"))
        self.assertEqual(out.counts, {"inside": 1, "unreliable": 0, "above the sample": 0, "outside": 1,
                                      "not physical": 1, "errors": 2})
        frame = navcalc.sweep("dragwise", pd.DataFrame(designs, index=[10, 11, 12, 13]), base=self.hull,
                              columns=["PE"])
        self.assertEqual(frame.attrs["counts"], out.counts)
        self.assertEqual(list(frame[frame.verdict == "outside"].design.unique()), [12])
        turns = navcalc.sweep("turnwise", {"delta": np.array([35.0, 5.0])}, base=self.inm, columns=["TD"])
        self.assertEqual(list(turns["imo"]), ["meets", "fails"])
        self.assertEqual(turns.counts["imo"], {"meets": 1, "fails": 1, "not applicable": 0})

    def test_navcalc_sweep_writes_the_verdicts_and_counts_them(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "designs.csv")
            with open(path, "w") as f:
                f.write("CB,CM\n0.56,0.97\n0,0.97\n0.85,0.99\n")
            done = subprocess.run([os.path.join(BUILD, "tools", "navcalc-sweep"), "dragwise", "--base",
                                   os.path.join(EXAMPLES, "dragwise", "bare", "IN"), "--columns", "PE", path],
                                  capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 1)
        lines = done.stdout.decode().splitlines()
        self.assertEqual(lines[0], "design,row,CB,CM,PE,error,verdict,reason")
        self.assertTrue(lines[1].endswith(",,inside,"), lines[1])
        self.assertRegex(lines[9], r'^1,0,0,0.97,,"not a finite number: .*PE.*",not physical,"CB \(group 1')
        self.assertTrue(lines[10].endswith(",,outside,The hull fits no ship type: outside the data"), lines[10])
        self.assertEqual(done.stderr.decode(), "navcalc-sweep dragwise: 3 designs: 1 inside, 0 unreliable, "
                                               "0 above the sample, 1 outside, 1 not physical; 1 error\n")


if __name__ == "__main__":
    unittest.main()
