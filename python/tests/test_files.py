"""The host's files through navcalc.load and navcalc.save: every example
loads as the programs read it, and a file written back from its values gives
the programs' results byte for byte."""

import os
import random
import shutil
import struct
import subprocess
import tempfile
import unittest

import numpy as np

import navcalc

EXAMPLES = os.environ["NAVCALC_EXAMPLES"]
BUILD = os.environ["NAVCALC_BUILD"]

# The examples of each layout, and the run that reads it: argument vector and
# the result files it writes.
RUNS = {
    "IN": ("dragwise", [os.path.join(BUILD, "dragwise", "dragwise")], ["OUT"]),
    "INM": ("turnwise", [os.path.join(BUILD, "turnwise", "turnwise")], ["OUT"]),
    "TMP.txt": ("seacalc", [os.path.join(BUILD, "tools", "seacalc-call"), "hcresist", "15"],
                ["resist.dat", "resist1.txt", "resist2.txt", "resist3.txt", "resist4.txt", "res_Pro.dat"]),
    "TMPke.txt": ("seacalc", [os.path.join(BUILD, "tools", "seacalc-call"), "hcexfact", "7.5", "0.0032"], []),
    "TMP1.tsk": ("seacalc", [os.path.join(BUILD, "tools", "seacalc-call"), "hcpropel", "1"],
                 ["RES1.tsk", "vint1.dat"]),
    "TMP2.tsk": ("seacalc", [os.path.join(BUILD, "tools", "seacalc-call"), "hcpropel", "2"], ["RES2.tsk"]),
    "TMP3.tsk": ("seacalc", [os.path.join(BUILD, "tools", "seacalc-call"), "hcpropel", "3"], ["RES3.tsk"]),
}


def example(layout, bare=True):
    folder = RUNS[layout][0]
    return os.path.join(EXAMPLES, folder, "bare" if bare else "", layout)


def bits(values):
    """Values compared bit for bit (a float by its 64-bit pattern)."""
    out = {}
    for name, value in values.items():
        items = value if isinstance(value, list) else [value]
        out[name] = [struct.pack("<d", v) if isinstance(v, float) else v for v in items]
    return out


def run(layout, text):
    """Runs the program or export that reads the layout on a file of that text
    in a scratch folder: its console and result files."""
    _, argv, results = RUNS[layout]
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, layout), "wb") as f:
            f.write(text)
        done = subprocess.run(argv, cwd=folder, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        files = {}
        for name in results:
            with open(os.path.join(folder, name), "rb") as f:
                files[name] = f.read()
        return done.returncode, done.stdout, files


class Examples(unittest.TestCase):
    def test_commented_and_bare_examples_load_the_same_values(self):
        for layout in RUNS:
            with self.subTest(layout):
                self.assertEqual(bits(navcalc.load(example(layout, bare=False))), bits(navcalc.load(example(layout))))

    def test_names_follow_the_files_page(self):
        hull = navcalc.load(example("IN"))
        self.assertEqual(list(hull)[:3], ["L", "B", "DB"])
        # Reals as the shortest decimal of the stored float, which is read as that float again.
        self.assertEqual((hull["L"], hull["propType"], hull["nu"], hull["TF"]), (140.0, 1, 1.18831e-06, 6.6))
        self.assertNotEqual(float(np.float32(6.6)), 6.6)
        self.assertEqual(navcalc.load(example("TMP2.tsk"))["Vc"], [10.0, 12.0, 14.0, 16.0, 18.0])
        self.assertEqual(navcalc.fields("TMPke.txt")[1:4] + navcalc.fields("TMPke.txt")[30:32], ["L", "B", "Tf", "fouling", "hw"])

    def test_a_file_written_from_its_values_gives_the_same_results(self):
        for layout in RUNS:
            with self.subTest(layout):
                with open(example(layout), "rb") as f:
                    original = f.read()
                written = navcalc.dumps(layout, navcalc.load(example(layout))).encode()
                self.assertEqual(run(layout, written), run(layout, original))

    def test_a_varied_file_reads_back_to_the_values_written(self):
        for layout in RUNS:
            with self.subTest(layout):
                values = navcalc.load(example(layout))
                values[navcalc.fields(layout)[1]] = 23.456789
                again = navcalc.loads(layout, navcalc.dumps(layout, values))
                self.assertEqual(bits(again), bits(navcalc.loads(layout, navcalc.dumps(layout, again))))


class Numbers(unittest.TestCase):
    def test_every_float_reads_back_as_itself(self):
        rng = random.Random(27)
        patterns = [rng.getrandbits(32) for _ in range(3000)] + [0x00000001, 0x007fffff, 0x7f7fffff, 0x80000000]
        for pattern in patterns:
            value = struct.unpack("<f", struct.pack("<I", pattern))[0]
            if value != value or value in (float("inf"), float("-inf")):
                continue
            values = dict(navcalc.load(example("TMP1.tsk")), V=value)
            self.assertEqual(struct.pack("<f", navcalc.loads("TMP1.tsk", navcalc.dumps("TMP1.tsk", values))["V"]),
                             struct.pack("<f", value), hex(pattern))

    def test_a_64_bit_value_of_tmp_txt_reads_back_as_itself(self):
        for value in (1.188, 1.0 / 3.0, 1.1883e-06, 12345678.901234):
            values = dict(navcalc.load(example("TMP.txt")), Nu=value)
            self.assertEqual(navcalc.loads("TMP.txt", navcalc.dumps("TMP.txt", values))["Nu"], value)


class Refusals(unittest.TestCase):
    # (layout, text, the program's message)
    BROKEN = [
        ("IN", "140 22 13 6.6 7 250 0.56 0.97 0.72 0.05\n0.04 1.5x\n", 'IN line 2: "1.5x" is not a number'),
        ("IN", "140 22 13 6.6 7 250 0.56 0.97 0.72 0.05\n", "IN: file ends after 10 of 28 values"),
        ("INM", "140 21.5 8 8.6 0.7 -1.5 0 2.5\n", 'INM line 1: "2.5" is not an integer'),
        ("TMP1.tsk", "14\n300\n", "TMP1.tsk: file ends after 2 of 15 values"),
    ]

    def test_an_unreadable_file_raises_the_programs_message(self):
        for layout, text, message in self.BROKEN:
            with self.subTest(message):
                with self.assertRaises(navcalc.InputError) as caught:
                    navcalc.loads(layout, text)
                self.assertEqual(str(caught.exception), message)
                self.assertIsInstance(caught.exception, ValueError)

    def test_values_that_cannot_be_written_are_refused(self):
        hull = navcalc.load(example("IN"))
        cases = [
            (dict(hull, propType=1.5), "propType: 1.5 is not an integer code"),
            (dict(hull, Lwl=140.0), "IN: unknown: Lwl"),
            ({k: v for k, v in hull.items() if k != "nu"}, "IN: missing: nu"),
            (dict(hull, B=float("nan")), "B: nan is no finite single-precision number"),
            (dict(hull, B=1e39), "B: 1e+39 is no finite single-precision number"),
            (dict(hull, B=None), "B: None is not a number"),
            (dict(hull, B="23"), "B: '23' is not a number"),
            (dict(hull, B=np.array([22.0, 23.0])), "B: array([22., 23.]) is not a number"),
            (dict(hull, B=22 + 1j), "B: (22+1j) is not a number"),
            (dict(hull, propType="1"), "propType: '1' is not a number"),
        ]
        for values, message in cases:
            with self.subTest(message):
                with self.assertRaises(ValueError) as caught:
                    navcalc.dumps("IN", values)
                self.assertEqual(str(caught.exception), message)
        curve = navcalc.load(example("TMP2.tsk"))
        for points, message in [([10.0, 12.0, 14.0, 16.0], "Vc: 4 values, not 5"),
                                (12.0, "Vc: give a list of 5 values, not 12.0")]:
            with self.subTest(message):
                with self.assertRaises(ValueError) as caught:
                    navcalc.dumps("TMP2.tsk", dict(curve, Vc=points))
                self.assertEqual(str(caught.exception), message)

    def test_text_beyond_latin_1_is_refused_at_its_place(self):
        with self.assertRaises(navcalc.InputError) as caught:
            navcalc.loads("IN", "140 22 13\n6.6 \u20ac7 250", file_name="IN")
        self.assertEqual(str(caught.exception),
                         "IN line 2, character 5: '\u20ac' (U+20AC) is no Latin-1 character: give the file's bytes")
        with self.assertRaises(navcalc.InputError) as caught:
            navcalc.loads("IN", "\n\u20ac", file_name="h1984.IN")
        self.assertEqual(str(caught.exception), "h1984.IN line 2, character 1: '\u20ac' (U+20AC) is no Latin-1 "
                                                "character: give the file's bytes")

    def test_a_file_name_that_is_no_utf_8(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(os.fsencode(folder), b"IN\xff")
            shutil.copy(example("IN"), path)
            hull = navcalc.load(path, layout="IN")
            navcalc.save(path, dict(hull, B=23.0), layout="IN")
            self.assertEqual(navcalc.load(os.fsdecode(path), layout="IN")["B"], 23.0)
            with open(path, "wb") as f:
                f.write(b"140 22 x\n")
            for name in (path, os.fsdecode(path)):
                with self.assertRaises(navcalc.InputError) as caught:
                    navcalc.load(name, layout="IN")
                self.assertEqual(str(caught.exception), 'IN\\xff line 1: "x" is not a number')
            os.chmod(path, 0o444)
            with self.assertRaises(OSError) as caught:
                navcalc.save(path, hull, layout="IN")
            self.assertEqual(str(caught.exception), folder + "/IN\\xff: the file is read-only")

    def test_save_replaces_the_file_whole_and_keeps_its_permissions(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "IN")
            shutil.copy(example("IN"), path)
            os.chmod(path, 0o640)
            hull = navcalc.load(path)
            navcalc.save(path, dict(hull, B=23.0))
            self.assertEqual(navcalc.load(path)["B"], 23.0)
            self.assertEqual(os.stat(path).st_mode & 0o777, 0o640)
            self.assertEqual(os.listdir(folder), ["IN"])
            with self.assertRaises(ValueError):
                navcalc.save(path, dict(hull, B="wide"))
            self.assertEqual(os.listdir(folder), ["IN"])
            self.assertEqual(navcalc.load(path)["B"], 23.0)

    def test_the_layout_of_another_name_must_be_given(self):
        path = os.path.join(EXAMPLES, "validation", "h1984.IN")
        with self.assertRaises(ValueError):
            navcalc.load(path)
        self.assertEqual(len(navcalc.load(path, layout="IN")), 28)


class DocsAgree(unittest.TestCase):
    """Each input file's list (the layouts the module reads and writes by)
    and the table of docs/files.md name the same values on the same lines:
    a value added to a list and not to the page, or the other way round,
    fails here."""

    def table(self, layout):
        with open(os.path.join(EXAMPLES, "..", "docs", "files.md"), encoding="utf-8") as f:
            text = f.read()
        start = text.index("\n## %s:" % layout)
        rows = []
        for line in text[start:].split("\n")[2:]:
            if line.startswith("## "):
                break
            if line.startswith("|"):
                rows.append([cell.strip() for cell in line.strip("|").split(" | ")])
            elif rows:
                break
        self.assertIn("name", rows[0], layout)
        return rows[0], rows[2:]

    def test_groups_of_the_programs(self):
        for layout in ("IN", "INM"):
            header, rows = self.table(layout)
            documented = [(int(r[0]), int(r[1]), r[header.index("name")]) for r in rows]
            listed, number = [], 0
            for read, values in enumerate(navcalc.files.LAYOUTS[layout], 1):
                for name, _, _, _ in values:
                    number += 1
                    listed.append((read, number, name))
            self.assertEqual(documented, listed, layout)

    @staticmethod
    def lines(label):
        """The lines of a label: "7", "7, 8", "16 to 20", "hull 4, 5"."""
        group, spec = label.split(" ", 1) if label.startswith(("hull", "cond")) else ("", label)
        if " to " in spec:
            first, last = spec.split(" to ")
            numbers = list(range(int(first), int(last) + 1))
        else:
            numbers = [int(n) for n in spec.split(", ")]
        return [(group, n) for n in numbers]

    def documented_lines(self, layout):
        header, rows = self.table(layout)
        out = []
        for r in rows:
            lines = self.lines(r[0])
            names = r[header.index("name")].split(", ")
            if len(names) == 1:
                names = names * len(lines)
            self.assertEqual(len(names), len(lines), r)
            out += list(zip(lines, names))
        return out

    def listed_lines(self, layout, group=lambda line: ("", line)):
        out, line = [], 0
        for values in navcalc.files.LAYOUTS[layout]:
            for name, _, count, unit in values:
                for _ in range(count):
                    line += 1
                    out.append((group(line), "-" if unit == "unused" else name))
        return out

    def test_lines_of_the_library(self):
        for layout in ("TMP.txt", "TMP1.tsk", "TMP2.tsk", "TMP3.tsk"):
            self.assertEqual(self.documented_lines(layout), self.listed_lines(layout), layout)

    def test_named_lines_of_the_external_factor(self):
        """The page gives the lines the factor takes, each by its name."""
        def group(line):
            return ("hull", line) if line <= 30 else ("cond", line - 30)
        listed = dict(self.listed_lines("TMPke.txt", group))
        for line, name in self.documented_lines("TMPke.txt"):
            self.assertEqual(listed[line], name, line)


if __name__ == "__main__":
    unittest.main()
