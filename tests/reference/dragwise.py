#!/usr/bin/env python3
"""Independent recomputation of a dragwise run in IEEE single precision.

Usage: dragwise.py IN OUT CONSOLE
Reads IN and writes the expected report OUT (unless the run stops on the
square root of a negative number) and the expected console text. Every named
quantity is rounded to float32 with f(); formulas are evaluated in Python
floats (double) from the stored values; method constants are the float32
nearest their decimals (c()). Written from the Holtrop and Mennen formulas,
not from the C++ code, to check the program's expected files.
"""
import math
import sys

from fields import exchange, exponent, fixed
from float32 import exp, f32, float_bits, pw, sqrt


f = f32  # a stored quantity
c = f32  # a method constant: the float32 nearest the decimal


# ---------------------------------------------------------------- input

def read_groups(text, counts):
    lines = text.replace('\r', '').split('\n')
    pos = 0
    groups = []
    for n in counts:
        vals = []
        while len(vals) < n:
            toks = lines[pos].replace(',', ' ').split()
            pos += 1
            vals += toks[:n - len(vals)]
        groups.append(vals)
    return groups


class Stop(Exception):
    pass


def run(text):
    g1, g2, g3, g4 = read_groups(text, (10, 7, 7, 4))
    L, B, DB, TF, TA, ADH, CB, CM, CWP, margin = [f(float(v.replace('D', 'E'))) for v in g1]
    XAPP, BTO, ABT, hB, AT, Cstern = [f(float(v)) for v in g2[:6]]
    propType = int(g2[6])
    lcb, S, iE, D, AEA0, PD = [f(float(v)) for v in g3[:6]]
    waterType = int(g3[6])
    V1, dV, rho, nu = [f(float(v.replace('D', 'E'))) for v in g4]
    g = c(9.80665)

    T = f((TF + TA) * 0.5)
    CP = f(CB / CM)
    vol = f(B * L * T * CB)
    LR = f(L * (1 - CP + c(0.06) * CP * lcb / (4 * CP - 1)))
    if S < c(0.1):
        S = f(L * (2 * T + B) * sqrt(CM) * (c(0.453) + c(0.4425) * CB - c(0.2862) * CM
                                           - c(0.003467) * B / T + c(0.3696) * CWP)
              + c(2.38) * ABT / CB)
    if iE < c(0.001):
        E = f(pw(L / B, c(0.80856)) * pw(1 - CWP, c(0.30484)) * pw(1 - CP - c(0.0225) * lcb, c(0.6367))
              * pw(LR / B, c(0.34574)) * pw(100 * vol / (L * L * L), c(0.16302)))
        iE = f(1 + 89 * exp(-E))
    inp = dict(L=L, B=B, DB=DB, TF=TF, TA=TA, ADH=ADH, CB=CB, CM=CM, CWP=CWP, margin=margin,
               XAPP=XAPP, BTO=BTO, ABT=ABT, hB=hB, AT=AT, Cstern=Cstern, propType=propType,
               lcb=lcb, S=S, iE=iE, D=D, AEA0=AEA0, PD=PD, waterType=waterType, rho=rho, nu=nu,
               T=T, CP=CP, vol=vol, LR=LR)

    # Speed-independent factors.
    c3 = f(c(0.56) * pw(ABT, 1.5) / (B * T * (c(0.31) * sqrt(ABT) + TF - hB)))
    c2 = f(exp(-c(1.89) * sqrt(c3))) if c3 >= 0 else math.nan
    c5 = f(1 - c(0.8) * AT / (B * T * CM))
    if B / L < c(0.11):
        c7 = f(c(0.229577) * pw(B / L, c(0.33333)))
    elif B / L <= c(0.25):
        c7 = f(B / L)
    else:
        c7 = f(c(0.5) - c(0.0625) * L / B)
    c1 = f(2223105 * pw(c7, c(3.78613)) * pw(T / B, c(1.07961)) / pw(90 - iE, c(1.37565)))
    lam = f(c(1.446) * CP - c(0.03) * L / B) if L / B <= 12 else f(c(1.446) * CP - c(0.36))
    if CP <= c(0.8):
        c16 = f(c(8.07981) * CP - c(13.8673) * (CP * CP) + c(6.984388) * (CP * CP * CP))
    else:
        c16 = f(c(1.73014) - c(0.7067) * CP)
    q = pw(vol, c(0.33333))
    m1 = f(c(0.0140407) * L / T - c(1.75254) * q / L - c(4.79323) * B / L - c16)
    L3 = L * L * L
    if L3 / vol < 512:
        c15 = c(-1.69385)
    elif L3 / vol <= c(1726.91):
        c15 = f(c(-1.69385) + (L / q - 8) / c(2.36))
    else:
        c15 = 0.0
    c17 = f(c(6919.3) * pw(CM, c(-1.3346)) * pw(vol / L3, c(2.00977)) * pw(L / B - 2, c(1.40692)))
    m3 = f(c(-7.2035) * pw(B / L, c(0.326869)) * pw(T / B, c(0.605375)))

    def m4(F):
        return f(c15 * c(0.4) * exp(-c(0.034) * pw(F, c(-3.29))))

    def RWA(F):
        return c1 * c2 * c5 * vol * rho * g * exp(m1 * pw(F, c(-0.9)) + m4(F) * math.cos(lam * pw(F, -2)))

    def RWB(F):
        return c17 * c2 * c5 * vol * rho * g * exp(m3 * pw(F, c(-0.9)) + m4(F) * math.cos(lam * pw(F, -2)))

    rows = []
    for i in range(8):
        Vk = f(V1 + i * dV)
        V = f(Vk * c(0.51444))
        SLR = f(Vk / sqrt(L * c(3.28084)))
        Fn = f(V / sqrt(L * g))
        V2 = V * V
        Rn = L * V / nu
        CF = f(c(0.075) / (math.log10(Rn) - 2) ** 2)
        RF = f(CF * 0.5 * rho * S * V2)
        c14 = f(1 + c(0.011) * Cstern)
        k1 = f(c(0.93) + c(0.487118) * c14 * pw(B / L, c(1.06806)) * pw(T / L, c(0.46106))
               * pw(L / LR, c(0.121563)) * pw(L3 / vol, c(0.36486)) / pw(1 - CP, c(0.604247)))
        if c3 < 0:
            raise Stop("  Check data for HB, TF and ABT.")
        if Fn <= c(0.40):
            RW = f(RWA(Fn))
        elif Fn >= c(0.55):
            RW = f(RWB(Fn))
        else:
            a, b = RWA(c(0.40)), RWB(c(0.55))
            RW = f(a + (10 * Fn - 4) * (b - a) / 1.5)
        if ABT < c(0.00001):
            RB = 0.0
        else:
            PB = f(c(0.56) * sqrt(ABT) / (TF - c(1.5) * hB))
            r = g * (TF - hB - c(0.25) * sqrt(ABT)) + c(0.15) * V2
            if r < 0:
                raise Stop("  Check data for HB, TF, ABT and V.")
            FnI = f(V / sqrt(r))
            RB = f(c(0.11) * exp(-3 / (PB * PB)) * FnI ** 3 * pw(ABT, 1.5) * rho * g / (1 + FnI ** 2))
        if AT < c(0.00001):
            RTR = 0.0
        else:
            FnT = f(V / sqrt(2 * g * AT / (B + B * CWP)))
            c6 = f(c(0.2) * (1 - c(0.2) * FnT)) if FnT < 5 else 0.0
            RTR = f(0.5 * rho * V2 * AT * c6)
        c4 = f(TF / L) if TF / L <= c(0.04) else c(0.04)
        CA = f(c(0.006) * pw(L + 100, c(-0.16)) - c(0.00205)
               + c(0.003) * sqrt(L / 7.5) * CB ** 4 * c2 * (c(0.04) - c4))
        RA = f(0.5 * rho * V2 * S * CA)
        RAIR = 0.0 if ADH < 1 else f(c(0.615) * V2 * (c(0.8) * ADH + c(0.4) * B * (DB - TF)))
        X = (k1 - 1) * RF + RW + RB + RTR
        CR = f(X / (0.5 * rho * S * V2))
        Rbare = f(X + RF)
        RAPP = f(XAPP * Rbare) if XAPP < 1 else f(0.5 * rho * V2 * XAPP * CF)
        RAPP = f(RAPP + c(3.14159274) * rho * V2 * BTO)
        RT = f((1 + margin) * (RF + RAPP + X + RA + RAIR))
        PE = f(V * RT / 1000)
        CV = f(k1 * CF + CA)
        if propType == 3:
            w = f(c(0.3095) * CB + 10 * CV * CB - c(0.23) * D / sqrt(B * T))
            t = f(c(0.325) * CB - c(0.1885) * D / sqrt(B * T))
            etaRR = f(c(0.9737) + c(0.111) * (CP - c(0.0225) * lcb) - c(0.06325) * PD)
        elif propType == 2:
            w = f(c(0.3) * CB + 10 * CV * CB - c(0.1))
            t = c(0.1)
            etaRR = c(0.98)
        else:
            if B / TA <= 5:
                c8 = f(B * S / (L * D * TA))
            else:
                c8 = f(S * (7 * B / TA - 25) / (L * D * (B / TA - 3)))
            c9 = c8 if c8 <= 28 else f(32 - 16 / (c8 - 24))
            c11 = f(TA / D) if TA / D <= 2 else f(c(0.0833333) * (TA / D) ** 3 + c(1.33333))
            if CP <= c(0.7):
                c19 = f(c(0.12997) / (c(0.95) - CB) - c(0.11056) / (c(0.95) - CP))
            else:
                c19 = f(c(0.18567) / (c(1.3571) - CM) - c(0.71276) + c(0.38648) * CP)
            c20 = f(1 + c(0.015) * Cstern)
            CP1 = f(c(1.45) * CP - c(0.315) - c(0.0225) * lcb)
            if CP1 > 1:
                raise Stop("  Check data for CB, CM and LCB.")
            w = f(c20 * (c9 * CV * (L / TA) * (c(0.050776) + c(0.93405) * c11 * CV / (1 - CP1))
                         + c(0.27915) * sqrt(B / (L * (1 - CP1))) + c19))
            t = f(c(0.25014) * pw(B / L, c(0.28956)) * pw(sqrt(B * T) / D, c(0.2624))
                  / pw(1 - CP + c(0.0225) * lcb, c(0.01762)) + c(0.0015) * Cstern)
            etaRR = f(c(0.9922) - c(0.05908) * AEA0 + c(0.07424) * (CP - c(0.0225) * lcb))
        etaH = f((1 - t) / (1 - w))
        REQTHR = f(RT / (1 - t))
        rows.append(dict(Vk=Vk, V=V, Fn=Fn, SLRATIO=SLR, CF=CF, k1=k1, CR=CR, CA=CA, RF=RF,
                         k1RF=f((k1 - 1) * RF), RAPP=RAPP, RW=RW, RB=RB, RTR=RTR, RA=RA, RAIR=RAIR,
                         RT=RT, PE=PE, w=w, t=t, REQTHR=REQTHR, etaH=etaH, etaRR=etaRR))
    return inp, rows


# ---------------------------------------------------------------- report

HEADING = [
    '                 Westmere Institute of Naval Technology',
    ' Department of Ship Resistance and Propulsion',
    ' ',
    '  dragwise 1.0, Resistance and Power Prediction, by the Hull Performance Group',
    ' ',
    '  Source:1. Holtrop,J., & Mennen, G.G.J., "An Approximate',
    ' ' * 13 + 'Power Prediction Method," International Shipbuilding',
    ' ' * 13 + ' Progress, Vol.29, No.335, July, 1982.',
    ' ' * 9 + '2. Holtrop,J., "A Statistical Reanalysis of',
    ' ' * 13 + 'Resistance and Propulsion Data," International',
    ' ' * 13 + 'Shipbuilding Progress, Vol.31, No.363, Nov., 1984.',
    ' ',
    ' Run Identification:  A',
    ' ',
]


# The tables of the second page: layouts from the exchange list, each row's
# values by the list's symbols.
REPORT = exchange.file('OUT', 'dragwise')


def table_lines(name, rows):
    """The heading lines of a table, a blank line and its rows, one per speed."""
    t = REPORT.table(name)
    return t.headings + [' '] + [''.join(fixed(r[c.name], c.width, c.decimals) for c in t.columns) for r in rows]


def report(p, rows):
    out = list(HEADING)

    def val(label, text):
        assert len(label) == 40 and label[-1] == '='
        out.append(' ' * 6 + label + text)

    def lab(s):
        return (s.ljust(39) + '=')

    out += [' Input Verification:', ' ']
    val(lab('Length of Waterline LWL (m)'), fixed(p['L'], 10, 2))
    val(lab('Maximum Beam on LWL (m)'), fixed(p['B'], 10, 2))
    val(lab('Depth at the Bow (m)'), fixed(p['DB'], 10, 2))
    out.append(' ')
    val(lab('Mean Draft (m)'), fixed(p['T'], 10, 2))
    val(lab('Draft Forward (m)'), fixed(p['TF'], 10, 2))
    val(lab('Draft Aft (m)'), fixed(p['TA'], 10, 2))
    out.append(' ')
    val(lab('Block Coefficient on LWL CB'), fixed(p['CB'], 10, 4))
    val(lab('Prismatic Coefficient on LWL CP'), fixed(p['CP'], 10, 4))
    val(lab('Midship Coefficient to LWL CM=CX'), fixed(p['CM'], 10, 4))
    val(lab('Waterplane Coefficient on LWL CWP'), fixed(p['CWP'], 10, 4))
    out.append(' ')
    val(lab('Center of Buoyancy LCB (% LWL; + Fwd)'), fixed(p['lcb'], 10, 4))
    val(lab('Center of Buoyancy LCB (m from FP)'), fixed(f((0.5 - p['lcb'] / 100) * p['L']), 10, 2))
    val(lab('Molded Volume (m^3)'), fixed(p['vol'], 10, 1))
    val(lab('Deck House/Cargo Frontal Area (m^2)'), fixed(p['ADH'], 10, 2))
    out.append(' ')
    water = {1: '  Salt@15C', 2: ' Fresh@15C', 3: '  Input by User'}
    if p['waterType'] in water:
        val(lab('Water Type'), water[p['waterType']])
    val(lab('Water Density (kg/m^3)'), fixed(p['rho'], 10, 2))
    val(lab('Kinematic Viscosity (m^2/s)'), exponent(p['nu'], 15, 6))
    out.append(' ')
    if p['XAPP'] < 1:
        val(lab('Appen. Drag (% Bare Hull Resistance)'), fixed(f(p['XAPP'] * 100), 10, 2))
    else:
        val(lab('Appendage Total SAPP(1+K2) (m^2 )'), fixed(p['XAPP'], 10, 2))
        val(lab('Bow Thruster Tunnel CBTO*DT^2 (m^2)'), fixed(p['BTO'], 10, 4))
    out.append(' ')
    val(lab('Bulb Section Area at Station 0 (m^2)'), fixed(p['ABT'], 10, 2))
    val(lab('Vertical Center of Bulb Area (m)'), fixed(p['hB'], 10, 2))
    out.append(' ')
    val(lab('Transom Immersed Area (m^2)'), fixed(p['AT'], 10, 2))
    stern = {-25.0: ' Pram w/ Gondola', -10.0: '  V-Shaped', 0.0: ' Normally Shaped', 10.0: '  U-Shaped'}
    if p['Cstern'] in stern:
        val(lab('Stern Type'), stern[p['Cstern']])
    val(lab('Design Margin on RT,PE,REQ.THR (%)'), fixed(f(p['margin'] * 100), 10, 2))
    prop = {1: '  SS, Conv.', 2: '  SS, Open', 3: ' Twin Screw'}
    pt = p['propType']
    if pt in prop:
        val(lab('Propulsion Type'), prop[pt])
    if pt != 2:
        out.append(' ')
    if pt in (1, 3):
        val(lab('Propeller Diameter (m)'), fixed(p['D'], 10, 2))
    if pt == 1:
        val(lab('Propeller Expanded Area Ratio Ae/Ao'), fixed(p['AEA0'], 10, 4))
    if pt == 3:
        val(lab('Propeller Pitch Diameter Ratio P/Dp'), fixed(p['PD'], 10, 4))
    out.append(' ')
    val(lab('Wetted Surface (m^2)'), fixed(p['S'], 10, 2))
    val(lab('Half Angle of Entrance (deg)'), fixed(p['iE'], 10, 2))
    if pt == 2:
        out.append(' ')
    out.append(' ')
    out += [' '] * (16 if pt == 2 else 13)

    out += HEADING
    out.append('  Speed, Resistance Coefficients and Frictional Resistance RF(N):')
    out.append(' ')
    out += table_lines('coefficients', rows)
    out += [' ', '  Remaining Resistance Components (N):', ' ']
    out += table_lines('components', rows)
    out += [' ', '  Resistance, Effective Power, Propulsion Factors and Required Thrust', ' ']
    out += table_lines('propulsion', rows)
    out += [' ', ' ', ' Design Margin Has Been Included in RT, PE, and REQ.THR = RT/(1-t).', ' ']
    return ''.join(line + '\r\n' for line in out)


COMPLETED = '\n' * 4 + '          Calculation Completed Successfully!    \n' + '\n' * 4 + \
    '               Hit Return to Continue ...\n'


def stopped(check):
    return ('Run time error. Hit Return to see error message ...\n\n'
            ' Error of taking sqare root of a negative number. \n' + check[1:] + '\n\n\n'
            'Hit Return to terminate computation ...\n')


# The stored quantities as the test of the records reads them: the derived
# hull quantities, then each field of each speed, as the bits of the float.
BITS_HULL = [('T', 'T'), ('CP', 'CP'), ('volume', 'vol'), ('LR', 'LR'), ('S', 'S'), ('iE', 'iE')]
BITS_SPEED = [('Vk', 'Vk'), ('V', 'V'), ('Fn', 'Fn'), ('SLRATIO', 'SLRATIO'), ('CF', 'CF'), ('onePlusK1', 'k1'),
              ('RF', 'RF'), ('RW', 'RW'), ('RB', 'RB'), ('RTR', 'RTR'), ('CA', 'CA'), ('RA', 'RA'),
              ('RAIR', 'RAIR'), ('CR', 'CR'), ('RAPP', 'RAPP'), ('RT', 'RT'), ('PE', 'PE'), ('w', 'w'), ('t', 't'),
              ('etaRR', 'etaRR'), ('etaH', 'etaH'), ('REQTHR', 'REQTHR')]


def bits(inp, rows):
    lines = ['%s %s' % (name, float_bits(inp[key])) for name, key in BITS_HULL]
    for i, row in enumerate(rows):
        lines += ['%s %d %s' % (name, i, float_bits(row[key])) for name, key in BITS_SPEED]
    return ''.join(line + '\n' for line in lines)


def main():
    """dragwise.py IN OUT CONSOLE [BITS]: the report, the console text and the bits of the records."""
    text = open(sys.argv[1]).read()
    try:
        inp, rows = run(text)
    except Stop as s:
        open(sys.argv[3], 'w', newline='').write(stopped(s.args[0]))
        return
    open(sys.argv[2], 'w', newline='').write(report(inp, rows))
    open(sys.argv[3], 'w', newline='').write(COMPLETED)
    if len(sys.argv) > 4:
        open(sys.argv[4], 'w', newline='').write(bits(inp, rows))


if __name__ == '__main__':
    main()
