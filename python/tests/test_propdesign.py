"""The propeller design through every door: the KCS container ship at 24 kn
(propdesign/tests/data/kcs.txt) and the examples of examples/propdesign give
the same stored floats through navcalc.propdesign, navcalc.sweep,
navcalc-sweep and the command propdesign."""

import csv
import io
import os
import subprocess
import unittest

import numpy as np

import navcalc

EXAMPLES = os.environ["NAVCALC_EXAMPLES"]
BUILD = os.environ["NAVCALC_BUILD"]
KCS = os.path.join(os.path.dirname(EXAMPLES), "propdesign", "tests", "data", "kcs.txt")
INPUTS = ["V", "R", "T", "t", "w", "etaR", "Zp", "rho", "series", "Z", "AE", "N", "D", "criterion", "h", "pv",
          "cD", "tc"]
# The command's report names of the result columns.
REPORT = {"Dopt": "D", "Nopt": "N", "PD": "P/D", "AEopt": "AE/A0", "J": "J", "KT": "KT", "KQ": "KQ",
          "eta0": "eta0", "etaD": "etaD", "PDel": "PD", "thrust": "T", "AEKeller": "AEKeller", "sigma": "sigma",
          "tauc": "tauc", "tauLine": "tauLine", "margin": "margin"}


def design_of(path):
    """The values of a design input file (mode 1 or 2) by the names of navcalc.propdesign."""
    with open(path) as f:
        numbers = [line.split()[0] for line in f if line.strip()]
    values = dict(zip(INPUTS, numbers[1:]))
    design = {k: (int(v) if k in ("series", "criterion") else float(v)) for k, v in values.items()}
    design["given"] = int(numbers[0])
    return design


def command_report(path):
    done = subprocess.run([os.path.join(BUILD, "propdesign", "propdesign"), path], capture_output=True, text=True,
                          timeout=60)
    assert done.returncode == 0, done.stderr
    values = {}
    for line in done.stdout.splitlines():
        name, value = line.split()[:2]
        if name != "verdict":
            values[name] = np.float32(value)
    return done.stdout, values


class SameBitsEverywhere(unittest.TestCase):
    def check(self, path):
        design = design_of(path)
        r = navcalc.propdesign(**design)
        self.assertEqual(len(r), 1)
        report, values = command_report(path)
        for column, name in REPORT.items():
            self.assertEqual(r[column][0], values[name], column)
        swept = navcalc.sweep("propdesign", {k: [v] for k, v in design.items()}, progress=False)
        for column in REPORT:
            self.assertEqual(swept[column][0], r[column][0], column)
        table = "%s\n%s\n" % (",".join(design), ",".join(str(v) for v in design.values()))
        done = subprocess.run([os.path.join(BUILD, "tools", "navcalc-sweep"), "propdesign"], input=table,
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        row = next(csv.DictReader(io.StringIO(done.stdout)))
        for column in REPORT:
            self.assertEqual(np.float32(row[column]), r[column][0], column)
        return r, report

    def test_kcs(self):
        r, report = self.check(KCS)
        self.assertTrue(report.startswith("verdict   inside"))
        self.assertLessEqual(r.Dopt[0], np.float32(7.9))
        self.assertGreaterEqual(r.margin[0], 0)
        self.assertEqual(r.verdict, "inside")

    def test_examples(self):
        for name in ("merchant.txt", "tug.txt", "fast-craft.txt"):
            with self.subTest(name):
                self.check(os.path.join(EXAMPLES, "propdesign", name))


class AttainableSpeed(unittest.TestCase):
    def test_same_speed_as_the_command(self):
        path = os.path.join(EXAMPLES, "propdesign", "speed.txt")
        with open(path) as f:
            lines = [line.split() for line in f if line.strip()]
        design = design_of(path)
        for name in ("V", "R", "T", "given"):
            del design[name]
        count = int(lines[20][0])
        Vc = [float(v[0]) for v in lines[21:21 + count]]
        Rc = [float(v[1]) for v in lines[21:21 + count]]
        r = navcalc.propdesign_speed(**design, P=float(lines[19][0]), Vc=Vc, Rc=Rc)
        _, values = command_report(path)
        self.assertEqual(r.V[0], values["V"])
        self.assertEqual(r.R[0], values["R"])
        for column, name in REPORT.items():
            self.assertEqual(r[column][0], values[name], column)
        with self.assertRaises(ValueError):
            navcalc.propdesign_speed(**design, P=10000.0, Vc=[12.0, 0.0, 14.0], Rc=[780.0, 900.0, 1060.0])
        with self.assertRaises(ValueError):
            navcalc.propdesign_speed(**design, P=10000.0, Vc=Vc, Rc=Rc[:-1])
        with self.assertRaises(navcalc.CalculationStop) as stop:
            navcalc.propdesign_speed(**design, P=40000.0, Vc=Vc, Rc=Rc)
        self.assertIn("needed at the curve's last point, 16 kn: the curve gives no resistance beyond it",
                      str(stop.exception))


class Verdicts(unittest.TestCase):
    def test_outside_and_errors(self):
        design = design_of(KCS)
        with self.assertWarns(navcalc.RangeWarning):
            r = navcalc.propdesign(**dict(design, AE=1.3))
        self.assertEqual(r.verdict, "outside")
        self.assertIn("AE/A0 = 1.3: outside 0.45 to 1.05", r.reason)
        swept = navcalc.sweep("propdesign", {"AE": [0.0, 1.3]}, base=design, progress=False)
        self.assertEqual(list(swept["verdict"]), ["inside", "outside"])
        with self.assertRaises(navcalc.CalculationStop) as stop:
            navcalc.propdesign(**dict(design, D=3.0))
        self.assertIn("no propeller of the series at 104 rpm with a diameter of at most 3 m", str(stop.exception))
        swept = navcalc.sweep("propdesign", {"w": [0.3093, 1.0, float("nan")]}, base=design, progress=False)
        self.assertEqual(swept["error"][0], "")
        self.assertIn("w = 1: 1 or more", swept["error"][1])
        self.assertIn("w is not a finite number", swept["error"][2])
        self.assertEqual(list(swept["verdict"]), ["inside", "not physical", "not physical"])


if __name__ == "__main__":
    unittest.main()
