"""navcalc: the naval-architecture calculators of this project without files.

The calculations of dragwise, turnwise and the library seacalc as functions
of keyword arguments in the units of the host's files, the host's input
files read and written as the programs read them, and sweeps over tables of
designs on every core. See docs/python.md.
"""

from ._navcalc import InputError, CalculationStop
from .files import LAYOUTS, fields, load, loads, save, dumps

__all__ = ["InputError", "CalculationStop", "LAYOUTS", "fields", "load", "loads", "save", "dumps"]
