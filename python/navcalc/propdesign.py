"""The attainable speed of the propeller design (docs/propellers.md): the
calculation propdesign_speed with its resistance curve as two lists."""

from .sweep import CALCULATIONS
from .sweep import run as _run

_POINTS = sum(1 for name, _, _ in CALCULATIONS["propdesign_speed"]["inputs"] if name.startswith("Vc"))


def propdesign_speed(*, Vc, Rc, **values):
    """The speed (knots) at which the optimum propeller at the rate N, its
    diameter free up to D, needs the delivered power P (kW, all
    propellers), on the resistance curve Vc (knots, ascending), Rc (kN),
    linear between its points (2 to %d): the other arguments are those of
    navcalc.propdesign without V, R, T and given. One row: V, R (the
    curve's resistance there) and the columns of navcalc.propdesign. Raises
    CalculationStop for a power outside what the curve's first and last
    points need (the curve is not extended)."""
    Vc, Rc = list(Vc), list(Rc)
    if len(Vc) != len(Rc) or not 2 <= len(Vc) <= _POINTS:
        raise ValueError("propdesign_speed: Vc and Rc must be lists of equal length, 2 to %d points" % _POINTS)
    if any(v == 0 for v in Vc):
        raise ValueError("propdesign_speed: a speed of 0 in Vc (the curve ends at the first 0)")
    padding = [0.0] * (_POINTS - len(Vc))
    return _run("propdesign_speed", dict(values, Vc=Vc + padding, Rc=Rc + padding))


propdesign_speed.__doc__ = propdesign_speed.__doc__ % _POINTS
