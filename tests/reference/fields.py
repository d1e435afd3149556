"""The number fields of the result files, written from their definitions
for the reference computations: each right-justified in w characters, w
asterisks when the text does not fit, "NaN", "Infinity" and "-Infinity"
for the values that are not finite (general() refuses them).
"""
import math
import os
import sys

# The exchange list (common/exchange_list.h) through the plotting tool's reader.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
from plotting import exchange  # noqa: E402


def line_fields(name, table=None):
    """(width, decimals) of the fields of one line of a table of the exchange
    list, the file's first table by default; longer rows use them again."""
    return [(c.width, c.decimals) for c in exchange.file(name).table(table).line_columns(0)]


def fit(text, w):
    return '*' * w if len(text) > w else text.rjust(w)


def nonfinite(v):
    if math.isnan(v):
        return 'NaN'
    return 'Infinity' if v > 0 else '-Infinity'


def fixed(v, w, d):
    """fixed(w,d): d decimals; no sign on a value that rounds to zero; the
    zero before the point dropped when the text would not fit with it."""
    if not math.isfinite(v):
        return fit(nonfinite(v), w)
    s = '%.*f' % (d, v)
    if s.startswith('-') and not any(ch in '123456789' for ch in s):
        s = s[1:]
    if len(s) > w and s.lstrip('-').startswith('0.'):
        s = s.replace('0.', '.', 1)
    return fit(s, w)


def exponent(v, w, d):
    """exponent(w,d): 0.<d digits>E<sign><two digits>."""
    if not math.isfinite(v):
        return fit(nonfinite(v), w)
    if v == 0:
        return fit('0.' + '0' * d + 'E+00', w)
    mantissa, e = ('%.*e' % (d - 1, abs(v))).split('e')
    s = ('-' if v < 0 else '') + '0.' + mantissa.replace('.', '') + 'E%+03d' % (int(e) + 1)
    return fit(s, w)


def integer(v, w):
    return fit(str(v), w)


def general(x, w=12, d=5):
    """general(w,d): d significant digits, fixed point in w-4 columns plus
    four blanks when 0.1 <= |x| < 10^d, else exponent(w,d)."""
    if x == 0:
        return ("%.*f" % (d - 1, 0.0)).rjust(w - 4) + "    "
    if math.isnan(x) or math.isinf(x):
        raise ValueError("non-finite value")
    # d significant digits, exactly from the binary value
    e = "%.*e" % (d - 1, x)
    mant, exp = e.split("e")
    exp = int(exp)
    r = abs(float(e))
    if 0.1 <= r < 10**d:
        kdig = exp + 1 if r >= 1 else 0
        text = "%.*f" % (d - kdig, float(e)) if d - kdig > 0 else "%d." % round(float(e))
        return text.rjust(w - 4) + "    " if len(text) <= w - 4 else "*" * w
    digits = mant.replace("-", "").replace(".", "")
    text = ("-" if x < 0 else "") + "0." + digits + "E" + ("%+03d" % (exp + 1))
    return text.rjust(w) if len(text) <= w else "*" * w
