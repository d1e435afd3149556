#!/usr/bin/env python3
"""Dragwise's Holtrop and Mennen resistance and propulsion written as a numpy
user would, the yardstick of navcalc.sweep in bench/sweep_ratios.py:
vectorised over a table of designs with the eight speeds as a second axis,
each formula in float64 from the stored floats and rounded to float32 where
the method stores a named quantity (dragwise/*.cpp, docs/resistance.md),
constants the float nearest the decimal. It gives the 23 columns of a
navcalc.sweep of dragwise, the designs the method stops on (the negative
roots) or whose results are not finite numbers, and the verdict code of each
design (navcalc.VERDICTS: the physical values, the ship types' ranges, the
speeds and the propulsion factors); not the texts of the errors and reasons.
numpy's float64 pow, exp, cos, log10 and cbrt differ from libm's by a unit in
the last place now and then; the values stored as floats agree bit for bit
with the program's all the same (tests/test_numpy_dragwise.py).

power_pe_only is the first, lighter yardstick: PE alone, in float64 without
the roundings, the stops or the verdicts.

Usage: bench/numpy_dragwise.py IN [DESIGNS [pe]]
prints the designs per second of a table of DESIGNS (default 100 000)
designs on IN with L and CB varied, as bench/sweep_ratios.py times
navcalc.sweep; with "pe", of power_pe_only: of the first call in the
process, then of a second call (numpy's temporaries then land in memory
already mapped).
"""
import sys
import time

import numpy as np

SPEEDS = 8
COLUMNS = ("Vk", "V", "Fn", "SLRATIO", "CF", "CR", "CA", "RF", "onePlusK1", "k1RF", "RAPP", "RW", "RB", "RTR",
           "RA", "RAIR", "RT", "PE", "w", "t", "REQTHR", "etaH", "etaRR")


def f(x):
    """A float constant of the method: the float nearest the decimal."""
    return float(np.float32(x))


def single(x):
    """A named quantity where it is stored: rounded to float, read as a double."""
    return np.asarray(x, dtype=np.float64).astype(np.float32).astype(np.float64)


KNOT, FEET_PER_METRE, G, PI = f(0.51444), f(3.28084), f(9.80665), f(3.1415927)
pow = np.power  # x^y, as the formulas write it


def _inputs(d):
    """The values of IN as dragwise stores them, each a column (designs, 1)."""
    d = {name: np.asarray(value, dtype=np.float64) for name, value in d.items()}
    n = max([v.size for v in d.values()])
    return {name: single(np.broadcast_to(v, (n,)))[:, None] for name, v in d.items()}, n


def _hull(d):
    """T, CP, the displacement volume, LR, and S and iE estimated where IN leaves them out."""
    L, B, CB, CM, CWP, lcb, ABT = d["L"], d["B"], d["CB"], d["CM"], d["CWP"], d["lcb"], d["ABT"]
    T = single((d["TF"] + d["TA"]) * 0.5)
    CP = single(CB / CM)
    volume = single(B * L * T * CB)
    LR = single(L * (1 - CP + f(0.06) * CP * lcb / (4 * CP - 1)))
    S = np.where(d["S"] < f(0.1), single(L * (2 * T + B) * np.sqrt(CM) * (
        f(0.453) + f(0.4425) * CB - f(0.2862) * CM - f(0.003467) * B / T + f(0.3696) * CWP) + f(2.38) * ABT / CB),
        d["S"])
    # Holtrop 1984, the half angle of entrance.
    E = single(pow(L / B, f(0.80856)) * pow(1 - CWP, f(0.30484)) * pow(1 - CP - f(0.0225) * lcb, f(0.6367)) *
               pow(LR / B, f(0.34574)) * pow(100 * volume / (L * L * L), f(0.16302)))
    iE = np.where(d["iE"] < f(0.001), single(1 + 89 * np.exp(-E)), d["iE"])
    return T, CP, volume, LR, S, iE


def _wave_factors(d, T, CP, volume, iE):
    """c3, c2, c5, c1, lambda, m1, c15, c17, m3 of Holtrop 1984's wave resistance."""
    L, B, CM, ABT, TF, hB = d["L"], d["B"], d["CM"], d["ABT"], d["TF"], d["hB"]
    c3 = single(f(0.56) * ABT ** 1.5 / (B * T * (f(0.31) * np.sqrt(ABT) + TF - hB)))
    c2 = single(np.exp(f(-1.89) * np.sqrt(c3)))
    c5 = single(1 - f(0.8) * d["AT"] / (B * T * CM))
    BL = B / L
    c7 = np.where(BL < f(0.11), single(f(0.229577) * pow(BL, f(0.33333))),
                  np.where(BL <= f(0.25), single(BL), single(f(0.5) - f(0.0625) * L / B)))
    c1 = single(f(2223105.0) * pow(c7, f(3.78613)) * pow(T / B, f(1.07961)) / pow(90 - iE, f(1.37565)))
    lam = np.where(L / B <= 12, single(f(1.446) * CP - f(0.03) * L / B), single(f(1.446) * CP - f(0.36)))
    c16 = np.where(CP <= f(0.8), single(f(8.07981) * CP - f(13.8673) * (CP * CP) + f(6.984388) * (CP * CP * CP)),
                   single(f(1.73014) - f(0.7067) * CP))
    # The method's cube root is the exponent 0.33333.
    q = pow(volume, f(0.33333))
    m1 = single(f(0.0140407) * L / T - f(1.75254) * q / L - f(4.79323) * B / L - c16)
    slenderness = L * L * L / volume
    c15 = np.where(slenderness < 512, f(-1.69385),
                   np.where(slenderness <= f(1726.91), single(f(-1.69385) + (L / q - 8) / f(2.36)), 0.0))
    c17 = single(f(6919.3) * pow(CM, f(-1.3346)) * pow(volume / (L * L * L), f(2.00977)) * pow(L / B - 2, f(1.40692)))
    m3 = single(f(-7.2035) * pow(B / L, f(0.326869)) * pow(T / B, f(0.605375)))
    return c3, c2, c5, c1, lam, m1, c15, c17, m3


def _wave_form(C, c2, c5, volume, rho, m, c15, lam, F):
    """C c2 c5 volume rho g exp(m Fn^-0.9 + m4 cos(lambda Fn^-2)), with
    m4 = 0.4 c15 exp(-0.034 Fn^-3.29) stored."""
    m4 = single(c15 * f(0.4) * np.exp(f(-0.034) * pow(F, f(-3.29))))
    return C * c2 * c5 * volume * rho * G * np.exp(m * pow(F, f(-0.9)) + m4 * np.cos(lam * pow(F, -2.0)))


def _propulsion(d, T, CP, S, onePlusK1, CF, CA):
    """w, t, etaRR by the propulsion type (1 conventional stern, 2 open
    stern, 3 twin screw), and where CP1 exceeds 1 (the run stops)."""
    L, B, TA, CB, CM, D, lcb, Cstern, kind = d["L"], d["B"], d["TA"], d["CB"], d["CM"], d["D"], d["lcb"], \
        d["Cstern"], d["propType"]
    CV = single(onePlusK1 * CF + CA)
    BT = B * T
    twin = (single(f(0.3095) * CB + 10 * CV * CB - f(0.23) * D / np.sqrt(BT)),
            single(f(0.325) * CB - f(0.1885) * D / np.sqrt(BT)),
            single(f(0.9737) + f(0.111) * (CP - f(0.0225) * lcb) - f(0.06325) * d["PD"]))
    open_stern = (single(f(0.3) * CB + 10 * CV * CB - f(0.1)), f(0.1), f(0.98))
    c8 = np.where(B / TA <= 5, single(B * S / (L * D * TA)), single(S * (7 * B / TA - 25) / (L * D * (B / TA - 3))))
    c9 = np.where(c8 <= 28, c8, single(32 - 16 / (c8 - 24)))
    ratio = TA / D
    c11 = np.where(ratio <= 2, single(ratio), single(f(0.0833333) * (ratio * ratio * ratio) + f(1.33333)))
    c19 = np.where(CP <= f(0.7), single(f(0.12997) / (f(0.95) - CB) - f(0.11056) / (f(0.95) - CP)),
                   single(f(0.18567) / (f(1.3571) - CM) - f(0.71276) + f(0.38648) * CP))
    c20 = single(1 + f(0.015) * Cstern)
    CP1 = single(f(1.45) * CP - f(0.315) - f(0.0225) * lcb)
    oneMinusCP1 = 1 - CP1
    wakeRun = f(0.27915) * np.sqrt(B / (L * oneMinusCP1))
    conventional = (
        single(c20 * (c9 * CV * (L / TA) * (f(0.050776) + f(0.93405) * c11 * CV / oneMinusCP1) + wakeRun + c19)),
        single(f(0.25014) * pow(B / L, f(0.28956)) * pow(np.sqrt(B * T) / D, f(0.2624)) /
               pow(1 - CP + f(0.0225) * lcb, f(0.01762)) + f(0.0015) * Cstern),
        single(f(0.9922) - f(0.05908) * d["AEA0"] + f(0.07424) * (CP - f(0.0225) * lcb)))
    w, t, etaRR = (np.where(kind == 3, a, np.where(kind == 2, b, c)) for a, b, c in zip(twin, open_stern, conventional))
    return w, t, etaRR, (kind != 3) & (kind != 2) & (CP1 > 1)


def power(designs):
    """The dragwise columns of a table of designs (designs maps the 28 names of
    IN to numbers or arrays of the designs' length): {column: (designs, 8)},
    NaN where the design stopped or gave a result that is not a finite number,
    with "error" (designs,) and "verdict" (designs,), the code of
    navcalc.VERDICTS."""
    d, n = _inputs(designs)
    L, B, TF, CB, rho, nu, ABT, hB, AT, CWP = (d[k] for k in ("L", "B", "TF", "CB", "rho", "nu", "ABT", "hB", "AT",
                                                              "CWP"))
    with np.errstate(all="ignore"):
        T, CP, volume, LR, S, iE = _hull(d)
        c14 = single(1 + f(0.011) * d["Cstern"])
        onePlusK1 = single(f(0.93) + f(0.487118) * c14 * pow(B / L, f(1.06806)) * pow(T / L, f(0.46106)) *
                           pow(L / LR, f(0.121563)) * pow(L * L * L / volume, f(0.36486)) / pow(1 - CP, f(0.604247)))
        c3, c2, c5, c1, lam, m1, c15, c17, m3 = _wave_factors(d, T, CP, volume, iE)
        c4 = np.where(TF / L <= f(0.04), single(TF / L), f(0.04))
        CA = single(f(0.006) * pow(L + 100, f(-0.16)) - f(0.00205) +
                    f(0.003) * np.sqrt(L / f(7.5)) * (CB * CB * CB * CB) * c2 * (f(0.04) - c4))
        PB = single(f(0.56) * np.sqrt(ABT) / (TF - f(1.5) * hB))
        bulbDepth = G * (TF - hB - f(0.25) * np.sqrt(ABT))
        bulbDecay = np.exp(-3 / (PB * PB))
        ABT15 = ABT ** 1.5

        c = {}
        c["Vk"] = Vk = single(d["V1"] + np.arange(SPEEDS) * d["dV"])
        c["V"] = V = single(Vk * KNOT)
        c["SLRATIO"] = single(Vk / np.sqrt(L * FEET_PER_METRE))
        c["Fn"] = Fn = single(V / np.sqrt(L * G))
        V2 = V * V
        logTerm = np.log10(L * V / nu) - 2
        c["CF"] = CF = single(f(0.075) / (logTerm * logTerm))
        c["RF"] = RF = single(CF * f(0.5) * rho * S * V2)
        c["onePlusK1"] = np.broadcast_to(onePlusK1, V.shape)
        c["k1RF"] = single((onePlusK1 - 1) * RF)
        # The low-speed form (c1, m1) to Fn 0.40, the high-speed form (c17, m3)
        # from 0.55, linear in Fn between them.
        RWA = _wave_form(c1, c2, c5, volume, rho, m1, c15, lam, f(0.40))
        RWB = _wave_form(c17, c2, c5, volume, rho, m3, c15, lam, f(0.55))
        c["RW"] = RW = np.where(
            Fn <= f(0.40), single(_wave_form(c1, c2, c5, volume, rho, m1, c15, lam, Fn)),
            np.where(Fn >= f(0.55), single(_wave_form(c17, c2, c5, volume, rho, m3, c15, lam, Fn)),
                     single(RWA + (10 * Fn - 4) * (RWB - RWA) / f(1.5))))
        r = bulbDepth + f(0.15) * V2
        Fi = single(V / np.sqrt(r))
        bulb = ~(ABT < f(0.00001))
        c["RB"] = RB = np.where(bulb, single(f(0.11) * bulbDecay * (Fi * Fi * Fi) * ABT15 * rho * G / (1 + Fi * Fi)),
                                0.0)
        FnT = single(V / np.sqrt(2 * G * AT / (B + B * CWP)))
        c6 = np.where(FnT < 5, single(f(0.2) * (1 - f(0.2) * FnT)), 0.0)
        c["RTR"] = RTR = np.where(AT < f(0.00001), 0.0, single(f(0.5) * rho * V2 * AT * c6))
        c["CA"] = np.broadcast_to(CA, V.shape)
        c["RA"] = RA = single(f(0.5) * rho * V2 * S * CA)
        c["RAIR"] = RAIR = np.where(d["ADH"] < 1, 0.0, single(f(0.615) * V2 * (f(0.8) * d["ADH"] +
                                                                               f(0.4) * B * (d["DB"] - TF))))
        # Form, wave, bulb and transom parts; CR covers these alone.
        X = (onePlusK1 - 1) * RF + RW + RB + RTR
        c["CR"] = single(X / (f(0.5) * rho * S * V2))
        Rbare = single(X + RF)
        XAPP = d["XAPP"]
        RAPPhull = single(np.where(XAPP < 1, XAPP * Rbare, f(0.5) * rho * V2 * XAPP * CF))
        c["RAPP"] = RAPP = single(RAPPhull + PI * rho * V2 * d["BTO"])
        c["RT"] = RT = single((1 + d["margin"]) * (RF + RAPP + X + RA + RAIR))
        c["PE"] = single(V * RT / 1000)
        w, t, etaRR, sternStop = _propulsion(d, T, CP, S, onePlusK1, CF, CA)
        c["w"], c["t"], c["etaRR"] = w, np.broadcast_to(t, V.shape), np.broadcast_to(etaRR, V.shape)
        c["etaH"] = single((1 - t) / (1 - w))
        c["REQTHR"] = single(RT / (1 - t))

        # The negative roots the run stops on, and results that are no numbers.
        stopped = (c3[:, 0] < 0) | (bulb & (r < 0)).any(axis=1) | sternStop[:, 0]
        table = {k: c[k] for k in COLUMNS}
        error = stopped.copy()
        for v in table.values():
            error |= ~np.isfinite(v).all(axis=1)
        for k in COLUMNS:
            table[k] = np.where(error[:, None], np.nan, table[k])
        table["error"] = error
        table["verdict"] = _verdicts(d, T, CP, volume, S, iE, Vk, Fn, c, stopped)
    return table


# The ship types of Holtrop 1984's data: Fn max, CP, L/B and B/T ranges.
SHIP_TYPES = [(0.24, 0.73, 0.85, 5.1, 7.1, 2.4, 3.2), (0.38, 0.55, 0.65, 3.9, 6.3, 2.1, 3.0),
              (0.45, 0.55, 0.67, 6.0, 9.5, 3.0, 4.0), (0.30, 0.56, 0.75, 5.3, 8.0, 2.4, 4.0),
              (0.35, 0.55, 0.67, 5.3, 8.0, 3.2, 4.0)]
# w, t, etaH, etaR against the values ships have.
FACTORS = [("w", 0.0, 0.5), ("t", 0.0, 0.4), ("etaH", 0.9, 1.5), ("etaRR", 0.9, 1.1)]
INSIDE, ABOVE_SAMPLE, OUTSIDE, NOT_PHYSICAL = 0, 2, 3, 4


def _within(x, lo, hi):
    return (x >= f(lo)) & (x <= f(hi))


def _verdicts(d, T, CP, volume, S, iE, Vk, Fn, c, stopped):
    """The worst verdict of each design's check: values no ship has, a hull
    no ship type fits, each speed against the Fn max of the types it fits,
    the sample and the high-speed formulas, planing, and the propulsion
    factors over the eight speeds."""
    def broken(x, ok):
        return ~np.isnan(x) & ~ok

    positive = [d[k] for k in ("L", "B", "TF", "TA", "D", "PD")] + [Vk]
    non_negative = [d[k] for k in ("DB", "ADH", "XAPP", "BTO", "ABT", "hB", "AT")] + [S, iE]
    coefficients = [d["CB"], d["CM"], d["CWP"], CP]
    faults = [broken(x, x > 0) for x in positive] + [broken(x, x >= 0) for x in non_negative] + \
        [broken(x, (x > 0) & (x <= 1)) for x in coefficients] + \
        [broken(d["AEA0"], (d["AEA0"] > 0) & (d["AEA0"] <= 2)), broken(d["rho"], (d["rho"] >= 900) & (d["rho"] <= 1100)),
         broken(d["nu"], (d["nu"] >= f(0.5e-6)) & (d["nu"] <= f(2.5e-6)))]
    verdict = np.where(np.any([x.any(axis=1) for x in faults], axis=0), NOT_PHYSICAL, INSIDE)

    L = d["L"][:, 0]
    LB, BT, CP = single(L / d["B"][:, 0]), single(d["B"][:, 0] / T[:, 0]), CP[:, 0]
    FnMax = np.zeros(len(L))
    for Fmax, CPmin, CPmax, LBmin, LBmax, BTmin, BTmax in SHIP_TYPES:
        fits = _within(CP, CPmin, CPmax) & _within(LB, LBmin, LBmax) & _within(BT, BTmin, BTmax)
        FnMax = np.where(fits, np.maximum(FnMax, f(Fmax)), FnMax)
    fits = FnMax > 0
    verdict = np.maximum(verdict, np.where(fits, INSIDE, OUTSIDE))
    slenderness = single(L / np.cbrt(volume[:, 0]))
    slenderness = np.where((volume[:, 0] > 0) & (L > 0) & np.isfinite(slenderness), slenderness, 0.0)
    FnV = np.where(slenderness[:, None] > 0, Fn * np.sqrt(slenderness[:, None]), 0.0)
    speed = np.where(~(Fn > 0) | ~np.isfinite(Fn), NOT_PHYSICAL,
                     np.where((FnV > f(2.5)) | (Fn > f(1.0)), OUTSIDE,
                              np.where(Fn > f(0.45), ABOVE_SAMPLE,
                                       np.where(Fn <= FnMax[:, None], INSIDE, OUTSIDE))))
    verdict = np.maximum(verdict, speed.max(axis=1))
    for name, lo, hi in FACTORS:
        x = c[name]
        inside = _within(x.min(axis=1), lo, hi) & _within(x.max(axis=1), lo, hi)
        verdict = np.where(~stopped & ~inside, np.maximum(verdict, OUTSIDE), verdict)
    return verdict.astype(np.int8)


def family(n):
    """L and CB varied as bench/sweep_ratios.py varies them."""
    i = np.arange(n)
    return {"L": np.round(120 + 0.04 * (i % 1024), 2), "CB": np.round(0.54 + 0.0002 * (i % 256), 4)}


def designs_per_second(base, n, method=None):
    designs = dict(base, **family(n))
    start = time.perf_counter()
    (method or power)(designs)
    return n / (time.perf_counter() - start)


def main():
    if len(sys.argv) not in (2, 3, 4) or (len(sys.argv) == 4 and sys.argv[3] != "pe"):
        sys.exit(__doc__)
    import navcalc  # reads IN
    base = navcalc.load(sys.argv[1])
    n = int(sys.argv[2]) if len(sys.argv) >= 3 else 100000
    method = power_pe_only if len(sys.argv) == 4 else power
    print(designs_per_second(base, n, method), designs_per_second(base, n, method))


def _pe_hull(d):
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


def _pe_wave_factors(d, T, CP, volume, iE):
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


def _pe_wave_form(C, m, c15, lam, Fn):
    """C exp(m Fn^-0.9 + m4 cos(lambda Fn^-2)), m4 = 0.4 c15 exp(-0.034 Fn^-3.29)."""
    m4 = 0.4 * c15 * np.exp(-0.034 * Fn ** -3.29)
    return C * np.exp(m * Fn ** -0.9 + m4 * np.cos(lam * Fn ** -2))


def power_pe_only(d):
    """The first yardstick: PE (kW) alone at the eight speeds of each design,
    (designs, 8), in float64 throughout, without the roundings to float,
    the other columns, the stops or the verdicts."""
    d = {name: np.asarray(value, dtype=np.float64) for name, value in d.items()}
    n = max([v.size for v in d.values()])
    # One column per design (speed-independent), broadcast against the speeds.
    d = {name: np.broadcast_to(v, (n,))[:, None] for name, v in d.items()}
    L, B, TF, CB, rho, nu = d["L"], d["B"], d["TF"], d["CB"], d["rho"], d["nu"]
    ABT, hB, AT = d["ABT"], d["hB"], d["AT"]
    T, CP, volume, LR, S, iE = _pe_hull(d)

    with np.errstate(divide="ignore", invalid="ignore"):
        # Speed-independent: the form factor, the wave factors and the ends of
        # the interpolation at Fn 0.40 and 0.55, CA, the bulb and transom terms.
        c14 = 1 + 0.011 * d["Cstern"]
        onePlusK1 = 0.93 + 0.487118 * c14 * (B / L) ** 1.06806 * (T / L) ** 0.46106 * (L / LR) ** 0.121563 * (
            L ** 3 / volume) ** 0.36486 / (1 - CP) ** 0.604247
        c1, c17, c2c5, m1, m3, c15, lam, c2 = _pe_wave_factors(d, T, CP, volume, iE)
        W = volume * rho * G * c2c5
        RWA = _pe_wave_form(c1 * W, m1, c15, lam, 0.40)
        RWB = _pe_wave_form(c17 * W, m3, c15, lam, 0.55)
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
        RW = _pe_wave_form(np.where(low, c1, c17) * W, np.where(low, m1, m3), c15, lam, Fn)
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



if __name__ == "__main__":
    main()
