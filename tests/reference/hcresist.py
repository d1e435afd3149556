#!/usr/bin/env python3
"""Independent check of the resistance entry: the Holtrop and Mennen method
and the result files written from the formulas with float32 rounding.

    hcresist.py TMP.txt SPEED OUTDIR

writes the six result files that the library must produce into OUTDIR.
Every named quantity but the method's Reynolds number and CP1 is rounded
to single precision; each formula is evaluated in double from the
single-precision values; constants are the floats nearest their decimals.
"""
import math
import sys

from fields import exchange, general, line_fields
from float32 import f32, pw


s = f32  # a stored quantity
k = f32  # a method constant: the float nearest the decimal


def read_record(path):
    values = []
    for line in open(path):
        item = line.replace(",", " ").split()
        if item:
            values.append(item[0].replace("D", "E").replace("d", "e"))
    names = ["L", "B", "Tf", "Ta", "V", "S", "lcb", "Cb", "Cp", "Cwp", "Cm", "Abt", "At", "hb", "x15",
             "Ro", "Nu", "Cstrn", "Np", "Ke", "Ks", "x22"]
    rec = {}
    for n, t in zip(names, values[:22]):
        rec[n] = s(float(t))
    rec["Nu"] = s(float(values[16]) / 1000000.0)
    return rec


def coef(h, c):
    L, B, Tf, Ta, Cb, Cm, Cwp, lcb = h["L"], h["B"], h["Tf"], h["Ta"], h["Cb"], h["Cm"], h["Cwp"], h["lcb"]
    T = c["T"] = s((Ta + Tf) / 2)
    D = c["D"] = s(k(0.7) * Ta)
    V = h["V"] = s(L * B * T * Cb)
    if h["S"] <= 0:
        h["S"] = s(L * (2 * T + B) * math.sqrt(Cm) * (k(0.453) + k(0.4425) * Cb - k(0.2862) * Cm
                   - k(0.003467) * B / T + k(0.3696) * Cwp) + k(2.38) * h["Abt"] / Cb)
    S = h["S"]
    Cp = h["Cp"] = s(Cb / Cm)
    LR = c["LR"] = s(L * (1 - Cp + k(0.06) * Cp * lcb / (4 * Cp - 1)))
    c["c17"] = s(k(6919.3) * pw(Cm, k(-1.3346)) * pw(V / L**3, k(2.00977)) * pw(L / B - 2, k(1.40692)))
    c["m3"] = s(k(-7.2035) * pw(B / L, k(0.326869)) * pw(T / B, k(0.605375)))
    iE = c["iE"] = s(1 + 89 * math.exp(-pw(L / B, k(0.80856)) * pw(1 - Cwp, k(0.30484))
                     * pw(1 - Cp - k(0.0225) * lcb, k(0.6367)) * pw(LR / B, k(0.34574))
                     * pw(100 * V / L**3, k(0.16302))))
    Abt, hb, At = h["Abt"], h["hb"], h["At"]
    c3 = c["c3"] = s(k(0.56) * pw(Abt, k(1.5)) / (B * T * (k(0.31) * math.sqrt(Abt) + Tf - hb)))
    c["c2"] = s(math.exp(k(-1.89) * math.sqrt(c3)))
    c["c5"] = s(1 - k(0.8) * At / (B * T * Cm))
    lam = s(k(1.446) * Cp - k(0.03) * L / B)
    if L / B > 12:
        lam = s(k(1.446) * Cp - k(0.36))
    c["lambda"] = lam
    c7 = s(B / L)
    if B / L < k(0.11):
        c7 = s(k(0.229577) * pw(B / L, k(0.33333)))
    if B / L > k(0.25):
        c7 = s(k(0.5) - k(0.0625) * L / B)
    c["c1"] = s(k(2223105) * pw(c7, k(3.78613)) * pw(T / B, k(1.07961)) * pw(90 - iE, k(-1.37565)))
    N = s(L**3 / V)
    c14 = s(1 + k(0.011) * h["Cstrn"])
    c["k1"] = s(k(0.93) + k(0.487118) * c14 * pw(B / L, k(1.06806)) * pw(T / L, k(0.46106))
                * pw(L / LR, k(0.121563)) * pw(L**3 / V, k(0.36486)) * pw(1 - Cp, k(-0.604247)))
    c15 = 0.0
    if N < 512:
        c15 = k(-1.69385)
    elif N < k(1726.91):
        c15 = s((L / pw(V, k(0.3333)) - 8) / k(2.36) - k(1.69385))
    c["c15"] = c15
    c16 = s(k(1.73014) - k(0.7067) * Cp)
    if Cp < k(0.8):
        c16 = s(k(8.07981) * Cp - k(13.8673) * (Cp * Cp) + k(6.984388) * (Cp * Cp * Cp))
    c["m1"] = s(k(0.0140407) * L / T - k(1.75254) * pw(V, k(0.33333)) / L - k(4.79323) * B / L - c16)
    c8 = s(B * S / (L * D * Ta))
    if B / Ta > 5:
        c8 = s(S * (7 * B / Ta - 25) / (L * D * (B / Ta - 3)))
    c9 = c8
    if c8 > 28:
        c9 = s(32 - 16 / (c8 - 24))
    c11 = s(Ta / D)
    if Ta / D > 2:
        c11 = s(k(0.0833333) * (Ta / D) ** 3 + k(1.33333))
    c19 = s(k(0.12997) / (k(0.95) - Cb) - k(0.11056) / (k(0.95) - Cp))
    if Cp > k(0.7):
        c19 = s(k(0.18567) / (k(1.3571) - Cm) - k(0.71276) + k(0.38648) * Cp)
    c["c9"], c["c11"], c["c19"], c["c20"] = c9, c11, c19, s(1 + k(0.015) * h["Cstrn"])
    c4 = k(0.04)
    if Tf / L <= k(0.04):
        c4 = s(Tf / L)
    CA = s(k(0.006) * pw(L + 100, k(-0.16)) - k(0.00205)
           + k(0.003) * math.sqrt(L / k(7.5)) * (Cb * Cb * Cb * Cb) * c["c2"] * (k(0.04) - c4))
    if h["Ks"] > 150:
        CA = s(CA + (k(0.105) * pw(h["Ks"] * k(1e-6), k(0.333333)) - k(0.005579)) / pw(L, k(0.33333)))
    c["CA"] = CA
    c["Sapp"] = s(k(0.001))  # no appendage areas
    c["k2eq"] = 0.0


def rw(c, h, m, cc, F, m4):
    return s(cc * c["c2"] * c["c5"] * k(10.05525) * h["V"]
             * math.exp(m * pw(F, k(-0.9)) + m4 * math.cos(c["lambda"] * (1 / (F * F)))))


def resist(v, h, c):
    coef(h, c)
    L = h["L"]
    Fn = s(v / math.sqrt(k(9.81) * L))
    m4 = s(k(0.4) * c["c15"] * math.exp(k(-0.034) * pw(Fn, k(-3.29))))
    Re = L * v / k(1.616e-06)  # not stored: stays in double
    CF = s(k(0.075) / ((math.log10(Re) - 2) ** 2))
    S = h["S"]
    Rf = s(k(0.5125) * (v * v) * CF * S * c["k1"])
    Rapp = s(k(0.5125) * (v * v) * CF * c["Sapp"] * c["k2eq"])
    if h["Abt"] == 0:
        h["Abt"] = k(0.01)
    RWA = lambda F: rw(c, h, c["m1"], c["c1"], F, m4)
    RWB = lambda F: rw(c, h, c["m3"], c["c17"], F, m4)
    if Fn <= k(0.4):
        Rw = RWA(Fn)
    elif Fn >= k(0.55):
        Rw = RWB(Fn)
    else:
        a, b = RWA(k(0.4)), RWB(k(0.55))
        Rw = s(a + (10 * Fn - 4) * (b - a) / k(1.5))
    Abt, hb, Tf = h["Abt"], h["hb"], h["Tf"]
    PB = s(k(0.56) * math.sqrt(Abt) / (Tf - k(1.5) * hb))
    Fni = s(v / math.sqrt(k(9.81) * (Tf - hb - k(0.25) * math.sqrt(Abt)) + k(0.15) * (v * v)))
    Rb = s(k(0.00011) * math.exp(-3 * (1 / (PB * PB))) * Fni**3 * pw(Abt, k(1.5)) * k(10055.25) / (1 + Fni * Fni))
    Rtr = 0.0
    Ra = s(k(0.5125) * (v * v) * c["CA"] * S)
    if h["At"] > 0:
        FnT = s(v / math.sqrt(k(19.62) * h["At"] / (h["B"] + h["B"] * h["Cwp"])))
        c6 = s(k(0.2) * (1 - k(0.2) * FnT)) if FnT < 5 else 0.0
        Rtr = s(k(0.5125) * (v * v) * h["At"] * c6)
        CV = s(c["k1"] * CF + c["CA"])
        CP1 = k(1.45) * h["Cp"] - k(0.315) - k(0.0225) * h["lcb"]  # not stored: stays in double
        B, Ta, c9, c11, c19, c20 = h["B"], h["Ta"], c["c9"], c["c11"], c["c19"], c["c20"]
        w = s(c9 * c20 * CV * L / Ta * (k(0.050776) + k(0.93405) * c11 * CV / (1 - CP1))
              + k(0.27915) * c20 * math.sqrt(B / (L * (1 - CP1))) + c19 * c20)
        if h["Np"] != 1:
            w = s(k(0.3095) * h["Cb"] + 10 * CV * h["Cb"] - k(0.23) * c["D"] / math.sqrt(B * c["T"]))
        c["CV"], c["w"] = CV, w
    return Rf, Rapp, Rw, Rb, Rtr, Ra


def main():
    tmp, speed, outdir = sys.argv[1], float(sys.argv[2]), sys.argv[3]
    h = read_record(tmp)
    c = {}
    lines = {n: [] for n in exchange.set_files("hcresist")}

    def g(name, *xs):  # one line of the file's general fields
        lines[name].append("".join(general(x, w, d) for x, (w, d) in zip(xs, line_fields(name))))

    sp = s(speed)
    vd = s(sp * k(0.514444))
    dv = s(vd / 10)
    v = s(vd - 3 * dv)
    for i in range(5 if sp > 0 else 0):
        if i > 0:
            v = s(v + dv)
        Rf, Rapp, Rw, Rb, Rtr, Ra = resist(v, h, c)
        BR = s(Rf + Rapp + Rw + Rb + Rtr + Ra)
        L, Ro, Nu, S, Ke = h["L"], h["Ro"], h["Nu"], h["S"], h["Ke"]
        q = s(v * v * Ro * k(0.5) * S)
        Fn = s(v / math.sqrt(L * k(9.81)))
        Re = s(v * L / Nu)
        PE, PEK, BRK = s(v * BR / 10), s(v * BR * Ke / 10), s(BR * Ke)
        CR = s(s(Rapp + Rw + Rb + Rtr + Ra) / q)
        CF, CA, CAPP = s(Rf / q), s(Ra / q), s(Rapp / q)
        g("resist.dat", v, BR, BRK, PE, PEK)
        g("resist1.txt", v, BR)
        g("resist2.txt", v, BRK)
        g("resist3.txt", v, PE)
        g("resist4.txt", v, PEK)
        g("res_Pro.dat", s(v / k(0.51444)), v, Fn, s(Rw / q), s(Rb / q), s(Rtr / q), CR, Re)
        g("res_Pro.dat", CF, 0.0, CA, CAPP, s(CR + CF + CA + CAPP), Rw, 0.0)
        print("v=%.9g BR=%.9g Rf=%.9g Rw=%.9g Rb=%.9g Rtr=%.9g Ra=%.9g S=%.9g Abt=%.9g" %
              (v, BR, Rf, Rw, Rb, Rtr, Ra, S, h["Abt"]) + (" CV=%.9g w=%.9g" % (c["CV"], c["w"]) if h["At"] > 0 else ""))
    for n, ls in lines.items():
        with open(outdir + "/" + n, "w", newline="") as f:
            f.write("".join(l + "\r\n" for l in ls))


if __name__ == "__main__":
    main()
