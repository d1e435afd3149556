"""The design study of docs/python.md: examples/python/lb_study.py runs (in
one process, or on a local Dask cluster with --dask) and prints the table and
minimum the page shows; it writes its picture and table."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.environ["NAVCALC_EXAMPLES"], "..")
SCRIPT = os.path.join(ROOT, "examples", "python", "lb_study.py")
PAGE = os.path.join(ROOT, "docs", "python.md")
ARGUMENTS = sys.argv[1:]


def page_block():
    text = open(PAGE, encoding="utf-8").read()
    return text.split("<!-- lb_study: begin -->\n", 1)[1].split("<!-- lb_study: end -->", 1)[0]


class Study(unittest.TestCase):
    def test_the_script_prints_the_page(self):
        with tempfile.TemporaryDirectory() as folder:
            done = subprocess.run([sys.executable, "-W", "ignore::DeprecationWarning", SCRIPT, "--out", folder]
                                  + ARGUMENTS, capture_output=True, text=True, timeout=120)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(done.stdout, page_block())
            self.assertGreater(os.path.getsize(os.path.join(folder, "lb_study.png")), 10000)
            with open(os.path.join(folder, "lb_study.csv")) as f:
                self.assertEqual(len(f.read().splitlines()), 32)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
