"""Results as a Python user reads them: the units kept by to_pandas(), the
small table a Result prints in a terminal and a notebook, load() giving the
shortest decimal of each stored float, and sweep_meta() with the columns of
the sweep."""

import os
import pickle
import re
import subprocess
import sys
import unittest

import numpy as np
import pandas as pd

import navcalc
from navcalc import results

EXAMPLES = os.environ["NAVCALC_EXAMPLES"]
IN = os.path.join(EXAMPLES, "dragwise", "bare", "IN")


class Units(unittest.TestCase):
    def test_to_pandas_keeps_the_unit_of_every_column(self):
        r = navcalc.dragwise(**navcalc.load(IN))
        frame = r.to_pandas()
        self.assertEqual(frame.attrs["units"], r.units)
        self.assertEqual((frame.attrs["units"]["PE"], frame.attrs["units"]["Vk"]), ("kW", "knots"))
        self.assertEqual(list(frame.columns), r.columns)


class Table(unittest.TestCase):
    def test_a_long_result_shows_its_first_and_last_rows(self):
        J = np.linspace(0.1, 1.0, 30)
        r = navcalc.openwater(1, J, PD=1.0, AE=0.55, Z=4)
        lines = repr(r).splitlines()
        self.assertEqual(lines[0], "navcalc openwater: 30 rows, 3 columns")
        self.assertEqual(lines[1].split(), ["KT", "KQ", "eta0"])
        self.assertEqual(lines[2].split(), ["-", "-", "-"])
        rows = [line.split() for line in lines[3:]]
        self.assertEqual([row[0] for row in rows], ["0", "1", "2", "3", "4", "...", "25", "26", "27", "28", "29"])
        # Each value a decimal of at most 9 digits that reads back as the stored float.
        for row, k in zip(rows[-5:], range(25, 30)):
            for cell, column in zip(row[1:], (r.KT, r.KQ, r.eta0)):
                self.assertEqual(np.float32(cell).view(np.uint32), column[k].view(np.uint32))
                self.assertLessEqual(len(cell.replace("0.", "").lstrip("0")), 9, cell)

    def test_ten_rows_are_shown_whole_and_eleven_with_a_gap(self):
        for rows, shown in ((10, [str(k) for k in range(10)]), (11, ["0", "1", "2", "3", "4", "...", "6", "7", "8",
                                                                     "9", "10"])):
            r = navcalc.openwater(1, np.linspace(0.1, 1.0, rows), PD=1.0, AE=0.55, Z=4)
            self.assertEqual([line.split()[0] for line in repr(r).splitlines()[3:]], shown)

    def test_the_title_counts_rows_and_columns(self):
        ke = navcalc.load(os.path.join(EXAMPLES, "seacalc", "bare", "TMPke.txt"))
        r = navcalc.external_factor(**ke, speed=7.0, R0=0.003)
        self.assertEqual(repr(r).splitlines()[0], "navcalc external_factor: 1 row, 1 column")

    def test_a_result_travels_by_pickle_as_to_a_dask_worker(self):
        r = navcalc.dragwise(**navcalc.load(IN))
        back = pickle.loads(pickle.dumps(r))
        self.assertEqual(back.columns, r.columns)
        np.testing.assert_array_equal(back.PE, r.PE)
        with self.assertRaises(AttributeError):
            r._no_such_thing
        with self.assertRaisesRegex(AttributeError, "dragwise has no column 'PX'"):
            r.PX

    def test_many_columns_wrap_to_blocks_of_the_line_width(self):
        r = navcalc.turnwise(**navcalc.load(os.path.join(EXAMPLES, "turnwise", "bare", "INM")))
        text = repr(r)
        self.assertTrue(all(len(line) <= results.LINE_WIDTH for line in text.splitlines()))
        blocks = text.split("\n", 1)[1].split("\n\n")
        self.assertGreater(len(blocks), 3)
        self.assertEqual([name for block in blocks for name in block.splitlines()[0].split()], r.columns)
        self.assertTrue(all(len(block.splitlines()) == 3 for block in blocks))  # names, units, the one row

    def test_a_notebook_shows_html_with_the_units(self):
        r = navcalc.dragwise(**navcalc.load(IN))
        page = r._repr_html_()
        self.assertIn("<p>navcalc dragwise: 8 rows, 23 columns</p>", page)
        self.assertIn("<th>PE<br><small>kW</small></th>", page)
        self.assertIn("<td>4317.9185</td>", page)
        self.assertEqual(page.count("<tr>"), 1 + 8)

    def test_a_notebook_shows_the_first_and_last_rows_with_their_numbers(self):
        r = navcalc.openwater(1, np.linspace(0.1, 1.0, 30), PD=1.0, AE=0.55, Z=4)
        page = r._repr_html_()
        body = page.split("<tbody>")[1]
        self.assertEqual(re.findall(r"<tr><th>(\d*)</th>", body), ["0", "1", "2", "3", "4", "", "25", "26", "27", "28",
                                                                   "29"])
        self.assertIn("<tr><th></th><td>...</td><td>...</td><td>...</td></tr>", page)

    def test_values_beyond_the_decimal_range_and_zero(self):
        self.assertEqual([results.shortest(np.float32(v)) for v in (0.0, 1e-6, 3e20, -2.5, np.inf, np.nan)],
                         ["0", "1e-06", "3e+20", "-2.5", "inf", "nan"])


class Load(unittest.TestCase):
    def test_each_real_is_the_shortest_decimal_of_the_stored_float(self):
        with open(IN) as f:
            written = f.read().replace(",", " ").split()
        hull = navcalc.load(IN)
        self.assertEqual(len(written), len(hull))
        for (name, value), text in zip(hull.items(), written):
            self.assertEqual(np.float32(value).view(np.uint32), np.float32(float(text)).view(np.uint32), name)
            self.assertEqual(value, float(text), name)  # as written: the examples are shortest decimals
        self.assertEqual((hull["TF"], hull["nu"], hull["rho"]), (6.6, 1.18831e-06, 1025.9))
        curve = navcalc.load(os.path.join(EXAMPLES, "seacalc", "bare", "TMP2.tsk"))
        self.assertEqual((curve["c"], curve["Rc"][0]), (0.98, 150.0))


class Command(unittest.TestCase):
    def run_module(self, *arguments):
        return subprocess.run([sys.executable, "-m", "navcalc"] + list(arguments), capture_output=True, text=True,
                              timeout=60)

    def test_version_help_and_refused_arguments(self):
        version = self.run_module("--version")
        self.assertEqual((version.returncode, version.stdout.splitlines()[0]), (0, "navcalc " + navcalc.__version__))
        self.assertEqual(self.run_module().stdout, version.stdout)
        for option in ("--help", "-h"):
            done = self.run_module(option)
            self.assertEqual((done.returncode, done.stderr), (0, ""))
            self.assertTrue(done.stdout.startswith("usage: python3 -m navcalc"), done.stdout)
        for arguments in (["--bogus"], ["--version", "--help"]):
            done = self.run_module(*arguments)
            self.assertEqual((done.returncode, done.stdout), (2, ""))
            self.assertTrue(done.stderr.startswith("navcalc: unknown arguments %s\nusage:" % " ".join(arguments)),
                            done.stderr)


class Meta(unittest.TestCase):
    def test_sweep_meta_has_the_columns_and_types_of_the_sweep(self):
        designs = pd.DataFrame({"B": [22.0, 23.0], "CB": [0.56, 0.6]})
        for columns in (None, ["PE"], ["RT", "Fn"]):
            with self.subTest(columns):
                meta = navcalc.sweep_meta("dragwise", designs, columns=columns)
                table = navcalc.sweep("dragwise", designs, base=IN, columns=columns, progress=False)
                self.assertEqual(list(meta.columns), list(table.columns))
                self.assertEqual(list(meta.dtypes), list(table.dtypes))
        with self.assertRaisesRegex(ValueError, "dragwise has no columns PX"):
            navcalc.sweep_meta("dragwise", designs, columns=["PE", "PX"])


if __name__ == "__main__":
    unittest.main()
