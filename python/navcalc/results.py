"""The result of a calculation: rows of named columns, one numpy array per
column, the values the programs store (float32), shown as a small table
with the units (a terminal: repr; a notebook: HTML)."""

import html

import numpy as np

# A Result shows at most this many rows (the first and last halves), its
# columns wrapped to lines of about this many characters.
SHOWN_ROWS = 10
LINE_WIDTH = 100


class RangeWarning(UserWarning):
    """A calculation of one design whose values lie outside the data of its
    method, or are not physical: the verdict and its reason (Result.verdict,
    Result.reason). Sweeps give the verdicts as columns instead."""


class Result:
    """Rows of one calculation. Each column is an attribute and an item
    (``r.PE``, ``r["PE"]``), a numpy array with one value per row; ``units``
    gives the unit of each column, ``to_dict()`` the columns, ``to_pandas()``
    a DataFrame with the units in ``attrs["units"]``. ``warnings`` holds the
    warnings of the run (turnwise's phase-margin search).

    ``verdict`` is the verdict of the program's ``--check`` for the inputs
    ("inside", "unreliable", "above the sample", "outside", "not physical";
    docs/applicability.md), ``reason`` the first line of the check that gives
    it ("" when inside); for turnwise ``imo`` ("meets", "fails", "not
    applicable") and ``imo_reason`` judge the IMO turning ability.
    navcalc.openwater gives one verdict and reason per point, as arrays."""

    def __init__(self, calculation, columns, units, warnings=(), verdict="", reason="", imo="", imo_reason=""):
        self.calculation = calculation
        self._columns = columns
        self.units = units
        self.warnings = list(warnings)
        self.verdict = verdict
        self.reason = reason
        self.imo = imo
        self.imo_reason = imo_reason

    def __getattr__(self, name):
        columns = self.__dict__.get("_columns", {})
        if name in columns:
            return columns[name]
        if name.startswith("_"):
            raise AttributeError(name)
        raise AttributeError("%s has no column %r" % (self.calculation, name))

    def __getitem__(self, name):
        return self._columns[name]

    def __contains__(self, name):
        return name in self._columns

    def __len__(self):
        if not self._columns:
            return 0
        first = next(iter(self._columns.values()))
        return len(first) if first.ndim else 1

    @property
    def columns(self):
        return list(self._columns)

    def to_dict(self):
        """{column: numpy array}, in the order of the columns."""
        return dict(self._columns)

    def to_pandas(self):
        """A DataFrame of the columns; ``frame.attrs["units"]`` is ``units``."""
        import pandas as pd
        frame = pd.DataFrame(self._columns)
        frame.attrs["units"] = dict(self.units)
        return frame

    def __dir__(self):
        return list(super().__dir__()) + list(self._columns)

    def _title(self):
        rows, count = len(self), len(self.columns)
        return "navcalc %s: %d row%s, %d column%s" % (self.calculation, rows, "" if rows == 1 else "s",
                                                     count, "" if count == 1 else "s")

    def _shown_rows(self):
        """The row numbers shown, None where rows are left out."""
        rows = len(self)
        if rows <= SHOWN_ROWS:
            return list(range(rows))
        half = SHOWN_ROWS // 2
        return list(range(half)) + [None] + list(range(rows - half, rows))

    def _shown_values(self, name):
        values = self._columns[name]
        return ["..." if i is None else shortest(values[i]) for i in self._shown_rows()]

    def __repr__(self):
        columns = [["", ""] + ["" if i is None else str(i) for i in self._shown_rows()]]
        columns += [[name, self.units.get(name, "")] + self._shown_values(name) for name in self.columns]
        widths = [max(len(cell) for cell in column) for column in columns]
        blocks = [[]]
        for k in range(1, len(columns)):  # the columns in blocks of LINE_WIDTH characters
            if blocks[-1] and sum(widths[j] + 2 for j in [0] + blocks[-1] + [k]) > LINE_WIDTH:
                blocks.append([])
            blocks[-1].append(k)
        lines = [self._title()]
        for k, block in enumerate(blocks):
            lines += [""] if k else []
            lines += ["  ".join(columns[j][r].rjust(widths[j]) for j in [0] + block).rstrip()
                      for r in range(len(columns[0]))]
        return "\n".join(lines)

    def _repr_html_(self):
        head = "".join("<th>%s<br><small>%s</small></th>" % (html.escape(n), html.escape(self.units.get(n, "")))
                       for n in self.columns)
        values = [self._shown_values(n) for n in self.columns]
        body = "".join("<tr><th>%s</th>%s</tr>" % ("" if i is None else i, "".join("<td>%s</td>" % v[r] for v in values))
                       for r, i in enumerate(self._shown_rows()))
        return ("<div><p>%s</p><table><thead><tr><th></th>%s</tr></thead><tbody>%s</tbody></table></div>"
                % (html.escape(self._title()), head, body))


def shortest(value):
    """The shortest decimal that reads back as the stored value (32.2 for
    the float32 nearest 32.2)."""
    if isinstance(value, (float, np.floating)) and np.isfinite(value) and value != 0:
        if 1e-4 <= abs(value) < 1e16:
            return np.format_float_positional(value, unique=True, trim="-")
        return np.format_float_scientific(value, unique=True, trim="-")
    if isinstance(value, (float, np.floating)):
        return "0" if value == 0 else str(float(value))
    return str(value)
