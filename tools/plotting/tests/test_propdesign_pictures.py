"""tools/plot-propdesign on the KCS fixture: the three pictures with the
optimum, the operating point and the design on Burrill's diagram marked; a
file propdesign refuses draws nothing."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
TOOL = os.path.join(ROOT, "tools", "plot-propdesign")
PROGRAM = os.environ["PROPDESIGN_EXE"]
KCS = os.path.join(ROOT, "propdesign", "tests", "data", "kcs.txt")


def plot(folder, *files):
    return subprocess.run([sys.executable, TOOL, "--program", PROGRAM, "-o", folder, *files], capture_output=True,
                          text=True, timeout=120)


class Pictures(unittest.TestCase):
    def test_three_pictures_with_their_marks(self):
        with tempfile.TemporaryDirectory() as folder:
            done = plot(folder, KCS)
            self.assertEqual(done.returncode, 0, done.stderr)
            marks = {"efficiency": "mark-optimum", "openwater": "mark-operating-point", "burrill": "mark-design"}
            self.assertEqual(sorted(os.listdir(folder)), sorted(f"kcs-{n}.svg" for n in marks))
            for name, mark in marks.items():
                svg = open(os.path.join(folder, f"kcs-{name}.svg")).read()
                self.assertIn(f'id="{mark}"', svg, name)
                self.assertIn("(inside)", svg)
            # At the KCS's diameter limit and Keller's criterion, no other
            # propeller of the line is within both.
            efficiency = open(os.path.join(folder, "kcs-efficiency.svg")).read()
            self.assertNotIn('id="series-within"', efficiency)
            self.assertIn("diameter D (m)", efficiency, "at the given rate, against the diameter")

    def test_the_propellers_within_the_limits_are_marked(self):
        with tempfile.TemporaryDirectory() as folder:
            done = plot(folder, os.path.join(ROOT, "examples", "propdesign", "fast-craft.txt"))
            self.assertEqual(done.returncode, 0, done.stderr)
            efficiency = open(os.path.join(folder, "fast-craft-efficiency.svg")).read()
            self.assertIn('id="series-within"', efficiency)
            self.assertIn("rate of revolution N (rpm)", efficiency, "at the given diameter, against the rate")

    def test_a_refused_file_draws_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            bad = os.path.join(folder, "bad.txt")
            with open(bad, "w") as f:
                f.write(open(KCS).read().replace("7.9 ", "3.0 ", 1))
            done = plot(os.path.join(folder, "out"), bad)
            self.assertEqual(done.returncode, 1)
            self.assertIn("no propeller of the series at 104 rpm", done.stderr)
            self.assertFalse(os.path.exists(os.path.join(folder, "out")))


if __name__ == "__main__":
    unittest.main()
