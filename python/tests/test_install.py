"""cmake --install puts the package navcalc, the library it loads and
navcalc-sweep under a prefix, and they work from there alone."""

import os
import subprocess
import sys
import tempfile
import unittest

BUILD = os.environ["NAVCALC_BUILD"]
EXAMPLES = os.environ["NAVCALC_EXAMPLES"]


class Install(unittest.TestCase):
    def test_the_installed_package_runs_without_the_build_tree(self):
        with tempfile.TemporaryDirectory() as prefix:
            subprocess.run([os.environ["CMAKE_COMMAND"], "--install", BUILD, "--prefix", prefix], check=True,
                           capture_output=True, timeout=120)
            packages = [root for root, dirs, _ in os.walk(prefix) if "navcalc" in dirs and "__init__.py" in
                        os.listdir(os.path.join(root, "navcalc"))]
            self.assertEqual(len(packages), 1, packages)
            environment = {"PATH": "/usr/bin:/bin", "PYTHONPATH": packages[0], "PYTHONDONTWRITEBYTECODE": "1"}
            script = ("import navcalc; print(navcalc.__file__); "
                      "print(navcalc.dragwise(**navcalc.load(%r)).PE[0])" % os.path.join(EXAMPLES, "dragwise",
                                                                                        "bare", "IN"))
            done = subprocess.run([sys.executable, "-c", script], cwd=prefix, env=environment, capture_output=True,
                                  text=True, timeout=60)
            self.assertEqual(done.returncode, 0, done.stderr)
            where, PE = done.stdout.split()
            self.assertTrue(where.startswith(prefix), where)
            self.assertEqual(PE, "4317.9185")
            done = subprocess.run([os.path.join(prefix, "bin", "navcalc-sweep"), "--list"], env=environment,
                                  capture_output=True, text=True, timeout=60)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertIn("dragwise:", done.stdout)


if __name__ == "__main__":
    unittest.main()
