"""Calculations over one design or a table of designs, on every core.

A design is the set of values of the calculation's host file (IN for
dragwise, INM for turnwise, TMP.txt for the resistance), by the names of
docs/files.md; a sweep takes the values that vary from the columns of a
table and the others from a base design. The C++ runs the designs on a pool
of threads without the GIL.
"""

import os
import sys
import time
import warnings
from numbers import Real

import numpy as np

from . import _navcalc
from .files import load, number
from .results import RangeWarning, Result

CALCULATIONS = _navcalc.calculations()

InputError = _navcalc.InputError
CalculationStop = _navcalc.CalculationStop

# The verdicts of the checks, by their codes (docs/applicability.md); a design
# with an input error has none ("").
VERDICTS = ("inside", "unreliable", "above the sample", "outside", "not physical")
IMO_VERDICTS = ("", "meets", "fails", "not applicable")


def _verdict(code):
    return VERDICTS[code] if code >= 0 else ""


def _calculation(name):
    try:
        return CALCULATIONS[name]
    except KeyError:
        raise ValueError("unknown calculation %r: one of %s" % (name, ", ".join(CALCULATIONS))) from None


def _flat(values):
    """A design's values with its lists (Vc, Rc of TMP2.tsk) as Vc1, Vc2, ..."""
    flat = {}
    for name, value in values.items():
        if isinstance(value, (list, tuple)):
            flat.update(("%s%d" % (name, i + 1), v) for i, v in enumerate(value))
        else:
            flat[name] = value
    return flat


def _shown(name):
    """A name as a message shows it: as it is, or quoted with escapes when it
    holds what cannot be seen (a byte-order mark, a control character)."""
    return name if name.isascii() and name.isprintable() and name.strip() == name and name else repr(name)


def _options(calc_name, calc, speeds, design_speed):
    if not calc["takes_speeds"]:
        if speeds is not None or design_speed is not None:
            raise TypeError("%s takes no speeds: its speeds are part of the design" % calc_name)
        return 0.0, []
    if (speeds is None) == (design_speed is None):
        raise TypeError("%s: give either design_speed (knots) or speeds (m/s)" % calc_name)
    if speeds is not None:
        listed = list(speeds) if isinstance(speeds, (list, tuple, np.ndarray)) else [speeds]
        speeds = [float(np.float32(number("%s: speeds[%d]" % (calc_name, i), v))) for i, v in enumerate(listed)]
        if not speeds:
            raise ValueError("%s: speeds is empty" % calc_name)
        bad = [i for i, v in enumerate(speeds) if not np.isfinite(v)]
        if bad:
            raise ValueError("%s: speeds[%d] is %r, not a finite speed" % (calc_name, bad[0], speeds[bad[0]]))
        return 0.0, speeds
    design_speed = number("%s: design_speed" % calc_name, design_speed)
    if not np.isfinite(design_speed):
        raise ValueError("%s: design_speed is %r, not a finite speed" % (calc_name, design_speed))
    return design_speed, []


def _table(calc_name, calc, designs, base):
    """The designs: each input's values (a float64 array of the designs or
    one number), n, the columns that vary, those columns as given and the
    index of the DataFrame (None for a dict)."""
    inputs = [name for name, _, _ in calc["inputs"]]
    if isinstance(base, (str, os.PathLike)):
        base = load(base, layout=calc["layout"])
    base = _flat(base or {})
    unknown = [k for k in base if k not in inputs]
    if unknown:
        raise ValueError("%s: the base has no inputs %s" % (calc_name, ", ".join(_shown(str(k)) for k in unknown)))

    index = None
    if hasattr(designs, "columns") and hasattr(designs, "index"):  # a pandas DataFrame
        index = designs.index
        columns = {str(k): designs[k].to_numpy() for k in designs.columns}
    else:
        columns = {str(k): np.asarray(v) for k, v in dict(designs).items()}
    unknown = [k for k in columns if k not in inputs]
    if unknown:
        raise ValueError("%s: no inputs named %s (the inputs: %s)" % (
            calc_name, ", ".join(map(_shown, unknown)), " ".join(inputs)))
    for name, value in columns.items():
        _check_column(calc_name, name, value)
    lengths = {len(np.atleast_1d(v)) for v in columns.values()}
    if len(lengths) > 1:
        raise ValueError("%s: the design columns differ in length (%s)" % (calc_name, sorted(lengths)))
    n = len(index) if index is not None else lengths.pop() if lengths else 1
    missing = [k for k in inputs if k not in columns and k not in base]
    if missing:
        raise ValueError("%s: no value for %s (give them as columns or in base=...)" % (calc_name, " ".join(missing)))

    numbers = {}
    for name in inputs:
        try:
            numbers[name] = (np.asarray(columns[name], dtype=np.float64).reshape(-1) if name in columns
                             else number(name, base[name]))
        except (TypeError, ValueError) as e:
            raise ValueError("%s: %s is not numeric (%s)" % (calc_name, name, e)) from None

    return [numbers[name] for name in inputs], n, list(columns), columns, index


def _check_column(calc_name, name, value):
    """A column of designs holds one real number per design: a 2-D array is
    no column (flattened, its values would shift onto other designs), nor are
    complex numbers or texts."""
    if value.ndim > 1:
        raise ValueError("%s: the column %s is a %d-D array of shape %s: give one value per design" % (
            calc_name, name, value.ndim, value.shape))
    if value.dtype.kind not in "biufO":
        raise ValueError("%s: the column %s holds %s values, not real numbers" % (calc_name, name, value.dtype))
    if value.dtype.kind == "O":
        for i, v in enumerate(np.atleast_1d(value)):
            if not isinstance(v, Real):
                raise ValueError("%s: %s[%d] is %r, not a number" % (calc_name, name, i, v))


def run(calc_name, values, speeds=None, design_speed=None):
    """One design: the Result of its rows. Raises InputError for a value that
    cannot be stored (an integer code that is not whole) and CalculationStop
    with the program's message when the method stops."""
    calc = _calculation(calc_name)
    inputs = [name for name, _, _ in calc["inputs"]]
    flat = _flat(values)
    unknown = [k for k in flat if k not in inputs]
    missing = [k for k in inputs if k not in flat]
    if unknown or missing:
        raise TypeError("%s(): %s" % (calc_name, "; ".join(
            (["unexpected arguments " + ", ".join(unknown)] if unknown else []) +
            (["missing arguments " + ", ".join(missing)] if missing else []))))
    design_speed, speeds = _options(calc_name, calc, speeds, design_speed)
    table = np.array([[number("%s: %s" % (calc_name, k), flat[k]) for k in inputs]], dtype=np.float64)
    values, errors, run_warnings, input_errors, verdicts, reasons, imo, imo_reasons = _navcalc.run_batch(
        calc_name, table, design_speed, speeds, 1)
    if errors[0]:
        raise (InputError if input_errors[0] else CalculationStop)(errors[0])
    verdict = _verdict(verdicts[0])
    if verdict != "inside":
        # At the line that called the calculation.
        warnings.warn("%s: %s: %s" % (calc_name, verdict, reasons[0]), RangeWarning, stacklevel=3)
    return _result(calc_name, calc, values[:, 0, :], [w for w in run_warnings[0].split("; ") if w],
                   verdict=verdict, reason=reasons[0], imo=IMO_VERDICTS[imo[0]], imo_reason=imo_reasons[0])


def _result(calc_name, calc, rows, warnings=(), **verdicts):
    names = [name for name, _ in calc["columns"]]
    columns = {name: np.ascontiguousarray(rows[k]) for k, name in enumerate(names)}
    return Result(calc_name, columns, dict(calc["columns"]), warnings, **verdicts)


class SweepTable(dict):
    """The columns of a sweep of a dict of designs ({column: numpy array}),
    with ``counts``, the designs of each verdict and those with an error."""
    counts = None


def _counts(calc, verdicts, imo, errors):
    """{verdict: designs} for every verdict, {"imo": {...}} for turnwise,
    and "errors": the designs with an error."""
    counts = {v: int(np.count_nonzero(verdicts == k)) for k, v in enumerate(VERDICTS)}
    if calc["imo"]:
        counts["imo"] = {v: int(np.count_nonzero(imo == k)) for k, v in enumerate(IMO_VERDICTS) if v}
    counts["errors"] = int(np.count_nonzero(errors))
    return counts


class _Progress:
    """A one-line progress bar on standard error: always (True), never
    (False) or, by default, at a terminal once the sweep has run a second."""

    def __init__(self, label, total, mode):
        self.label, self.total, self.mode = label, total, mode
        self.start = time.monotonic()
        self.drawn = 0.0
        self.shown = False

    def __call__(self, done):
        now = time.monotonic()
        if self.mode is None:
            if not (sys.stderr.isatty() and now - self.start > 1.0):
                return
        elif not self.mode:
            return
        finished = done >= self.total
        if not finished and now - self.drawn < 0.25:
            return
        self.drawn = now
        fraction = done / self.total if self.total else 1.0
        elapsed = now - self.start
        left = elapsed / fraction - elapsed if fraction > 0 else 0.0
        bar = "#" * int(30 * fraction)
        try:
            sys.stderr.write("\r%s [%-30s] %3d%% %d/%d designs, %.0f s%s" % (
                self.label, bar, int(100 * fraction), done, self.total, elapsed if finished else left,
                "" if finished else " left"))
            if finished:
                sys.stderr.write("\n")
            sys.stderr.flush()
        except (OSError, ValueError):
            # Standard error is gone (a closed pipe or file): the sweep goes
            # on without its bar.
            self.mode = False
            return
        self.shown = True


def sweep(calculation, designs, base=None, speeds=None, design_speed=None, columns=None, threads=None,
          progress=None):
    """Runs a calculation over a table of designs on every core.

    calculation: "dragwise", "dragwise_hull", "turnwise", "resistance",
        "external_factor", "task1", "task2", "task3" or "openwater"
        (navcalc.CALCULATIONS).
    designs: a pandas DataFrame or a dict of equal-length arrays, one column
        per input that varies, named as in the calculation's host file
        (docs/files.md; the resistance curve of TMP2.tsk as Vc1 ... Vc5).
    base: the values of the inputs that do not vary: a dict (navcalc.load
        gives one) or the path of a host file.
    speeds, design_speed: the speeds of the resistance (m/s, or hcresist's
        five around a design speed in knots).
    columns: the result columns to keep (default: all).
    threads: threads to run on (default: one per core).
    progress: True or False for a progress bar on standard error; by
        default one is drawn at a terminal once a sweep has run a second.

    Returns one row per design and result row (dragwise: eight speeds;
    resistance: one per speed; task1, task2: five; task3: 25; the others:
    one) with the columns "design" (the DataFrame's index label or the
    position in the dict), "row", the input columns that vary, the result
    columns (float32, the values the programs store) and "error", the reason
    a design has no results (its one row is then NaN; also the results that
    are not finite numbers, named), "" when it has ("warning" too, for the
    calculations that warn), then "verdict" and "reason", the verdict of the
    program's --check for the design's values and its first line (turnwise:
    also "imo" and "imo_reason"; docs/applicability.md). A DataFrame for a
    DataFrame, else a dict of numpy arrays; either has the number of designs
    of each verdict and with an error in ``.attrs["counts"]`` (DataFrame) or
    ``.counts`` (dict).
    """
    calc = _calculation(calculation)
    design_speed, speeds = _options(calculation, calc, speeds, design_speed)
    numbers, n, varied, given, index = _table(calculation, calc, designs, base)
    result_names = [name for name, _ in calc["columns"]]
    keep = result_names if columns is None else list(columns)
    unknown = [c for c in keep if c not in result_names]
    if unknown:
        raise ValueError("%s has no columns %s" % (calculation, ", ".join(unknown)))
    report = _Progress("navcalc.sweep %s" % calculation, n, progress)

    # The threads write every row of every column; the varied inputs given
    # as float64 too (the others keep their type below).
    inputs = [name for name, _, _ in calc["inputs"]]
    on_rows = [name for name in varied if np.asarray(given[name]).dtype == np.float64]
    made = _navcalc.sweep_columns(
        calculation, numbers, n, design_speed, speeds, 0 if threads is None else int(threads), report, 0.1,
        [result_names.index(c) for c in keep], [inputs.index(name) for name in on_rows], ("",) + VERDICTS,
        IMO_VERDICTS)
    failed, texts = made.pop("failed"), made.pop("texts")
    text_names = list(texts)
    columns_made = [made.pop("design"), made.pop("row")] + made.pop("results") + made.pop("inputs") + [
        texts.pop(name) for name in text_names]
    if failed.any():
        # A design that failed has one row: the others go, column by column,
        # each full column let go once its rows are copied.
        rows = _navcalc.rows_per_design(calculation, design_speed, speeds)
        kept = ~np.repeat(failed, rows) | (columns_made[1] == 0)
        for k in range(len(columns_made)):
            columns_made[k] = columns_made[k][kept]
    design, row = columns_made[:2]
    results = dict(zip(keep, columns_made[2:2 + len(keep)]))
    on_rows = dict(zip(on_rows, columns_made[2 + len(keep):2 + len(keep) + len(on_rows)]))
    texts = dict(zip(text_names, columns_made[2 + len(keep) + len(on_rows):]))
    del columns_made

    out = {"design": design if index is None or _positions(index) else index.to_numpy()[design], "row": row}
    for name in varied:
        out[name if name not in result_names else "in_" + name] = (
            on_rows[name] if name in on_rows else np.asarray(given[name])[design])
    out.update(results)
    out["error"] = texts["error"]
    if calc["warns"]:
        out["warning"] = texts["warning"]
    out["verdict"] = texts["verdict"]
    out["reason"] = texts["reason"]
    if calc["imo"]:
        out["imo"] = texts["imo"]
        out["imo_reason"] = texts["imo_reason"]
    counts = _counts(calc, made["verdicts"], made["imo"], failed)
    if index is not None:
        import pandas as pd
        frame = pd.DataFrame(out, copy=False)  # the columns are the sweep's own
        frame.attrs["counts"] = counts
        return frame
    table = SweepTable(out)
    table.counts = counts
    return table


def _positions(index):
    """Whether a DataFrame's index labels are the positions 0, 1, ..."""
    import pandas as pd
    return isinstance(index, pd.RangeIndex) and index.start == 0 and index.step == 1


def sweep_meta(calculation, designs, columns=None):
    """The empty DataFrame of a sweep's columns and types, the meta of
    dask.dataframe.map_partitions (designs: the DataFrame or dask DataFrame
    of the designs, for the names and types of the columns that vary;
    columns: the result columns the sweep keeps, as given to it)."""
    import pandas as pd
    calc = _calculation(calculation)
    result_names = [name for name, _ in calc["columns"]]
    keep = result_names if columns is None else list(columns)
    unknown = [c for c in keep if c not in result_names]
    if unknown:
        raise ValueError("%s has no columns %s" % (calculation, ", ".join(unknown)))
    meta = {"design": pd.Series([], dtype=designs.index.dtype), "row": pd.Series([], dtype=np.int32)}
    for name in designs.columns:
        meta[name if name not in result_names else "in_" + name] = pd.Series([], dtype=designs[name].dtype)
    for name in keep:
        meta[name] = pd.Series([], dtype=np.float32)
    meta["error"] = pd.Series([], dtype=object)
    if calc["warns"]:
        meta["warning"] = pd.Series([], dtype=object)
    for name in ["verdict", "reason"] + (["imo", "imo_reason"] if calc["imo"] else []):
        meta[name] = pd.Series([], dtype=object)
    return pd.DataFrame(meta)
