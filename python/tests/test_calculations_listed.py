"""Every calculation of the sweeps is reachable and described everywhere a
user looks for it: a function of the module navcalc (in its __all__), a row
of the table of calculations in docs/python.md, a Python test that calls it,
and a C++ header of include/navcalc/ in the table of docs/cpp.md and in
README's Layout, included by a C++ test. A calculation added to
tools/sweep/calculations.cpp and missed in one of them fails here, naming
the place."""

import glob
import os
import re
import unittest

import navcalc

ROOT = os.path.abspath(os.path.join(os.environ["NAVCALC_EXAMPLES"], ".."))
TESTS = os.path.dirname(os.path.abspath(__file__))


def text(*path):
    with open(os.path.join(ROOT, *path), encoding="utf-8") as f:
        return f.read()


def cpp_test_sources():
    """The C++ sources under a tests/ folder of the tree, the build folders
    and hidden ones left out without being walked."""
    found = []
    for top, dirs, files in os.walk(ROOT):
        if top == ROOT:
            dirs[:] = [d for d in dirs if not d.startswith(("build", "."))]
        if os.sep + "tests" in top[len(ROOT):]:
            found += [os.path.join(top, f) for f in files if f.endswith(".cpp")]
    return sorted(found)


class CalculationsListed(unittest.TestCase):
    def test_every_calculation_is_a_function_of_the_module(self):
        for name in navcalc.CALCULATIONS:
            with self.subTest(name):
                self.assertTrue(callable(getattr(navcalc, name, None)),
                                "navcalc.%s: make it in python/navcalc/__init__.py (_calculation_function)" % name)
                self.assertIn(name, navcalc.__all__, "python/navcalc/__init__.py: add %r to __all__" % name)
                self.assertTrue(navcalc.CALCULATIONS[name]["summary"], "%s: a summary for navcalc-sweep --list" % name)

    def test_every_calculation_has_a_row_in_docs_python(self):
        rows = set(re.findall(r"^\| `(\w+)\(", text("docs", "python.md"), re.M))
        for name in navcalc.CALCULATIONS:
            with self.subTest(name):
                self.assertIn(name, rows, "docs/python.md: a row `%s(...)` in the table of calculations "
                                          "(arguments, rows, columns)" % name)

    def test_every_calculation_is_called_by_a_test(self):
        sources = "".join(text(p) for p in sorted(glob.glob(os.path.join(TESTS, "test_*.py")))
                          if not p.endswith("test_calculations_listed.py"))
        for name in navcalc.CALCULATIONS:
            with self.subTest(name):
                self.assertTrue(re.search(r"navcalc\.%s\(|sweep\(\s*[\"']%s[\"']" % (name, name), sources),
                                "python/tests: no test calls navcalc.%s(...) or navcalc.sweep(%r, ...)" % (name, name))

    def test_every_header_of_the_interface_has_a_row_in_docs_cpp(self):
        rows = set(re.findall(r"^\| `(navcalc/\w+\.h)`", text("docs", "cpp.md"), re.M))
        layout = text("README.md").split("## Layout")[1]
        for path in sorted(glob.glob(os.path.join(ROOT, "include", "navcalc", "*.h"))):
            header = "navcalc/" + os.path.basename(path)
            if header == "navcalc/export.h":  # the export macro, no calculation
                continue
            with self.subTest(header):
                self.assertIn(header, rows, "docs/cpp.md: a row `%s` in the table of headers" % header)
                self.assertIn("`%s`" % os.path.basename(path), layout,
                              "README.md, Layout: name `%s` among the headers of include/navcalc/" % os.path.basename(path))

    def test_every_header_of_the_interface_is_included_by_a_cpp_test(self):
        sources = "".join(text(p) for p in cpp_test_sources())
        for path in sorted(glob.glob(os.path.join(ROOT, "include", "navcalc", "*.h"))):
            header = "navcalc/" + os.path.basename(path)
            if header == "navcalc/export.h":
                continue
            with self.subTest(header):
                self.assertTrue('#include "%s"' % header in sources,
                                "no C++ test includes %s: test its values (navcalc/tests/values_test.cpp)" % header)


if __name__ == "__main__":
    unittest.main()
