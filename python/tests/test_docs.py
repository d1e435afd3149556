"""The examples of docs/python.md and docs/cpp.md, extracted from the pages
and run as written: the python blocks of a page in order as one session and
the sh blocks in a copy of the clone (its build folder the build's own
files), each >>> example with its output (doctest), and each cpp block
compiled against the headers and libnavcalc of the build and run. A block
whose line above is "<!-- not run: ... -->" is not run; one that says it
holds lines of a file must be found in that file as written."""

import doctest
import os
import re
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

import scratch

ROOT = os.path.abspath(os.path.join(os.environ["NAVCALC_EXAMPLES"], ".."))
BUILD = os.environ["NAVCALC_BUILD"]
FENCE = re.compile(r"(?:^<!-- not run: (?P<why>.*?) -->\n)?^```(?P<language>\w*)\n(?P<code>.*?)^```$", re.M | re.S)
DOCTEST = re.compile(r"^((?: {4}>>> .*\n)(?: {4}.*\S.*\n|\n(?= {4}\S))*)", re.M)


def blocks(page):
    """(language, code, reason not run or None) of each fenced block."""
    with open(os.path.join(ROOT, "docs", page), encoding="utf-8") as f:
        text = f.read()
    return [(m["language"], m["code"], m["why"]) for m in FENCE.finditer(text)], text


def copy_of_the_clone(target):
    """The sources and, in build/, links to the build's files: the page's
    commands read the build and write only into the copy."""
    def ignored(folder, names):
        top = os.path.abspath(folder) == ROOT
        return [n for n in names if n == "__pycache__" or n.endswith(".egg-info")
                or (top and (n.startswith("build") or n in (".git", "out")))]
    shutil.copytree(ROOT, target, ignore=ignored)
    os.mkdir(os.path.join(target, "build"))
    for name in os.listdir(BUILD):
        os.symlink(os.path.join(BUILD, name), os.path.join(target, "build", name))


class Page(unittest.TestCase):
    page = None

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="navcalc-docs-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.clone = os.path.join(self.scratch, "clone")
        copy_of_the_clone(self.clone)
        self.env = scratch.environment(self.scratch, CMAKE_BUILD_PARALLEL_LEVEL="2", PYTHONWARNINGS="ignore")
        self.blocks, self.text = blocks(self.page)

    def run_in_clone(self, command, what, env=None):
        done = subprocess.run(command, cwd=self.clone, env=env or self.env, capture_output=True, text=True,
                              timeout=600)
        self.assertEqual(done.returncode, 0, "%s of %s:\n%s\n%s" % (what, self.page, done.stdout[-3000:],
                                                                    done.stderr[-3000:]))
        return done.stdout

    def check_not_run(self):
        for language, code, why in self.blocks:
            self.assertIn(language, ("python", "sh", "cpp", "cmake"), code)
            if why and why.startswith("lines of "):
                with open(os.path.join(ROOT, why[len("lines of "):].split()[0])) as f:
                    self.assertIn(code, f.read(), why)

    def run_sh_blocks(self):
        for language, code, why in self.blocks:
            if language == "sh" and not why:
                self.run_in_clone(["bash", "-e", "-c", code], "the block\n" + code)

    def run_python_blocks(self):
        session = "\n".join(code for language, code, why in self.blocks if language == "python" and not why)
        if session:  # with the module of the build, as "From the build tree" says
            self.run_in_clone(["/usr/bin/python3", "-c", session], "the python blocks",
                              env=dict(self.env, PYTHONPATH="build/python"))

    def run_doctests(self):
        import navcalc
        examples = [textwrap.dedent(m.group(1)) for m in DOCTEST.finditer(self.text)]
        for example in examples:
            test = doctest.DocTestParser().get_doctest(example, {"navcalc": navcalc}, self.page, self.page, 0)
            runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
            runner.run(test, out=lambda text: self.fail(text))
        return len(examples)

    def run_cpp_blocks(self):
        compiler = shutil.which("c++") or shutil.which("g++")
        outputs = []
        for k, (language, code, why) in enumerate(self.blocks):
            if language != "cpp" or why:
                continue
            source = os.path.join(self.scratch, "example%d.cpp" % k)
            with open(source, "w") as f:
                f.write(code)
            program = source[:-4]
            library = os.path.join(BUILD, "navcalc")
            self.run_in_clone([compiler, "-std=c++17", "-I", os.path.join(ROOT, "include"), source, "-o", program,
                               "-L", library, "-lnavcalc", "-Wl,-rpath," + library], "compiling\n" + code)
            outputs.append(self.run_in_clone([program], "the program\n" + code))
        return outputs


def navcalc_version():
    import navcalc
    return navcalc.__version__


class Python(Page):
    page = "python.md"

    def test_every_example_runs_as_written(self):
        self.check_not_run()
        self.run_python_blocks()
        self.run_sh_blocks()
        self.assertGreaterEqual(self.run_doctests(), 1)
        # What the blocks made: pip's package in the venv, the sweep's CSV, the study.
        self.assertTrue(os.path.exists(os.path.join(self.clone, "venv", "bin", "navcalc")))
        self.assertEqual([name.split("-")[:2] for name in os.listdir(os.path.join(self.clone, "dist"))],
                         [["navcalc", navcalc_version()]])
        with open(os.path.join(self.clone, "powers.csv")) as f:
            self.assertEqual(len(f.read().splitlines()), 1 + 2 * 8)
        self.assertTrue(os.path.exists(os.path.join(self.clone, "study", "lb_study.png")))
        self.assertTrue(os.path.exists(os.path.join(self.clone, "study", "design_study.ipynb")))


class Cpp(Page):
    page = "cpp.md"

    def test_every_example_runs_as_written(self):
        self.check_not_run()
        self.run_sh_blocks()
        outputs = self.run_cpp_blocks()
        self.assertEqual(len(outputs), 2)
        self.assertIn("18.00 kn  PE  4317.92 kW", outputs[0])
        self.assertIn("32.00 kn  PE 52136.69 kW", outputs[0])
        self.assertRegex(outputs[1], r"^KT 0\.\d{4}  KQ 0\.\d{5}  eta0 0\.\d{3}\n$")


if __name__ == "__main__":
    unittest.main()
