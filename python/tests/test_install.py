"""cmake --install puts everything a user runs under a prefix (turnwise,
dragwise, seacalc-call with libseacalc, navcalc-sweep, plot, the module
navcalc with libnavcalc, the C++ package), and each runs from there alone in
a clean directory. A wheel holds the same but the C++ package; an
interpreter without numpy is told when the build is configured."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import scratch

BUILD = os.environ["NAVCALC_BUILD"]
EXAMPLES = os.environ["NAVCALC_EXAMPLES"]
ROOT = os.path.abspath(os.path.join(EXAMPLES, ".."))
CMAKE = os.environ["CMAKE_COMMAND"]


def install(prefix, *components):
    for component in components or [None]:
        subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix] + (["--component", component] if component
                                                                         else []),
                       check=True, capture_output=True, timeout=120)


def files_under(folder):
    return {os.path.relpath(os.path.join(root, name), folder) for root, dirs, names in os.walk(folder)
            for name in names}


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="navcalc-install-")
        cls.prefix = os.path.join(cls.scratch, "prefix")
        install(cls.prefix)
        packages = [root for root, dirs, _ in os.walk(cls.prefix) if "navcalc" in dirs and "__init__.py" in
                    os.listdir(os.path.join(root, "navcalc"))]
        assert len(packages) == 1, packages
        cls.package_folder = packages[0]
        # Nothing of the build or source tree: only the prefix's programs and Debian's interpreter.
        cls.env = scratch.environment(cls.scratch, PATH="/usr/bin:/bin", PYTHONPATH=cls.package_folder)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def clean_directory(self, *inputs):
        folder = tempfile.mkdtemp(dir=self.scratch)
        for path in inputs:
            shutil.copy(os.path.join(EXAMPLES, *path), folder)
        return folder

    def run_installed(self, command, cwd, stdin="", status=0):
        done = subprocess.run(command, cwd=cwd, env=self.env, input=stdin, capture_output=True, text=True,
                              timeout=60)
        self.assertEqual(done.returncode, status, "%s\n%s%s" % (command, done.stdout, done.stderr))
        return done

    def program(self, name):
        return os.path.join(self.prefix, "bin", name)

    def test_the_installed_package_runs_without_the_build_tree(self):
        script = ("import navcalc; print(navcalc.__file__); "
                  "print(navcalc.dragwise(**navcalc.load(%r)).PE[0])" % os.path.join(EXAMPLES, "dragwise",
                                                                                    "bare", "IN"))
        where, PE = self.run_installed([sys.executable, "-c", script], self.prefix).stdout.split()
        self.assertTrue(where.startswith(self.prefix), where)
        self.assertEqual(PE, "4317.9185")
        self.assertIn("dragwise:", self.run_installed([self.program("navcalc-sweep"), "--list"],
                                                      self.prefix).stdout)

    def test_each_program_runs_from_the_prefix_in_a_clean_directory(self):
        work = self.clean_directory(("dragwise", "bare", "IN"), ("turnwise", "bare", "INM"),
                                    ("seacalc", "bare", "TMP.txt"))
        for name in ("dragwise", "turnwise"):
            self.run_installed([self.program(name)], work, stdin="\n" * 20)
            self.assertGreater(os.path.getsize(os.path.join(work, "OUT")), 1000, name)
            os.remove(os.path.join(work, "OUT"))
        help_text = self.run_installed([self.program("seacalc-call"), "--help"], work).stdout
        self.assertIn("(default: %s)" % os.path.join(self.prefix, "lib", "libseacalc.so"), help_text)
        self.run_installed([self.program("seacalc-call"), "hcresist", "15"], work)
        self.assertTrue(os.path.exists(os.path.join(work, "resist.dat")))

        with open(os.path.join(work, "designs.csv"), "w") as f:
            f.write("B\n22\n23\n")
        self.run_installed([self.program("navcalc-sweep"), "dragwise", "--base", "IN", "--columns", "PE",
                            "designs.csv", "-o", "powers.csv"], work)
        with open(os.path.join(work, "powers.csv")) as f:
            self.assertEqual(len(f.read().splitlines()), 1 + 2 * 8)

        # plot checks the speeds with the installed seacalc-call: no note that it could not.
        done = self.run_installed([self.program("plot"), "--png", "-o", "pictures", "resist.dat"], work)
        self.assertNotIn("not checked", done.stderr)
        self.assertIn("pictures/resist-power.png", done.stdout)

        places = self.run_installed([sys.executable, "-m", "navcalc", "--version"], work).stdout.splitlines()
        self.assertRegex(places[0], r"^navcalc \d+\.\d+\.\d+$")
        for line in places[1:]:
            name, path = line.split(None, 1)
            self.assertTrue(path.startswith(self.prefix) and os.path.exists(path), line)
        self.assertTrue(os.path.exists(os.path.join(self.prefix, "lib", "cmake", "navcalc", "navcalcConfig.cmake")))
        self.assertTrue(os.path.exists(os.path.join(self.prefix, "include", "navcalc", "dragwise.h")))

    def test_a_wheels_components_hold_everything_but_the_cpp_package(self):
        parts = os.path.join(self.scratch, "components")
        install(parts, "runtime", "python")
        devel = {f for f in files_under(self.prefix) if f.startswith(("include/", "lib/cmake/"))}
        self.assertEqual(files_under(parts), files_under(self.prefix) - devel - {"lib/libnavcalc.so"})

    def test_an_interpreter_without_numpy_is_told_at_configure(self):
        plain = os.path.join(self.scratch, "plain")
        subprocess.run(["/usr/bin/python3", "-m", "venv", "--without-pip", plain], check=True, env=self.env,
                       timeout=60)
        done = subprocess.run([CMAKE, "-S", ROOT, "-B", os.path.join(self.scratch, "no-numpy"), "-DNAVCALC_TESTS=OFF",
                               "-DPython_EXECUTABLE=" + os.path.join(plain, "bin", "python3")],
                              env=self.env, capture_output=True, text=True, timeout=120)
        self.assertNotEqual(done.returncode, 0)
        message = " ".join(done.stderr.split())
        self.assertIn("needs numpy", message)
        self.assertIn("python3-numpy", message)


if __name__ == "__main__":
    unittest.main()
