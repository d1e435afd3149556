"""Reading the result files of turnwise, dragwise and seacalc into tables.

Every reader checks the whole layout of its file and returns the tables it
holds; a broken layout raises LayoutError naming the file and the line.
"""

import math
import os
import re
from dataclasses import dataclass, field

from . import exchange


class LayoutError(Exception):
    """A file that is not one of the known results, or whose layout is broken."""

    def __init__(self, path, line, text):
        where = f"{path}:{line}" if line else path
        super().__init__(f"{where}: {text}")


@dataclass
class Column:
    name: str
    unit: str  # "-" for a dimensionless quantity

    @property
    def heading(self):
        return f"{self.name} ({self.unit})"


@dataclass
class Table:
    """Rows of numbers as read, with the text of every field as written."""
    name: str
    columns: list
    rows: list = field(default_factory=list)
    texts: list = field(default_factory=list)
    lines: list = field(default_factory=list)  # line number of each row

    def column(self, name):
        i = [c.name for c in self.columns].index(name)
        return [row[i] for row in self.rows]

    def value(self, name):
        """The value of a one-row table."""
        return self.column(name)[0]

    def computed_rows(self):
        """The table without its rows of zeros (steps that did not take place)."""
        kept = Table(self.name, self.columns)
        for row, texts, line in zip(self.rows, self.texts, self.lines):
            if any(v != 0 for v in row):
                kept.rows.append(row)
                kept.texts.append(texts)
                kept.lines.append(line)
        return kept


@dataclass
class Result:
    """One file read: its kind and its tables by name."""
    kind: str
    path: str
    tables: dict
    notes: list  # non-finite fields, with their lines
    identification: str = ""  # the run identification of a report


LARGEST = 1 << 20  # bytes; the largest result file is a few kilobytes


class Source:
    """The lines of a file, numbered from 1, without their line ends."""

    def __init__(self, path):
        self.path = path
        try:
            with open(path, "rb") as f:
                data = f.read(LARGEST + 1)
        except OSError as e:
            raise LayoutError(path, 0, f"cannot read: {e.strerror}")
        if len(data) > LARGEST:
            raise LayoutError(path, 0, f"larger than {LARGEST} bytes: not a result file")
        try:
            text = data.decode("ascii")
        except UnicodeDecodeError as e:
            line = data[:e.start].count(b"\n") + 1
            raise LayoutError(path, line, "not a text file of this system (a byte that is not ASCII)")
        self.lines = text.replace("\r\n", "\n").split("\n")
        if self.lines and self.lines[-1] == "":
            self.lines.pop()
        self.notes = []

    def error(self, line, text):
        return LayoutError(self.path, line, text)

    def line(self, number):
        return self.lines[number - 1]

    def find(self, text, start=1):
        """The number of the first line from start that is exactly text, else 0."""
        for n in range(start, len(self.lines) + 1):
            if self.lines[n - 1] == text:
                return n
        return 0

    def find_prefix(self, prefix, start=1):
        for n in range(start, len(self.lines) + 1):
            if self.lines[n - 1].startswith(prefix):
                return n
        return 0


NUMBER = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([EeDd][+-]?\d+)?")
NON_FINITE = {"NaN": math.nan, "Infinity": math.inf, "-Infinity": -math.inf}


def number(src, line, text, what):
    """The value of one number field; asterisks and NaN or Infinity read as non-finite."""
    t = text.strip()
    if NUMBER.fullmatch(t):
        return float(t.replace("D", "E").replace("d", "e"))
    if t in NON_FINITE or (t and set(t) == {"*"}):
        src.notes.append(f"{src.path}:{line}: {what} holds no finite value (\"{t}\")")
        return NON_FINITE.get(t, math.nan)
    if not t:
        raise src.error(line, f"{what} is empty")
    raise src.error(line, f"{what}: \"{t}\" is not a number")


def fields(src, line, widths, cols, first=0, whole=True):
    """The numbers of one line of right-justified fields of the given widths.
    whole: the line fills its layout (fixed-point fields end at its last
    column, so a shorter line has lost the end of its last field)."""
    text = src.line(line)
    width = sum(widths)
    if len(text.rstrip()) > width:
        raise src.error(line, f"longer than the {width} columns of its layout")
    if whole and len(text) < width:
        raise src.error(line, f"cut short: the line ends at column {len(text)}, "
                              f"its layout has {width}")
    text = text.ljust(width)
    values, texts, pos = [], [], 0
    for k, (w, col) in enumerate(zip(widths, cols)):
        piece = text[pos:pos + w]
        pos += w
        what = f"column {first + k + 1} ({col.name})"
        values.append(number(src, line, piece, what))
        texts.append(piece.strip())
    return values, texts


def blank_rest(src, start):
    """Only blank lines may follow the last line read."""
    for n in range(start, len(src.lines) + 1):
        if src.line(n).strip():
            raise src.error(n, "unexpected text after the last table")


# --- seacalc result files ----------------------------------------------------

def listed(file_name, table_name=None):
    """A table of the exchange list: (its name, columns, widths, rows)."""
    t = exchange.file(file_name).table(table_name)
    return t.name, [Column(c.name, c.unit) for c in t.columns], t.widths(), t.rows


def fixed_table(src, listed_table, short_ok, whole=True):
    """A file of one row per line, rows of them; short_ok(table) says whether a
    shorter table is whole all the same."""
    name, cols, widths, rows = listed_table
    table = Table(name, cols)
    n = len(src.lines)
    while n and not src.line(n).strip():
        n -= 1
    if n > rows:
        raise src.error(rows + 1, f"more rows than the {rows} of the table")
    for line in range(1, n + 1):
        values, texts = fields(src, line, widths, cols, whole=whole)
        table.rows.append(values)
        table.texts.append(texts)
        table.lines.append(line)
    if n < rows and not short_ok(table):
        raise src.error(n + 1, f"the table ends after {n} rows; {rows} belong to it")
    return table


def empty(table):
    """A design speed of zero leaves the resistance files empty."""
    return not table.rows


def ends_in_zeros(table):
    """A failed search ends the table early with a row of zeros."""
    return bool(table.rows) and all(v == 0 for v in table.rows[-1])


def never(table):
    return False


KNOT = 0.514444  # m/s: the knot of hcresist's speed argument, by which it forms v

RESIST = listed("resist.dat")
RES_PRO = listed("res_Pro.dat")
RES_PRO_PER_LINE = exchange.file("res_Pro.dat").table().per_line
RES1 = listed("RES1.tsk")
VINT1 = listed("vint1.dat")
RES2 = listed("RES2.tsk")
RES3_GRID = listed("RES3.tsk", "grid")
RES3_BY_REVOLUTION = listed("RES3.tsk", "by-revolution")
RES3_PER_LINE = exchange.file("RES3.tsk").table("grid").per_line


def read_resist(src):
    # A general field may end in blanks, which an editor may have cut.
    return [fixed_table(src, RESIST, empty, whole=False)]


def read_res_pro(src):
    """Two lines for each speed: the row's fields at RES_PRO_PER_LINE a line."""
    name, cols, widths, rows = RES_PRO
    k = RES_PRO_PER_LINE
    table = Table(name, cols)
    n = len(src.lines)
    while n and not src.line(n).strip():
        n -= 1
    if n > 2 * rows:
        raise src.error(2 * rows + 1, f"more lines than the {2 * rows} of the table")
    if n not in (0, 2 * rows):
        raise src.error(n + 1, f"the table ends after {n} lines; "
                               f"{2 * rows} belong to it (two for each speed)")
    for line in range(1, n + 1, 2):
        first, first_texts = fields(src, line, widths[:k], cols[:k], whole=False)
        second, second_texts = fields(src, line + 1, widths[k:], cols[k:], k, whole=False)
        table.rows.append(first + second)
        table.texts.append(first_texts + second_texts)
        table.lines.append(line)
    return [table]


def read_res1(src):
    return [fixed_table(src, RES1, ends_in_zeros)]


def read_vint1(src):
    return [fixed_table(src, VINT1, ends_in_zeros)]


def read_res2(src):
    return [fixed_table(src, RES2, never)]


def read_res3(src):
    """Five rows of 33 values on three lines each, then five lines of 15 values."""
    grid_name, grid_columns, grid_widths, grid_rows = RES3_GRID
    by_name, by_columns, by_widths, by_rows = RES3_BY_REVOLUTION
    k = RES3_PER_LINE
    per_row = -(-len(grid_columns) // k)
    total = grid_rows * per_row + by_rows
    if len(src.lines) < total:
        raise src.error(len(src.lines) + 1, f"the file ends after {len(src.lines)} lines; "
                                            f"{total} belong to it")
    grid = Table(grid_name, grid_columns)
    for i in range(grid_rows):
        line = per_row * i + 1
        values, texts = [], []
        for part in range(per_row):
            first = part * k
            v, t = fields(src, line + part, grid_widths[first:first + k],
                          grid_columns[first:first + k], first)
            values += v
            texts += t
        grid.rows.append(values)
        grid.texts.append(texts)
        grid.lines.append(line)
    by_revolution = Table(by_name, by_columns)
    for g in range(by_rows):
        line = grid_rows * per_row + 1 + g
        values, texts = fields(src, line, by_widths, by_columns)
        by_revolution.rows.append(values)
        by_revolution.texts.append(texts)
        by_revolution.lines.append(line)
    blank_rest(src, total + 1)
    return [grid, by_revolution]


# --- the two reports ---------------------------------------------------------

def labelled_value(src, label, start, stop, name, unit, table):
    """The number after a label line of a report section, appended to a one-row table."""
    for n in range(start, stop):
        text = src.line(n)
        if text.startswith(label):
            rest = text[len(label):].split()
            if not rest:
                raise src.error(n, f"\"{label.strip()}\" has no value")
            table.columns.append(Column(name, unit))
            if not table.rows:
                table.rows.append([])
                table.texts.append([])
                table.lines.append(n)
            table.rows[0].append(number(src, n, rest[0], name))
            table.texts[0].append(rest[0])
            return
    raise src.error(start, f"the section has no line \"{label.strip()}\"")


def section(src, heading):
    """The line range (start, stop) of the report section under heading, else None."""
    start = src.find(heading)
    if not start:
        return None
    stop = src.find_prefix(src.line(1), start + 1) or len(src.lines) + 1
    return start, stop


TURNWISE_MARK = "  References:  Clarke,D., Gedling,P., and Hine,G.,"
TURNWISE_REPORT = exchange.file("OUT", "turnwise")


def listed_values(table_name):
    """(label, symbol, unit) of each value of a table of turnwise's report."""
    return [(c.label, c.name, c.unit) for c in TURNWISE_REPORT.table(table_name).columns]


TURNWISE_SHIP = listed_values("ship")
TURNWISE_DERIVATIVES = listed_values("derivatives")
TURNWISE_NOMOTO = listed_values("nomoto")
# The last of the criteria, the phase margin, is read where it is written.
TURNWISE_CRITERIA = listed_values("criteria")[:-1]
TURNWISE_PHASE_MARGIN = listed_values("criteria")[-1]
TURNWISE_TURNING = listed_values("turning")
TURNWISE_STATE = listed_values("state")


def labelled_table(src, name, labels, start, stop):
    table = Table(name, [])
    for label, quantity, unit in labels:
        labelled_value(src, label, start, stop, quantity, unit, table)
    return table


def read_turnwise(src):
    """The ship's length and beam, and the criteria and turning sections when written."""
    first_page = section(src, " Input Verification:")
    if not first_page:
        raise src.error(1, "the report has no \" Input Verification:\" page")
    tables = [labelled_table(src, "ship", TURNWISE_SHIP, *first_page)]
    criteria = section(src, " *** Linear Maneuvering Criteria Option ***")
    if criteria:
        tables.append(labelled_table(src, "derivatives", TURNWISE_DERIVATIVES, *criteria))
        tables.append(labelled_table(src, "nomoto", TURNWISE_NOMOTO, *criteria))
        table = labelled_table(src, "criteria", TURNWISE_CRITERIA, *criteria)
        label = TURNWISE_PHASE_MARGIN[0]
        if any(src.line(n).startswith(label) for n in range(*criteria)):
            labelled_value(src, label, *criteria, *TURNWISE_PHASE_MARGIN[1:], table)
        tables.append(table)
    turning = section(src, " *** Turning Prediction Option ***")
    if turning:
        tables.append(labelled_table(src, "turning", TURNWISE_TURNING, *turning))
    state = section(src, " ***State Variable Equations Option ***")
    if state:
        tables.append(labelled_table(src, "state", TURNWISE_STATE, *state))
    return tables


DRAGWISE_MARK = "  Source:1. Holtrop,J., & Mennen, G.G.J., \"An Approximate"
DRAGWISE_REPORT = exchange.file("OUT", "dragwise")


def read_dragwise(src):
    """The three tables of eight speeds on the report's second page, each
    found by the last of its heading lines."""
    tables, start = [], 1
    for listed_table in DRAGWISE_REPORT.tables:
        header, rows, widths = listed_table.headings[-1], listed_table.rows, listed_table.widths()
        head = src.find(header, start)
        if not head:
            raise src.error(start, f"no table headed \"{header.strip()}\" follows")
        table = Table(listed_table.name, [Column(c.name, c.unit) for c in listed_table.columns])
        first = head + 2
        for line in range(first, first + rows):
            if line > len(src.lines) or not src.line(line).strip():
                raise src.error(line, f"the table \"{header.strip()}\" ends after "
                                      f"{line - first} rows; {rows} belong to it")
            values, texts = fields(src, line, widths, table.columns)
            table.rows.append(values)
            table.texts.append(texts)
            table.lines.append(line)
        tables.append(table)
        start = first + rows
    return tables


# --- recognising a file --------------------------------------------------------

@dataclass
class Kind:
    name: str           # what the file is, for messages
    files: tuple        # the file names it is written under
    read: object
    width: int = 0      # the width of its first line, for a renamed file


def listed_kind(what, name, read_file):
    """A seacalc result file: its names and the width of its first line from the list."""
    return Kind(what, (name,), read_file, exchange.file(name).tables[0].line_width(0))


KINDS = [
    Kind("dragwise report", ("OUT",), read_dragwise),
    Kind("turnwise report", ("OUT",), read_turnwise),
    listed_kind("hcresist results", "resist.dat", read_resist),
    listed_kind("hcresist coefficients", "res_Pro.dat", read_res_pro),
    listed_kind("hcpropel task 1 results", "RES1.tsk", read_res1),
    listed_kind("hcpropel task 1 power table", "vint1.dat", read_vint1),
    listed_kind("hcpropel task 2 results", "RES2.tsk", read_res2),
    listed_kind("hcpropel task 3 results", "RES3.tsk", read_res3),
]
KNOWN = "dragwise or turnwise OUT, " + ", ".join(k.files[0] for k in KINDS if k.files != ("OUT",))


def report_kind(src):
    """Which program wrote a report, from its reference lines."""
    for n, text in enumerate(src.lines, 1):
        if text == DRAGWISE_MARK:
            return KINDS[0]
        if text == TURNWISE_MARK:
            return KINDS[1]
        if n > 20:
            break
    return None


def kind_by_name(src):
    """The kind a file's name says (OUT by its heading), else None."""
    base = os.path.basename(src.path).lower()
    by_name = [k for k in KINDS if base in (f.lower() for f in k.files)]
    if by_name and by_name[0].files == ("OUT",):
        kind = report_kind(src)
        if not kind:
            raise src.error(1, "an OUT file that is neither a dragwise nor a turnwise report")
        return kind
    return by_name[0] if by_name else None


def kind_by_layout(src):
    """The kind of a renamed file, from its heading or the width of its first line;
    only a file that reads whole in that layout counts as one."""
    kind = report_kind(src)
    if not kind and src.lines:
        width = len(src.line(1).rstrip())
        kind = next((k for k in KINDS if k.width and k.width - 4 <= width <= k.width), None)
    if kind:
        try:
            return kind, kind.read(src)
        except LayoutError:
            pass
    raise src.error(0, f"not a result file this tool draws ({KNOWN})")


def read(path):
    """Read a result file whole: its kind and tables."""
    src = Source(path)
    kind = kind_by_name(src)
    if kind:
        tables = kind.read(src)
    else:
        kind, tables = kind_by_layout(src)
    return Result(kind.name, path, {t.name: t for t in tables}, src.notes, identification(src))


RUN_IDENTIFICATION = " Run Identification:"


def identification(src):
    """The run identification a report gives its run, else ""."""
    n = src.find_prefix(RUN_IDENTIFICATION)
    return src.line(n)[len(RUN_IDENTIFICATION):].strip() if n else ""
