"""bench/numpy_dragwise.py, the numpy yardsticks of navcalc.sweep in
bench/sweep_ratios.py: power gives every column of a dragwise sweep bit for
bit, with its errors and verdicts; power_pe_only the effective power to 7e-7.
On the bundled IN, on hulls that take the other branches of the method (the
high-speed form, no bulb or transom, S and iE given, appendages as an area, a
bow-thruster tunnel, the c7, lambda, c16 and c15 regimes, the three
propulsion types, the stops) and through a sweep of the benchmark's family."""

import os
import sys
import unittest
import warnings

import numpy as np

import navcalc

EXAMPLES = os.environ["NAVCALC_EXAMPLES"]
sys.path.insert(0, os.path.join(os.path.dirname(EXAMPLES), "bench"))
import numpy_dragwise  # noqa: E402

IN = os.path.join(EXAMPLES, "dragwise", "bare", "IN")
# The PE-only version has none of the program's roundings to float: it
# agrees to 7e-7 on these hulls.
TOLERANCE = 2e-6

HULLS = [
    {},
    dict(L=200, B=32, CB=0.8, CM=0.99, CWP=0.85, TF=11, TA=11.5, V1=10, dV=1),
    dict(L=60, B=10, CB=0.45, CM=0.8, V1=14, dV=3, ABT=0, AT=0, propType=3),
    dict(L=100, B=14, CB=0.6, S=2000, iE=20, XAPP=150, BTO=0.5, ADH=0, V1=8, dV=4),
    dict(L=300, B=20, CB=0.5, TF=5, TA=5.2, lcb=2.0, Cstern=-10, V1=20, dV=2),
    dict(L=250, B=20, CB=0.6, TF=7.8, TA=8.2, V1=16, dV=2),
    dict(L=200, B=21, V1=16, dV=2),
    dict(L=30, B=9, TF=2.5, TA=3, CB=0.5, CM=0.9, ABT=0.5, hB=0.8, AT=1, DB=5, ADH=20, margin=0, V1=10, dV=2.5),
]
# Beside them for the whole method: the other propulsion types, a c8 above
# 28, the run's stops (c3 below 0, the bulb's immersion, CP1 above 1) and
# values no ship has.
MORE_HULLS = [
    dict(propType=2), dict(propType=3, D=3.0, PD=0.8), dict(B=35, TA=5, TF=5, D=2, propType=1),
    dict(hB=8, TF=6.6), dict(hB=6.9, ABT=30, TF=6.6, V1=30), dict(CB=0.9, CM=0.91, lcb=-3),
    dict(CB=1.2), dict(L=-5), dict(rho=500, V1=-4),
]


def bits(values):
    return np.asarray(values, dtype=np.float32).view(np.uint32)


class NumpyDragwise(unittest.TestCase):
    def setUp(self):
        self.base = navcalc.load(IN)
        # Some of the hulls lie outside the method's data on purpose.
        warnings.simplefilter("ignore", navcalc.RangeWarning)

    def assertClose(self, got, expected):
        np.testing.assert_allclose(got, np.asarray(expected, dtype=np.float64), rtol=TOLERANCE, atol=0)

    def test_each_hull(self):
        for changes in HULLS:
            with self.subTest(**changes):
                inputs = dict(self.base, **changes)
                self.assertClose(numpy_dragwise.power_pe_only(inputs)[0], navcalc.dragwise(**inputs).PE)

    def test_the_benchmark_family(self):
        designs = numpy_dragwise.family(2000)
        table = navcalc.sweep("dragwise", designs, base=self.base, columns=["PE"], threads=1, progress=False)
        self.assertClose(numpy_dragwise.power_pe_only(dict(self.base, **designs)), table["PE"].reshape(-1, 8))

    def assertSameAsTheSweep(self, designs, n):
        """Every column's bits, the designs with an error and the verdicts."""
        table = navcalc.sweep("dragwise", designs, base=self.base, threads=2, progress=False)
        ours = numpy_dragwise.power(dict(self.base, **designs))
        failed = np.zeros(n, dtype=bool)
        failed[table["design"][table["error"] != ""]] = True
        np.testing.assert_array_equal(ours["error"], failed)
        rows = np.repeat(~failed, np.where(failed, 1, 8))
        for column in numpy_dragwise.COLUMNS:
            np.testing.assert_array_equal(bits(ours[column][~failed]).reshape(-1),
                                          bits(table[column][rows]), column)
        first = table["row"] == 0
        verdicts = np.array([navcalc.VERDICTS.index(v) for v in table["verdict"][first]])
        np.testing.assert_array_equal(ours["verdict"], verdicts)
        return table

    def test_every_column_bit_for_bit(self):
        hulls = HULLS + MORE_HULLS
        designs = {k: np.array([float(h.get(k, self.base[k])) for h in hulls])
                   for k in sorted({k for h in hulls for k in h})}
        table = self.assertSameAsTheSweep(designs, len(hulls))
        # The stops and the verdicts were taken.
        self.assertGreaterEqual(len(set(table["error"])), 4)
        self.assertEqual(set(table["verdict"]), {"inside", "above the sample", "outside", "not physical"})

    def test_a_varied_family_bit_for_bit(self):
        n = 3000
        rng = np.random.default_rng(5)
        designs = {"L": rng.uniform(60, 300, n).round(2), "B": rng.uniform(10, 40, n).round(2),
                   "CB": rng.uniform(0.35, 0.9, n).round(3), "propType": rng.integers(1, 4, n).astype(float),
                   "V1": rng.uniform(3, 30, n).round(1), "ABT": rng.choice([0.0, 5, 12, 30], n),
                   "AT": rng.choice([0.0, 10], n), "S": rng.choice([0.0, 3000], n), "iE": rng.choice([0.0, 20], n),
                   "TF": rng.uniform(5, 9, n).round(2), "TA": rng.uniform(6, 9, n).round(2)}
        self.assertSameAsTheSweep(designs, n)


if __name__ == "__main__":
    unittest.main()
