#!/usr/bin/env python3
"""Independent recomputation of a turnwise run in IEEE single precision.

Usage: turnwise.py INM OUT CONSOLE
Reads INM, writes the expected report OUT and the expected console text.
Every stored quantity is rounded to float32 with f(); formulas are evaluated
in Python floats (double) from the stored values, method constants are the
float32 nearest their decimals (c()).
"""
import math
import re
import sys

from fields import exchange, exponent, fixed, integer
from float32 import div, exp, f32, sqrt


f = f32  # a stored quantity
c = f32  # a method constant: the float32 nearest the decimal
PI = c(3.1415927)


# ---------------------------------------------------------------- input

def read_groups(text):
    lines = text.replace('\r', '').split('\n')
    pos = 0
    groups = []
    for count in (8, 8, 6):
        vals = []
        while len(vals) < count:
            while lines[pos].strip() == '':
                pos += 1
            toks = [t for t in re.split(r'[ ,\t]+', lines[pos].strip()) if t]
            pos += 1
            vals.extend(toks[:count - len(vals)])
        groups.append(vals)
    return groups


def real(tok):
    return f(float(tok.upper().replace('D', 'E')))


def read_input(text):
    g1, g2, g3 = read_groups(text)
    m = {}
    for k, t in zip(['L', 'B', 'TF', 'TA', 'CB', 'LCG', 'AR'], g1[:7]):
        m[k] = real(t)
    m['waterType'] = int(g1[7])
    for k, t in zip(['XR', 'Vk', 'K33', 'HT', 'TE', 'ABOW'], g2[:6]):
        m[k] = real(t)
    m['propellerCount'] = int(g2[6])
    m['sternOrRudders'] = int(g2[7])
    for k, t in zip(['delta', 'rho', 'nu'], g3[:3]):
        m[k] = real(t)
    m['criteriaOption'], m['turningOption'], m['stateOption'] = (int(t) for t in g3[3:6])

    m['T'] = f((m['TA'] + m['TF']) * 0.5)
    m['nabla'] = f(m['B'] * m['L'] * m['T'] * m['CB'])
    m['V'] = f(m['Vk'] * c(0.51444))
    if m['K33'] < c(1e-6):
        m['K33'] = c(0.25)
    if m['TE'] < c(1e-5):
        m['TE'] = c(2.5)
    m['TEp'] = f(div(m['V'] * m['TE'], m['L']))
    if m['AR'] < c(1e-5):
        bl = div(m['B'], m['L'])
        m['AR'] = f((1 + 25 * (bl * bl)) / 100)
    m['sternType'] = m['sternOrRudders'] if m['propellerCount'] == 1 else 0
    m['rudderCount'] = m['sternOrRudders'] if m['propellerCount'] == 2 else 0
    return m


# ---------------------------------------------------------------- derivatives

def deep_water(m):
    L, B, T, CB, XR = m['L'], m['B'], m['T'], m['CB'], m['XR']
    d = {}
    tau = f(div(m['TA'] - m['TF'], T))
    Q = -(div(T, L) * div(T, L) * PI)
    d['mp'] = f(div(B * (2 * CB) * T, L * L))
    d['Iz'] = f(m['K33'] * m['K33'] * d['mp'])
    d['Yvdot'] = f((1 + div(c(0.16) * CB * B, T) - c(5.1) * (div(B, L) * div(B, L))) * Q)
    d['Yrdot'] = f((div(c(0.67) * B, L) - c(0.0033) * (div(B, T) * div(B, T))) * Q)
    d['Nvdot'] = f((div(c(1.1) * B, L) - div(c(0.041) * B, T)) * Q)
    d['Nrdot'] = f((c(1 / 12) + div(c(0.017) * CB * B, T) - div(c(0.33) * B, L)) * Q)
    Yd = div(3.0 * m['AR'] * T, L)
    d['Yd'] = f(Yd)
    d['Nd'] = f(-(Yd * XR) / 100)
    YvU = (1 + div(c(0.4) * CB * B, T)) * Q - c(0.3) * Yd
    NvU = f((0.5 + div(c(2.4) * T, L)) * Q) + c(0.003) * XR * Yd
    d['Yv'] = f((1 + c(0.666667) * tau) * YvU)
    d['Nv'] = f((1 - div(c(0.27) * tau, div(NvU, YvU))) * NvU)
    d['Yr'] = f((1 + c(0.8) * tau) * ((div(c(2.2) * B, L) - 0.5 - div(c(0.08) * B, T)) * Q
                                      + c(0.003) * XR * Yd))
    d['Nr'] = f((1 + c(0.3) * tau) * ((0.25 + div(c(0.039) * B, T) - div(c(0.56) * B, L)) * Q
                                      - c(3e-5) * XR * XR * Yd))
    return d


SHALLOW = {
    'Yv': (-0.66767, 1.8781, -0.26566, 0.51524, -1.6249, 0.2275, True),
    'Yvdot': (-0.68012, 1.1973, -0.21268, 1.6199, -1.4349, 0.24966, False),
    'Nv': (-0.87769, 1.2111, -0.24026, 2.1931, -1.2561, 0.24953, False),
    'Yr': (0.64267, -0.40747, 0.031461, -0.85006, 0.73251, -0.065251, True),
    'Yrdot': (8.2385, 1.3195, -0.16092, -8.6448, -2.2483, 0.28336, True),
    'Nr': (-0.36964, 0.56112, -0.062542, 0.65348, -0.72426, 0.085177, True),
    'Nrdot': (0.36772, -0.84346, 0.15675, -0.4091, 1.5694, -0.29552, True),
    'Yd': (-0.11032, 0.22361, -0.02772, 0.47711, -0.43574, 0.058595, True),
    'Nd': (0.29364, -0.19908, 0.056785, -0.46391, 0.40234, -0.1116, True),
}
DEPTH_HT = [1.3, 1.5, 1.6, 1.75, 1.9, 2.0, 2.25, 2.5, 3.0, 3.5, 4.5]
DEPTH_F = [-11.0, -4.0, -1.0, 2.0, 3.0, 3.0, 2.5, 2.0, 1.5, 1.2, 1.0]


def nvdot_factor(HT):
    h = [c(v) for v in DEPTH_HT]
    fa = [c(v) for v in DEPTH_F]
    if HT < h[0]:
        return fa[0]
    if HT >= h[-1]:
        return fa[-1]
    for i in range(len(h) - 1):
        if h[i] <= HT < h[i + 1]:
            return fa[i] + (fa[i + 1] - fa[i]) * (HT - h[i]) / (h[i + 1] - h[i])
    raise AssertionError


def shallow_water(m, d):
    x = f(div(1.0, m['HT'] - 1))
    x2 = f(x * x)
    x3 = f(x * x2)
    for k, (a1, a2, a3, b1, b2, b3, rounded) in SHALLOW.items():
        fac = (1 + c(a1) * x + c(a2) * x2 + c(a3) * x3) + m['CB'] * (c(b1) * x + c(b2) * x2 + c(b3) * x3)
        if rounded:
            fac = f(fac)
        d[k] = f(d[k] * fac)
    d['Nvdot'] = f(d['Nvdot'] * nvdot_factor(m['HT']))


def nomoto(m, d):
    n = {k: 0.0 for k in ['T1', 'T2', 'T3', 'T4', 'T', 'K', 'Kv', 'T1T2', 'S12']}
    xg = f(m['LCG'] / 100)
    A = f(d['Nr'] - d['mp'] * xg)
    E = f(d['Yr'] - d['mp'])
    C0 = f(d['Yv'] * A - d['Nv'] * E)
    if abs(C0) < c(1e-8):
        return n
    a = f(d['Yvdot'] - d['mp'])
    b = f(d['Nrdot'] - d['Iz'])
    cc = f(d['Yrdot'] - d['mp'] * xg)
    dd = f(d['Nvdot'] - d['mp'] * xg)
    n['T1T2'] = f((a * b - cc * dd) / C0)
    n['S12'] = f((a * A + d['Yv'] * b - d['Nv'] * cc - dd * E) / C0)
    D = f(n['S12'] * n['S12'] - 4 * n['T1T2'])
    r1 = f((n['S12'] - sqrt(D)) * 0.5) if D > 0 else f(n['S12'] * 0.5)
    r2 = f(n['S12'] - r1)
    n['T1'], n['T2'] = (r1, r2) if abs(r1) > abs(r2) else (r2, r1)
    Yd, Nd = d['Yd'], d['Nd']
    n['T3'] = f(div(Yd * dd - Nd * a, Yd * d['Nv'] - Nd * d['Yv']))
    n['T4'] = f(div(Yd * b - Nd * cc, Yd * A - Nd * E))
    n['K'] = f((Yd * d['Nv'] - Nd * d['Yv']) / C0)
    n['Kv'] = f(-(Yd * A - Nd * E) / C0)
    n['T'] = f(n['S12'] - n['T3'])
    return n


def stability(m, d, n):
    s = {}
    xg = f(m['LCG'] / 100)
    s['C'] = f((d['Nr'] - xg * d['mp']) * d['Yv'] - (d['Yr'] - d['mp']) * d['Nv'])
    s['invT'] = f(abs(div(1.0, n['T'])))
    s['invK'] = f(abs(div(1.0, n['K'])))
    K, T, T1, T2, T3 = n['K'], n['T'], n['T1'], n['T2'], n['T3']
    if abs(f(T1 - T2)) <= c(1e-6):
        s['P'] = f(abs(K * (1 - T + div(T, exp(div(1.0, T))))))
    else:
        s['P'] = f(abs(K * (1 - T + div((T1 - T3) * T1, exp(div(1.0, T1)) * (T1 - T2))
                            - div((T2 - T3) * T2, exp(div(1.0, T2)) * (T1 - T2)))))
    s['PM'] = 0.0
    return s


# ---------------------------------------------------------------- phase margin

def phase_margin(m, n, s, console):
    TE = m['TEp']
    kN = -n['K']
    kD = f(-(n['T3'] * n['K']))
    c3 = f(TE * n['T1T2'])
    c2 = f(-(TE + n['S12']))
    c1 = f(-(TE * n['T2'] + (TE * n['T1'] + n['T1T2'])))

    def H(w):
        W = f(w * w)
        P = f(c3 * W + c2)
        U = f(c1 * W + 1)
        Dn = f(P * P * W + U * U)
        Re = f(div(P * kN + U * kD, Dn))
        Im = f(div(kD * W * P - U * kN, Dn * w))
        return Re, Im, f(sqrt(Re * Re + Im * Im))

    wlow = f(div(1.0, abs(n['T1'])))
    w = f(div(1.0, TE))
    for _ in range(10):
        if H(w)[2] < 1.0:
            break
        w = f(w * 2)
    else:
        console.append(' FAILURE TO CROSS 1.0 IN 10 STEPS IN PHASE')
        return
    step = f((w - wlow) / 80)
    for i in range(1, 81):
        wb = f(i * step + wlow)
        Re, Im, Mb = H(wb)
        if Mb < 1.0:
            break
    else:
        console.append(' FAILURE TO CROSS 1.0 IN 80 STEPS IN PHASE')
    wa = f(wb - step)
    Ma = H(wa)[2]
    for cycle in range(30):
        if cycle > 0:
            Re, Im, Mb = H(wb)
        if abs(Mb - 1) < c(0.001):
            if abs(Re) > c(1e-6):
                phi = f(math.atan(Im / Re) * 180 / PI)
                if Re < 0:
                    phi = f(phi - 180)
            else:
                phi = -270.0 if Im > 0 else -90.0
            s['PM'] = f(phi + 180)
            return
        wnew = f(wa + div(1 - Ma, div(Mb - Ma, wb - wa)))
        wa, Ma, wb = wb, Mb, wnew
    console.append(' FAILURE TO CONVERGE IN 30 CYCLES IN PHASE')


# ---------------------------------------------------------------- turning circle

def turning(m):
    Lpp = f(m['L'] / c(1.02))
    CBd = f(div(m['CB'], m['delta']))
    tauL = f(div(m['TA'] - m['TF'], Lpp))
    ARp = f(m['AR'] * c(1.02))
    if m['propellerCount'] == 2:
        ARp = f(div(ARp, float(m['rudderCount'])))
    ABp = f(m['ABOW'] * c(1.02))
    BL = f(div(m['B'], Lpp))
    F = div(m['Vk'], sqrt(Lpp * c(3.2808)))
    t = {}
    if m['propellerCount'] != 2:
        st = m['sternType']
        S = (c(4.19) - 203 * CBd + c(47.4) * tauL - 13 * BL + div(194, m['delta'])
             - (st - 1) * (c(35.8) * ARp) + (st - 2) * (c(3.82) * ARp) + c(7.79) * ABp)
        TDp = c(0.91) * S + c(0.424) * F + c(0.675)
        t['ADV'] = f((c(0.519) * TDp + c(1.33)) * Lpp)
        t['TR'] = f((c(0.497) * TDp - c(0.065)) * Lpp)
        t['VT'] = f((c(0.074) * TDp + c(0.149)) * m['Vk'])
    else:
        nr = m['rudderCount']
        S = (c(0.727) - 197 * CBd + 41 * tauL + c(4.65) * BL + div(188, m['delta'])
             - (nr - 1) * (218 * ARp) + c(3.2) * F + c(25.56) * ABp)
        TDp = 1.0 * S + c(0.14)
        t['ADV'] = f((c(0.514) * TDp + c(1.1)) * Lpp)
        t['TR'] = f((c(0.531) * TDp - c(0.357)) * Lpp)
        t['VT'] = f((c(0.028) * TDp + c(0.543)) * m['Vk'])
    t['STD'] = f(Lpp * S)
    t['TD'] = f(Lpp * TDp)
    return t


# ---------------------------------------------------------------- state equations

def state(m, d):
    xg = f(m['LCG'] / 100)
    A = d['Nvdot'] - d['mp'] * xg
    Bm = d['mp'] - d['Yvdot']
    Cz = d['Iz'] - d['Nrdot']
    D = d['Yrdot'] - d['mp'] * xg
    E = d['Yr'] - d['mp']
    F = d['Nr'] - d['mp'] * xg
    Det = Bm * Cz - D * A
    Yv, Nv, Yd, Nd = d['Yv'], d['Nv'], d['Yd'], d['Nd']
    return {
        'a22': f(div(A * E + F * Bm, Det)), 'a23': f(div(-(Nv * Bm + Yv * A), Det)),
        'a32': f(div(-(F * D + E * Cz), Det)), 'a33': f(div(Nv * D + Yv * Cz, Det)),
        'b2': f(div(Yd * A + Nd * Bm, Det)), 'b3': f(div(-(Nd * D + Yd * Cz), Det)),
        'g21': f(div(A, Det)), 'g22': f(div(Bm, Det)), 'g31': f(div(-Cz, Det)), 'g32': f(div(-D, Det)),
    }


# ---------------------------------------------------------------- report

HEADING = ['                 Ship Hydrodynamics Laboratory',
           ' Department of Naval Architecture',
           ' ',
           'turnwise 1.0  Manoeuvring Prediction']
CLARKE_2 = ['               "The Application of Manoeuvring Criteria in Hull',
            '                Design using Linear Theory," Trans. RINA, 1983']
RUN_ID = ' Run Identification:  A'


# The tables of values of the report: labels and fields from the exchange
# list, each value by the list's symbol.
REPORT = exchange.file('OUT', 'turnwise')


def value(table, symbol, v, after=''):
    """The line of a listed value: its label, its field and the text after it."""
    c = REPORT.table(table).column(symbol)
    return c.label + fixed(v, c.width, c.decimals) + after


def report(m, d, n, s, t, z, done):
    o = []
    B = lambda k=1: o.extend([' '] * k)  # noqa: E731
    item = lambda label, v: o.append('      ' + label + v)  # noqa: E731
    o.extend(HEADING)
    B()
    o.append('  References:  Clarke,D., Gedling,P., and Hine,G.,')
    o.extend(CLARKE_2)
    o.append('               Lyster, C., and Knights, H. L.,')
    o.append('               "Prediction Equations for Ships" Turning Circles,"')
    o.append('                Trans. NECIES, 1978-1979')
    B(2)
    o.append(RUN_ID)
    B(2)
    o.append(' Input Verification:')
    B()
    o.append(value('ship', 'L', m['L'])); B()
    o.append(value('ship', 'B', m['B'])); B()
    item('Mean Draft (m)                            =', fixed(m['T'], 10, 2)); B()
    item('Draft Forward (m)                         =', fixed(m['TF'], 10, 2)); B()
    item('Draft Aft (m)                             =', fixed(m['TA'], 10, 2)); B()
    item('Block Coefficient on LWL CB               =', fixed(m['CB'], 10, 4)); B()
    item('Molded Volume (m^3)                       =', fixed(m['nabla'], 10, 2)); B()
    item('Center of Gravity LCG (%LWL; + Fwd)       =', fixed(m['LCG'], 10, 4))
    item('Center of Gravity LCG (m from FP)         =', fixed(f((0.5 - m['LCG'] / 100) * m['L']), 10, 2)); B()
    item('Midships to Rudder CE XR (%LWL; + Aft)    =', fixed(m['XR'], 10, 4))
    item('Rudder Center of Effort XR (m from FP)    =', fixed(f((m['XR'] / 100 + 0.5) * m['L']), 10, 2))
    if m['XR'] < 40:
        o.append(' *** VALUE OF XR SHOULD BE IN %LWL AFT OF AMIDSHIPS ***')
    B()
    o.append(value('ship', 'Vk', m['Vk']))
    item('Initial Ship Speed (m/s)                  =', fixed(m['V'], 10, 4)); B()
    wt = {1: '  Salt@15C', 2: ' Fresh@15C', 3: '   Input by User'}
    if m['waterType'] in wt:
        item('Water Type                                =', wt[m['waterType']])
    item('Water Density (kg/m^3)                    =', fixed(m['rho'], 10, 2))
    item('Kinematic Viscosity (m^2/s)               =', exponent(m['nu'], 15, 6)); B()
    item('Yaw Radius of Gyration K33/LWL            =', fixed(m['K33'], 10, 4)); B()
    item('Water Depth to Ship Draft Ratio H/T       =', fixed(m['HT'], 10, 2)); B()
    item('Steering Gear Time Constant (s)           =', fixed(f(div(m['L'] * m['TEp'], m['V'])), 10, 2)); B()
    item('Total Rudder Area - Fraction of LWL*T     =', fixed(m['AR'], 10, 4)); B()
    item('Number of Propellers                      =', integer(m['propellerCount'], 10)); B()
    if m['propellerCount'] == 1 and m['sternType'] in (1, 2):
        item('Type of Single Screw Stern                =', '    Closed' if m['sternType'] == 1 else '      Open')
    elif m['propellerCount'] == 2:
        item('Number of Rudders                         =', integer(m['rudderCount'], 10))
    B()
    item('Submerged Bow Area - Fraction of LWL*T    =', fixed(m['ABOW'], 10, 4))
    B(8)

    if done['criteria']:
        o.extend(HEADING); B(2)
        o.append(' *** Linear Maneuvering Criteria Option ***'); B()
        o.append('  Reference:  Clarke,D., Gedling,P., and Hine,G.,')
        o.extend(CLARKE_2); B(2)
        o.append(RUN_ID); B(2)
        o.append('    Linear Maneuvering Derivatives'); B()
        pairs = [("m'", 'mp'), ("I'zz", 'Iz'), ("Y'v", 'Yv'), ("Y'vdot", 'Yvdot'), ("N'v", 'Nv'),
                 ("N'vdot", 'Nvdot'), ("Y'r", 'Yr'), ("Y'rdot", 'Yrdot'), ("N'r", 'Nr'), ("N'rdot", 'Nrdot'),
                 ("Y'delta", 'Yd'), ("N'delta", 'Nd')]
        for i, (symbol, k) in enumerate(pairs):
            o.append(value('derivatives', symbol, d[k]))
            if i % 2 == 1:
                B(2 if i == len(pairs) - 1 else 1)
        o.append('    Time Constants and Gains for Nomoto"s Equation'); B()
        for symbol, k in [("T1'", 'T1'), ("T2'", 'T2'), ("T3'", 'T3'), ("T4'", 'T4')]:
            o.append(value('nomoto', symbol, n[k]))
        B()
        for symbol, k in [("T'", 'T'), ("K'", 'K'), ("K'v", 'Kv')]:
            o.append(value('nomoto', symbol, n[k]))
        B()
        o.append(value('nomoto', "TE'", m['TEp'])); B(2)
        o.append('    Evaluation of Turning Ability and Stability'); B()
        o.append(value('criteria', "1/|T'|", s['invT']))
        o.append(value('criteria', "1/|K'|", s['invK'])); B()
        o.append(value('criteria', 'P', s['P']))
        o.append(value('criteria', 'C', s['C'])); B()
        if s['C'] > 0:
            o.append(' Vessel is hydrodynamically open loop course stable')
        if s['C'] < 0:
            o.append(' Vessel is hydrodynamically open loop course unstable')
        B()
        o.append(value('criteria', 'phase margin', s['PM'], ' degrees'))
        B(3)

    if done['turning'] or done['state']:
        o.extend(HEADING); B(2)
        if done['turning']:
            o.append(' *** Turning Prediction Option ***'); B(2)
            o.append('  Reference:  Lyster, C., and Knights, H. L.,')
            o.append('               "Prediction Equations for Ships" Turning Circle",')
            o.append('                Trans. NECIES, 1978-1979'); B(2)
            o.append(RUN_ID); B(2)
            o.append(value('turning', 'Vk', m['Vk'], ' knots')); B()
            o.append(value('turning', 'delta', m['delta'], ' degrees')); B()
            for symbol in ('STD', 'TD', 'ADV', 'TR'):
                o.append(value('turning', symbol, t[symbol], ' meters'))
            o.append(value('turning', 'VT', t['VT'], ' knots')); B()
        if done['state']:
            if m['turningOption'] == 1 and m['stateOption'] == 1:
                B(2); o.extend(HEADING); B(2)
            o.append(' ***State Variable Equations Option ***'); B(2)
            o.append(RUN_ID); B(2)
            o.append('     [psi]   [ 0  1   0  ][psi]   [0 ]')
            o.append(' d/dt[ r ] = [ 0 a22 a23 ][ r ] + [b2] delta')
            o.append('     [ v ]   [ 0 a32 a33 ][ v ]   [b3]'); B()
            o.append('               [    0         0   ]')
            o.append('             + [gamma 21  gamma 22][Y external]')
            o.append('               [gamma 31  gamma 32][N external]'); B()
            groups = [[('a22', 'a22'), ('a23', 'a23'), ('a32', 'a32'), ('a33', 'a33')],
                      [('b2', 'b2'), ('b3', 'b3')],
                      [('gamma21', 'g21'), ('gamma22', 'g22'), ('gamma31', 'g31'), ('gamma32', 'g32')]]
            for gi, g in enumerate(groups):
                for symbol, k in g:
                    o.append(value('state', symbol, z[k]))
                B(2 if gi == 2 else 1)
    return ''.join(line + '\r\n' for line in o)


ZERO_D = {k: 0.0 for k in ['mp', 'Iz', 'Yv', 'Yvdot', 'Nv', 'Nvdot', 'Yr', 'Yrdot', 'Nr', 'Nrdot', 'Yd', 'Nd']}


def run(text):
    m = read_input(text)
    console = []
    done = {'criteria': m['criteriaOption'] == 1, 'turning': m['turningOption'] == 1,
            'state': m['stateOption'] == 1}
    d, n, s, t, z = dict(ZERO_D), None, None, None, None
    if done['criteria']:
        d = deep_water(m)
        if m['HT'] < 1000:
            shallow_water(m, d)
        n = nomoto(m, d)
        s = stability(m, d, n)
        phase_margin(m, n, s, console)
    if done['turning']:
        t = turning(m)
    if done['state']:
        z = state(m, d)
    console += [' '] * 4 + ['           Calculation Completed Successfully!    '] + [' '] * 4
    shown = ''.join(line[1:] + '\n' for line in console) + '               Hit Return to Continue ...\n'
    return report(m, d, n, s, t, z, done), shown, dict(m=m, d=d, n=n, s=s, t=t, z=z)


if __name__ == '__main__':
    with open(sys.argv[1]) as fh:
        out, shown, _ = run(fh.read())
    with open(sys.argv[2], 'w', newline='') as fh:
        fh.write(out)
    with open(sys.argv[3], 'w', newline='') as fh:
        fh.write(shown)
