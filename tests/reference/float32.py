"""IEEE single precision and arithmetic for the reference computations.

Every stored quantity of the programs and the library is a 32-bit float:
f32() rounds a Python float (a double) to the nearest one, as the C++ code
does where it stores a named quantity. Constants are f32 of their decimals.
pw(), sqrt(), exp() and div() give the C library's NaN and infinities where
Python's math would raise.
"""
import math
import struct


def f32(x):
    """Round a double to the nearest float32 (overflow gives infinity)."""
    if math.isnan(x) or math.isinf(x):
        return x
    try:
        return struct.unpack('<f', struct.pack('<f', x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


def float_bits(x):
    """The 32 bits of a stored float as eight hex digits, as the record tests read them."""
    return '%08X' % struct.unpack('<I', struct.pack('<f', f32(x)))[0]


def pw(x, a):
    """x**a as C's pow: NaN for a negative base under a fractional power,
    infinity for zero under a negative power and on overflow."""
    try:
        return math.pow(x, a)
    except ValueError:
        return math.inf if x == 0 else math.nan
    except OverflowError:
        return math.inf


def sqrt(x):
    return math.sqrt(x) if x >= 0 else math.nan


def exp(x):
    try:
        return math.exp(x)
    except OverflowError:
        return math.inf


def div(a, b):
    """IEEE division: a zero divisor gives an infinity or NaN."""
    if b == 0:
        if a == 0 or math.isnan(a):
            return math.nan
        return math.copysign(math.inf, a) * math.copysign(1.0, b)
    return a / b
