"""The result of a calculation: rows of named columns, one numpy array per
column, the values the programs store (float32)."""


class RangeWarning(UserWarning):
    """A calculation of one design whose values lie outside the data of its
    method, or are not physical: the verdict and its reason (Result.verdict,
    Result.reason). Sweeps give the verdicts as columns instead."""


class Result:
    """Rows of one calculation. Each column is an attribute and an item
    (``r.PE``, ``r["PE"]``), a numpy array with one value per row; ``units``
    gives the unit of each column, ``to_dict()`` the columns, ``to_pandas()``
    a DataFrame. ``warnings`` holds the warnings of the run (turnwise's
    phase-margin search).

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
        import pandas as pd
        return pd.DataFrame(self._columns)

    def __dir__(self):
        return list(super().__dir__()) + list(self._columns)

    def __repr__(self):
        rows = len(self)
        shown = ", ".join(self.columns[:6]) + (", ..." if len(self.columns) > 6 else "")
        return "<navcalc %s result: %d row%s of %s>" % (self.calculation, rows, "" if rows == 1 else "s", shown)
