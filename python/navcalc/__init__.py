"""navcalc: the naval-architecture calculators of this project without files.

The calculations of dragwise, turnwise and the library seacalc as functions
of keyword arguments named and in the units of the host's files
(docs/files.md), the host's input files read and written as the programs
read them, the ranges of application of the methods, and sweeps over tables
of designs on every core. See docs/python.md.

    >>> import navcalc
    >>> hull = navcalc.load("IN")                    # the values of a host file
    >>> r = navcalc.dragwise(**dict(hull, B=23.0))   # the eight speeds
    >>> r.PE                                         # effective power, kW
    >>> r.verdict, r.reason                          # what dragwise --check says of the values
"""

import inspect as _inspect
import os as _os

import numpy as _np

from . import _navcalc, _places
from ._navcalc import (CalculationStop, InputError, check_bseries_pitch, check_bseries_propeller, check_hull_form,
                       holtrop_mennen_ranges, hull_form)
from .files import LAYOUTS, dumps, fields, load, loads, save
from .propdesign import propdesign_speed
from .results import RangeWarning, Result
from .sweep import CALCULATIONS, IMO_VERDICTS, VERDICTS, sweep, sweep_meta
from .sweep import _flat, _options
from .sweep import run as _run

default_threads = _navcalc.default_threads
__version__ = _navcalc.version


def programs():
    """{name: path} of the programs of this build or installation (turnwise,
    dragwise, seacalc-call, navcalc-sweep, plot) and of the library
    libseacalc."""
    here = _os.path.dirname(_os.path.abspath(__file__))
    return {name: _os.path.normpath(_os.path.join(here, path)) for name, path in _places.PLACES.items()}


def _calculation_function(name, extra_parameters, extra_doc, doc):
    """A function of keyword arguments, one per input of the calculation,
    with the inputs and result columns and their units in its docstring."""
    calc = CALCULATIONS[name]
    layout = LAYOUTS.get(calc["layout"]) if calc["layout"] else None
    inputs = calc["inputs"]
    if layout:  # a list (the curve of TMP2.tsk) is one argument; then the inputs beyond the file
        flat = set(fields(calc["layout"], flat=True))
        inputs = [(v[0], v[1], v[3]) for read in layout for v in read] + [v for v in inputs if v[0] not in flat]
    parameters = [_inspect.Parameter(n, _inspect.Parameter.KEYWORD_ONLY) for n, _, _ in inputs]
    parameters += [_inspect.Parameter(n, _inspect.Parameter.KEYWORD_ONLY, default=None) for n in extra_parameters]

    def calculation(**values):
        options = {k: values.pop(k) for k in extra_parameters if k in values}
        return _run(name, values, **options)

    kinds = {"i": "integer code", "f": "", "d": ""}
    lines = [doc, "",
             "Arguments (docs/files.md, %s):" % (calc["layout"] or "the open-water model")]
    lines += ["    %-15s %s%s" % (n, unit, (", " + kinds[k]) if kinds[k] and unit != "code" else "")
              for n, k, unit in inputs]
    lines += extra_doc + ["", "Result columns (one numpy array each):"]
    lines += ["    %-10s %s" % (n, unit) for n, unit in calc["columns"]]
    lines += ["", "The result's verdict and reason (imo and imo_reason for turnwise) are those of navcalc.check(%r, "
              "...), with a navcalc.RangeWarning when not inside; results that are not finite numbers raise "
              "CalculationStop naming them, inputs that are not InputError." % name]
    calculation.__name__ = calculation.__qualname__ = name
    calculation.__doc__ = "\n".join(lines)
    calculation.__signature__ = _inspect.Signature(parameters)
    return calculation


dragwise = _calculation_function("dragwise", [], [], (
    "Holtrop and Mennen resistance and propulsion factors at the eight speeds V1, V1 + dV, ..., V1 + 7 dV, "
    "the numbers the report OUT of dragwise prints (resistances in N, power in kW). Raises CalculationStop "
    "with the program's message when a square root of a negative number would be taken, InputError when an "
    "integer code is not whole."))
dragwise_hull = _calculation_function("dragwise_hull", [], [], (
    "The hull quantities dragwise forms from IN, as its report's first page shows them: the mean draught T, "
    "CP = CB / CM, the moulded volume B L T CB, the length of run LR, and the wetted surface S and half angle "
    "of entrance iE, the Holtrop and Mennen estimates when given below 0.1 m2 and 0.001 degrees."))
turnwise = _calculation_function("turnwise", [], [], (
    "Linear manoeuvring derivatives (prime system), Nomoto constants, stability measures, phase margin, "
    "turning circle and state-variable coefficients, the numbers the report OUT of turnwise prints; the "
    "groups the option flags leave out are 0. The phase-margin search's warnings are in .warnings."))
resistance = _calculation_function("resistance", ["design_speed", "speeds"], [
    "    design_speed    knots: hcresist's five speeds, 0.7 to 1.1 times it", "    speeds          m/s: any list",
    "Give one of the two."], (
    "The library's Holtrop and Mennen resistance of the hull record TMP.txt (its units: Ro in t/m3, Nu in "
    "1e-6 m2/s), the numbers the result files of hcresist print (resistances in kN, PE in tens of kW). Raises "
    "CalculationStop for a design speed that is not positive."))
external_factor = _calculation_function("external_factor", [], [], (
    "The factor K by which waves, wind, shallow water and fouling raise the calm-water value R0 (give the "
    "total resistance coefficient BR / q, the resistance's CT, see docs/files.md) at speed (m/s), from the lines "
    "of TMPke.txt, as hcexfact stores it. Raises CalculationStop for a ship type without a row and for a K that "
    "is no finite number (a speed, R0, S or h of 0)."))
task1 = _calculation_function("task1", [], [], (
    "Propeller task 1 (TMP1.tsk): the optimum rate of revolution and pitch ratio for the thrust at one speed, "
    "for five diameters D1, D1 - dD, ...; the rows of RES1.tsk and vint1.dat. Raises CalculationStop when the "
    "task refuses its input (the file's five rows of zeros); a diameter without an optimum has a row of zeros "
    "and a warning."))
task2 = _calculation_function("task2", [], [], (
    "Propeller task 2 (TMP2.tsk): the attainable speed with a given power P* and rate of revolution N, with "
    "a propeller of optimum diameter; one row per iteration of RES2.tsk (the rows after the last iteration "
    "are zero, as in the file). Vc and Rc are the five points of the resistance curve (lists). Raises "
    "CalculationStop when the task refuses its input."))
task3 = _calculation_function("task3", [], [], (
    "Propeller task 3 (TMP3.tsk): a given propeller at the advance ratios 0.7, 0.85, 1, 1.15, 1.3 J0 and the "
    "rates of revolution 0.55, 0.7, 0.85, 1, 1.15 N0; 25 rows, J first (RES3.tsk). Raises CalculationStop "
    "for a series number without a set."))

propdesign = _calculation_function("propdesign", [], [], (
    "The optimum propeller of a series for a ship's thrust (docs/propellers.md): at the rate N with the "
    "diameter free up to D (given 1) or at the diameter D with the rate free (given 2); AE 0 frees AE/A0 where "
    "the series carries it; criterion 0 none, 1 Keller, 2 Burrill's 5 % line at shaft immersion h; cD, tc the "
    "chord and thickness ratios at 0.75 R for the ITTC 1978 correction (0: none). One row; its verdict is "
    "outside when the propeller lies outside the series' data (the reason in .reason). Raises CalculationStop when no "
    "propeller of the limits gives the thrust."))


def openwater(series, J, PD, AE, Z, threads=None):
    """KT, KQ and eta0 of propeller series series (1 to 17; 1 the
    Wageningen B-series, docs/series.md) at advance ratio J, pitch ratio PD,
    blade-area ratio AE (AE/A0) and blade count Z. Any argument may be an
    array: they broadcast as numpy's arrays do, and every column has the
    broadcast shape. A set fitted for one AE/A0 or Z uses its own. Raises
    InputError for a series with no set or an argument that is not a finite
    number.

    eta0 is NaN where the propeller gives no thrust (KT 0 or less) or J is
    below 0: the result's verdict and reason (arrays of the same shape) say
    which; for the B-series they also judge Z, AE/A0 and P/D against the
    tested models.

    Result columns: KT, KQ, eta0 (numpy float32 arrays)."""
    broadcast = _np.broadcast_arrays(series, J, PD, AE, Z)
    shape = broadcast[0].shape
    arrays = [a.ravel() for a in broadcast]
    result = sweep("openwater", dict(zip(["series", "J", "PD", "AE", "Z"], arrays)), threads=threads, progress=False)
    bad = [e for e in result["error"] if e]
    if bad:
        raise InputError(bad[0])
    columns = {name: result[name].reshape(shape) for name, _ in CALCULATIONS["openwater"]["columns"]}
    return Result("openwater", columns, dict(CALCULATIONS["openwater"]["columns"]),
                  verdict=result["verdict"].reshape(shape), reason=result["reason"].reshape(shape))


class Check:
    """The check of one design, as the program's --check gives it: verdict
    ("inside", "unreliable", "above the sample", "outside", "not physical"),
    reason (the first line of the check with that verdict), imo and
    imo_reason (turnwise: "meets", "fails", "not applicable"), table (the
    whole check; str() of the Check) and error (results that are not finite
    numbers, named; "" when none). docs/applicability.md lists the verdicts
    and the ranges."""

    def __init__(self, verdict, reason, imo, imo_reason, table, error):
        self.verdict, self.reason, self.imo, self.imo_reason = verdict, reason, imo, imo_reason
        self.table, self.error = table, error

    def __str__(self):
        return self.table

    def __repr__(self):
        return "<navcalc check: %s%s>" % (self.verdict, (": " + self.reason) if self.reason else "")


def check(calculation, speeds=None, design_speed=None, **values):
    """The check of one design of a calculation (a name of
    navcalc.CALCULATIONS), with the keyword arguments of that calculation:
    the verdict its result carries and the table of the program's --check
    (dragwise --check, turnwise --check, seacalc-call --check for the
    library's calculations). Raises InputError for a value that cannot be
    stored or is not a finite number.

        >>> navcalc.check("dragwise", **dict(hull, CB=0.85)).verdict
        'outside'
    """
    calc = CALCULATIONS[calculation] if calculation in CALCULATIONS else None
    if calc is None:
        raise ValueError("unknown calculation %r: one of %s" % (calculation, ", ".join(CALCULATIONS)))
    flat = _flat(values)
    inputs = [name for name, _, _ in calc["inputs"]]
    missing = [k for k in inputs if k not in flat]
    unknown = [k for k in flat if k not in inputs]
    if missing or unknown:
        raise TypeError("check(%r): %s" % (calculation, "; ".join(
            (["unexpected arguments " + ", ".join(unknown)] if unknown else []) +
            (["missing arguments " + ", ".join(missing)] if missing else []))))
    design_speed, speeds = _options(calculation, calc, speeds, design_speed)
    d = _navcalc.check_design(calculation, [float(flat[k]) for k in inputs], design_speed, speeds)
    return Check(d["verdict"], d["reason"], d["imo"], d["imo_reason"], d["table"], d["error"])


__all__ = ["CalculationStop", "InputError", "Result", "LAYOUTS", "CALCULATIONS", "fields", "load", "loads", "save",
           "dumps", "dragwise", "dragwise_hull", "turnwise", "resistance", "external_factor", "task1", "task2", "task3", "propdesign", "propdesign_speed", "openwater", "sweep", "sweep_meta", "default_threads",
           "check", "Check", "VERDICTS", "IMO_VERDICTS", "RangeWarning",
           "holtrop_mennen_ranges", "hull_form", "check_hull_form", "check_bseries_propeller", "check_bseries_pitch",
           "programs"]
