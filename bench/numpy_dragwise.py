#!/usr/bin/env python3
"""Dragwise's Holtrop and Mennen effective power written as a numpy user
would: vectorised over a table of designs, in float64, the factors that do
not depend on speed computed once per design and the eight speeds as a
second axis. The yardstick of navcalc.sweep in bench/sweep_ratios.py; it
follows docs/resistance.md (and dragwise/resistance.cpp) without the
program's roundings to float, so it agrees with navcalc.dragwise to about
1e-6, not bit for bit. It has none of the program's checks: a design the
program would stop on gives NaN or nonsense here.

Usage: bench/numpy_dragwise.py IN [DESIGNS]
prints the designs per second of a table of DESIGNS (default 100 000)
designs on IN with L and CB varied, as bench/sweep_ratios.py times
navcalc.sweep.
"""
import sys
import time

import numpy as np

KNOT = 0.51444  # m/s per knot, dragwise's
G = 9.80665
SPEEDS = 8


def hull(d):
    """T, CP, the displacement volume, LR, S and iE (S and iE estimated
    where IN leaves them out)."""
    L, B, CB, CM, CWP, lcb, ABT = d["L"], d["B"], d["CB"], d["CM"], d["CWP"], d["lcb"], d["ABT"]
    T = (d["TF"] + d["TA"]) * 0.5
    CP = CB / CM
    volume = B * L * T * CB
    LR = L * (1 - CP + 0.06 * CP * lcb / (4 * CP - 1))
    S_estimate = (L * (2 * T + B) * np.sqrt(CM) * (0.453 + 0.4425 * CB - 0.2862 * CM - 0.003467 * B / T + 0.3696 * CWP)
                  + 2.38 * ABT / CB)
    S = np.where(d["S"] < 0.1, S_estimate, d["S"])
    # Holtrop 1984, the half angle of entrance.
    E = ((L / B) ** 0.80856 * (1 - CWP) ** 0.30484 * (1 - CP - 0.0225 * lcb) ** 0.6367 * (LR / B) ** 0.34574
         * (100 * volume / L ** 3) ** 0.16302)
    iE = np.where(d["iE"] < 0.001, 1 + 89 * np.exp(-E), d["iE"])
    return T, CP, volume, LR, S, iE


def wave_factors(d, T, CP, volume, iE):
    """c1, c17, c2 c5, m1, m3, c15 and lambda of Holtrop 1984's wave
    resistance."""
    L, B, CM = d["L"], d["B"], d["CM"]
    ABT, TF, hB = d["ABT"], d["TF"], d["hB"]
    c3 = 0.56 * ABT ** 1.5 / (B * T * (0.31 * np.sqrt(ABT) + TF - hB))
    c2 = np.exp(-1.89 * np.sqrt(c3))
    c5 = 1 - 0.8 * d["AT"] / (B * T * CM)
    BL = B / L
    c7 = np.where(BL < 0.11, 0.229577 * BL ** 0.33333, np.where(BL <= 0.25, BL, 0.5 - 0.0625 / BL))
    c1 = 2223105.0 * c7 ** 3.78613 * (T / B) ** 1.07961 / (90 - iE) ** 1.37565
    lam = np.where(L / B <= 12, 1.446 * CP - 0.03 * L / B, 1.446 * CP - 0.36)
    c16 = np.where(CP <= 0.8, 8.07981 * CP - 13.8673 * CP ** 2 + 6.984388 * CP ** 3, 1.73014 - 0.7067 * CP)
    # The method's cube root is the exponent 0.33333.
    q = volume ** 0.33333
    m1 = 0.0140407 * L / T - 1.75254 * q / L - 4.79323 * BL - c16
    slenderness = L ** 3 / volume
    c15 = np.where(slenderness < 512, -1.69385,
                   np.where(slenderness <= 1726.91, -1.69385 + (L / q - 8) / 2.36, 0.0))
    c17 = 6919.3 * CM ** -1.3346 * (volume / L ** 3) ** 2.00977 * (L / B - 2) ** 1.40692
    m3 = -7.2035 * BL ** 0.326869 * (T / B) ** 0.605375
    return c1, c17, c2 * c5, m1, m3, c15, lam, c2


def wave_form(C, m, c15, lam, Fn):
    """C exp(m Fn^-0.9 + m4 cos(lambda Fn^-2)), m4 = 0.4 c15 exp(-0.034 Fn^-3.29)."""
    m4 = 0.4 * c15 * np.exp(-0.034 * Fn ** -3.29)
    return C * np.exp(m * Fn ** -0.9 + m4 * np.cos(lam * Fn ** -2))


def power(d):
    """PE (kW) at the eight speeds V1, V1 + dV, ... of each design: an
    array of (designs, 8). d maps the 28 names of IN to numbers or arrays
    of the designs' length."""
    d = {name: np.asarray(value, dtype=np.float64) for name, value in d.items()}
    n = max([v.size for v in d.values()])
    # One column per design (speed-independent), broadcast against the speeds.
    d = {name: np.broadcast_to(v, (n,))[:, None] for name, v in d.items()}
    L, B, TF, CB, rho, nu = d["L"], d["B"], d["TF"], d["CB"], d["rho"], d["nu"]
    ABT, hB, AT = d["ABT"], d["hB"], d["AT"]
    T, CP, volume, LR, S, iE = hull(d)

    with np.errstate(divide="ignore", invalid="ignore"):
        # Speed-independent: the form factor, the wave factors and the ends of
        # the interpolation at Fn 0.40 and 0.55, CA, the bulb and transom terms.
        c14 = 1 + 0.011 * d["Cstern"]
        onePlusK1 = 0.93 + 0.487118 * c14 * (B / L) ** 1.06806 * (T / L) ** 0.46106 * (L / LR) ** 0.121563 * (
            L ** 3 / volume) ** 0.36486 / (1 - CP) ** 0.604247
        c1, c17, c2c5, m1, m3, c15, lam, c2 = wave_factors(d, T, CP, volume, iE)
        W = volume * rho * G * c2c5
        RWA = wave_form(c1 * W, m1, c15, lam, 0.40)
        RWB = wave_form(c17 * W, m3, c15, lam, 0.55)
        c4 = np.minimum(TF / L, 0.04)
        CA = 0.006 * (L + 100) ** -0.16 - 0.00205 + 0.003 * np.sqrt(L / 7.5) * CB ** 4 * c2 * (0.04 - c4)
        PB = 0.56 * np.sqrt(ABT) / (TF - 1.5 * hB)
        bulb = np.where(ABT < 0.00001, 0.0, 0.11 * np.exp(-3 / PB ** 2) * ABT ** 1.5 * rho * G)
        bulbDepth = G * (TF - hB - 0.25 * np.sqrt(ABT))
        transomDepth = 2 * G * AT / (B + B * d["CWP"])
        air = np.where(d["ADH"] < 1, 0.0, 0.615 * (0.8 * d["ADH"] + 0.4 * B * (d["DB"] - TF)))

        V = (d["V1"] + np.arange(SPEEDS) * d["dV"]) * KNOT
        q = 0.5 * rho * V ** 2
        Fn = V / np.sqrt(G * L)
        CF = 0.075 / (np.log10(L * V / nu) - 2) ** 2
        RF = CF * q * S
        low = Fn <= 0.40
        RW = wave_form(np.where(low, c1, c17) * W, np.where(low, m1, m3), c15, lam, Fn)
        # Holtrop 1984: linear in Fn between the two forms.
        between = ~low & (Fn < 0.55)
        RW = np.where(between, RWA + (10 * Fn - 4) * (RWB - RWA) / 1.5, RW)
        Fi = V / np.sqrt(bulbDepth + 0.15 * V ** 2)
        RB = bulb * Fi ** 3 / (1 + Fi ** 2)
        FnT = V / np.sqrt(transomDepth)
        RTR = np.where(AT < 0.00001, 0.0, q * AT * np.where(FnT < 5, 0.2 * (1 - 0.2 * FnT), 0.0))
        RA = q * S * CA
        RAIR = air * V ** 2
        X = (onePlusK1 - 1) * RF + RW + RB + RTR
        XAPP = d["XAPP"]
        RAPP = np.where(XAPP < 1, XAPP * (X + RF), q * XAPP * CF) + np.pi * rho * V ** 2 * d["BTO"]
        RT = (1 + d["margin"]) * (RF + RAPP + X + RA + RAIR)
    return V * RT / 1000


def family(n):
    """L and CB varied as bench/sweep_ratios.py varies them."""
    i = np.arange(n)
    return {"L": np.round(120 + 0.04 * (i % 1024), 2), "CB": np.round(0.54 + 0.0002 * (i % 256), 4)}


def designs_per_second(base, n):
    designs = dict(base, **family(n))
    start = time.perf_counter()
    power(designs)
    return n / (time.perf_counter() - start)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    import navcalc  # reads IN
    base = navcalc.load(sys.argv[1])
    print(designs_per_second(base, int(sys.argv[2]) if len(sys.argv) == 3 else 100000))


if __name__ == "__main__":
    main()
