"""bench/numpy_dragwise.py, the numpy yardstick of navcalc.sweep in
bench/sweep_ratios.py, computes the effective power navcalc.dragwise does:
on the bundled IN, on hulls that take the other branches of the method (the
high-speed form, no bulb or transom, S and iE given, appendages as an area, a
bow-thruster tunnel, the c7, lambda, c16 and c15 regimes) and through a
sweep of the benchmark's family."""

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
# The numpy version has none of the program's roundings to float: it agrees
# to 7e-7 on these hulls.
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
                self.assertClose(numpy_dragwise.power(inputs)[0], navcalc.dragwise(**inputs).PE)

    def test_the_benchmark_family(self):
        designs = numpy_dragwise.family(2000)
        table = navcalc.sweep("dragwise", designs, base=self.base, columns=["PE"], threads=1, progress=False)
        self.assertClose(numpy_dragwise.power(dict(self.base, **designs)), table["PE"].reshape(-1, 8))


if __name__ == "__main__":
    unittest.main()
