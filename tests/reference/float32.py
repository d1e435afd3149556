"""IEEE single precision for the reference computations.

Every stored quantity of the programs and the library is a 32-bit float:
f32() rounds a Python float (a double) to the nearest one, as the C++ code
does where it stores a named quantity. Constants are f32 of their decimals.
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
