"""The host's input files: IN, INM, TMP.txt, TMPke.txt and the task files.

Each file is read with the programs' own free-form reader, so a value loaded
here is the value the program stores, and a value written here is read back
by the program as the same value:

    >>> hull = navcalc.load("IN")              # {'L': 140.0, 'B': 22.0, ...}
    >>> hull["B"] = 23.0
    >>> navcalc.save("IN", hull)               # dragwise reads L, B, ... as given

Values are plain Python numbers in the file's units (docs/files.md): reals
as the shortest decimal of the float the program stores (32.2, which the
program reads as the same 32-bit float), integer codes as int. Lists stand
for the five points of the resistance curve of TMP2.tsk (Vc, Rc).
"""

import decimal
import numbers
import os

import numpy as np

from . import _navcalc

# The layouts of tools/sweep/layouts.h, made from each input file's list of
# values (common/input_list.h): per file, one list per read of
# (name, kind, count, unit), kind "f" (32-bit float), "d" (read in 64 bits
# and narrowed by the program) or "i" (integer code); count > 1 for a list
# read one value a line.
LAYOUTS = {name: [[tuple(v) for v in read] for read in reads] for name, reads in _navcalc.layouts().items()}
_I = "i"
_F = "f"

InputError = _navcalc.InputError


def fields(layout, flat=False):
    """The names of a file's values in the order they are read; flat: a list
    (Vc of TMP2.tsk) as Vc1, Vc2, ..., as the columns of a sweep name them."""
    if not flat:
        return [name for read in _layout(layout) for name, _, _, _ in read]
    return [name if count == 1 else "%s%d" % (name, i + 1)
            for read in _layout(layout) for name, _, count, _ in read for i in range(count)]


def _layout(layout):
    try:
        return LAYOUTS[layout]
    except KeyError:
        raise ValueError("unknown file layout %r: one of %s" % (layout, ", ".join(LAYOUTS))) from None


def shown_name(path):
    """A file name as a message shows it: bytes that are no UTF-8 as \\xNN."""
    return os.fsencode(path).decode("utf-8", "backslashreplace")


def number(name, value):
    """A value given for name as a float; InputError naming it when it is no
    real number (None, a string, a complex number, an array)."""
    if isinstance(value, np.ndarray) and value.ndim == 0:
        value = value[()]
    if isinstance(value, (numbers.Real, decimal.Decimal)):
        return float(value)
    shown = repr(value)
    raise InputError("%s: %s is not a number" % (name, shown if len(shown) <= 40 else shown[:37] + "..."))


def _layout_of(path, layout):
    if layout is not None:
        return layout
    name = os.fsdecode(os.path.basename(os.fspath(path)))
    if name not in LAYOUTS:
        raise ValueError("%s: name the layout (layout=...), one of %s" % (shown_name(path), ", ".join(LAYOUTS)))
    return name


def _latin1(layout, text, file_name):
    """The bytes of a file given as text: one byte per character, the
    characters of Latin-1 (ISO 8859-1)."""
    try:
        return text.encode("latin-1")
    except UnicodeEncodeError as e:
        line = text.count("\n", 0, e.start) + 1
        column = e.start - (text.rfind("\n", 0, e.start) + 1) + 1
        raise InputError("%s line %d, character %d: %r (U+%04X) is no Latin-1 character: give the file's bytes" % (
            file_name or layout, line, column, text[e.start], ord(text[e.start]))) from None


def loads(layout, data, file_name=None):
    """The values of a file's bytes (or text) as a dict in the order of the
    file. Raises InputError with the program's message, such as
    'IN line 2: "1.5x" is not a number'."""
    if file_name is not None:
        file_name = shown_name(file_name)
    if isinstance(data, str):
        data = _latin1(layout, data, file_name)
    values = iter(_navcalc.read_layout(layout if layout in LAYOUTS else _layout(layout), file_name or layout,
                                       bytes(data)))
    result = {}
    for read in _layout(layout):
        for name, kind, count, _ in read:
            items = [next(values) for _ in range(count)]
            if kind == _F:
                items = [_decimal(v) for v in items]
            result[name] = items[0] if count == 1 else items
    return result


def _decimal(stored):
    """A stored 32-bit float as the shortest decimal that is read as it
    (32.2, not 32.20000076293945): the same float once more in a calculation."""
    single = np.float32(stored)
    decimal = float(np.format_float_positional(single, unique=True)) if np.isfinite(single) else stored
    return decimal if np.float32(decimal) == single else stored


def load(path, layout=None):
    """The values of a host file; the layout follows from the file name (IN,
    INM, TMP.txt, TMPke.txt, TMP1.tsk ...) or is given."""
    layout = _layout_of(path, layout)
    with open(path, "rb") as f:
        data = f.read()
    return loads(layout, data, file_name=os.path.basename(os.fspath(path)))


def _text(name, kind, value):
    """A value as the program reads it back to the same stored number."""
    real = number(name, value)
    if kind == _I:
        if not real.is_integer():
            raise ValueError("%s: %r is not an integer code" % (name, value))
        code = int(value)
        if not -2**31 <= code < 2**31:
            raise ValueError("%s: %r is out of the 32-bit range" % (name, value))
        return str(code)
    if kind == _F:
        single = np.float32(real)
        if not np.isfinite(single):
            raise ValueError("%s: %r is no finite single-precision number" % (name, value))
        # The shortest decimal that reads back as this float (Dragon4).
        return str(single)
    if not np.isfinite(real):
        raise ValueError("%s: %r is no finite number" % (name, value))
    return repr(real)


def dumps(layout, values):
    """The text of a file from its values (a dict with every name of the
    layout; other keys are refused, so that a misspelt name cannot pass
    unnoticed). The console programs' files get one line per read, the
    library's files one value a line."""
    names = fields(layout)
    unknown = [key for key in values if key not in names]
    missing = [name for name in names if name not in values]
    if unknown or missing:
        problems = (["unknown: " + ", ".join(unknown)] if unknown else []) + \
                   (["missing: " + ", ".join(missing)] if missing else [])
        raise ValueError("%s: %s" % (layout, "; ".join(problems)))
    lines = []
    for read in _layout(layout):
        if len(read) == 1 and read[0][2] > 1:
            name, kind, count, _ = read[0]
            points = values[name]
            if isinstance(points, (str, bytes)) or not hasattr(points, "__len__"):
                raise InputError("%s: give a list of %d values, not %r" % (name, count, points))
            points = list(points)
            if len(points) != count:
                raise ValueError("%s: %d values, not %d" % (name, len(points), count))
            lines += [_text(name, kind, v) for v in points]
        else:
            lines.append(" ".join(_text(name, kind, values[name]) for name, kind, _, _ in read))
    return "\n".join(lines) + "\n"


def save(path, values, layout=None):
    """Writes a host file from its values. The file is replaced whole, as the
    programs replace their result files: a temporary file beside it is
    renamed over it, so that a reader never sees half a file. A file keeps
    its permissions; a read-only one is refused, a link is followed (the
    file it names is replaced), a device is written as it is. Raises OSError
    with the file's name and the system's reason."""
    layout = _layout_of(path, layout)
    text = dumps(layout, values)
    error = _navcalc.replace_result_file(os.fsencode(path), text.encode("ascii"))
    if error:
        raise OSError(error.decode("utf-8", "backslashreplace"))
