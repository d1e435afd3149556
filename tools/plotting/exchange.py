"""The list of exchange files (common/exchange_list.h), as the C++ writers see it.

Each file has its name, its set and its tables; each table its rows, fields
per line, heading lines (a report's) and columns; each column its form
("Fixed", "General", ...), width, decimals, symbol, unit, what it holds and,
for a value of a report written after its label, the label. Standard library
only: the reference scripts of tests/reference/ read it too.
"""

import csv
import os
import re
from dataclasses import dataclass, field

LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "exchange_list.h")


@dataclass
class ListedColumn:
    form: str
    width: int
    decimals: int
    name: str
    unit: str
    holds: str
    label: str = ""


@dataclass
class ListedTable:
    name: str
    rows: int
    per_line: int
    columns: list = field(default_factory=list)
    headings: list = field(default_factory=list)

    def column(self, name):
        """The column of that symbol."""
        return next(c for c in self.columns if c.name == name)

    def widths(self):
        return [c.width for c in self.columns]

    def lines_per_row(self):
        return -(-len(self.columns) // self.per_line)

    def line_columns(self, k):
        """The columns of line k (from 0) of a row."""
        return self.columns[k * self.per_line:(k + 1) * self.per_line]

    def line_width(self, k):
        return sum(c.width for c in self.line_columns(k))


@dataclass
class ListedFile:
    name: str
    set: str
    tables: list = field(default_factory=list)

    def table(self, name=None):
        """The table of that name, else the first."""
        return next(t for t in self.tables if name is None or t.name == name)


ENTRY = re.compile(r"^(EXCHANGE_FILE|EXCHANGE_TABLE|EXCHANGE_HEADING|EXCHANGE_COLUMN|EXCHANGE_VALUE)\((.*)\)\s*$")


def arguments(text):
    """The arguments of an entry: C string literals (a quote inside written \\")
    and bare words."""
    return next(csv.reader([text], skipinitialspace=True, escapechar="\\", doublequote=False))


def read(path=LIST):
    """The files of the list, in its order."""
    files = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            m = ENTRY.match(line)
            if not m:
                if line.startswith("EXCHANGE_"):
                    raise ValueError(f"{path}:{number}: cannot read the entry {line.strip()!r}")
                continue
            kind, args = m.group(1), arguments(m.group(2))
            if kind == "EXCHANGE_FILE":
                files.append(ListedFile(*args))
            elif kind == "EXCHANGE_TABLE":
                files[-1].tables.append(ListedTable(args[0], int(args[1]), int(args[2])))
            elif kind == "EXCHANGE_HEADING":
                files[-1].tables[-1].headings.append(*args)
            else:
                label = args.pop(0) if kind == "EXCHANGE_VALUE" else ""
                form, width, decimals, *texts = args
                files[-1].tables[-1].columns.append(ListedColumn(form, int(width), int(decimals), *texts, label))
    return files


FILES = read()


def file(name, set_name=None):
    """The listed file of that name (and set)."""
    return next(f for f in FILES if f.name == name and set_name in (None, f.set))


def set_files(set_name):
    """The names of the files of a set, in the order they are written."""
    return [f.name for f in FILES if f.set == set_name]


if __name__ == "__main__":
    # exchange.py SET [SUFFIX]: the files of a set, comma-separated, each
    # followed by SUFFIX (for the case lists of scripts/test-windows).
    import sys
    if len(sys.argv) not in (2, 3) or not set_files(sys.argv[1]):
        sys.exit("usage: exchange.py SET [SUFFIX]   (SET: " + ", ".join(dict.fromkeys(f.set for f in FILES)) + ")")
    suffix = sys.argv[2] if len(sys.argv) == 3 else ""
    print(",".join(name + suffix for name in set_files(sys.argv[1])))
