#!/usr/bin/env python3
"""Independent check of the external-factor entry: the record's derived
values, the stored quantities of the wave, wind and shallow-water increments
and the factor K, in single precision where they are stored.

    hcexfact.py CASES OUTDIR

CASES lists one case a line, "name TMPke speed R0 [N=value ...]" (TMPke the
record's file relative to the checkout, speed in m/s, R0 the calm-water
resistance as the entry takes them, each N=value putting value in place of
line N of the file); for each, OUTDIR/name.bits receives the bits of the
stored floats, one "name BITS" a line. The diagrams, the wind coefficients and
the unit constants are read from the library's sources
(seacalc/exfact/*_increment.cpp, common/units.h), not copied.
"""
import math
import os
import re
import sys

from float32 import f32, float_bits

f = f32  # a stored quantity

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')


def source_tables(*paths):
    """{name: flat list of floats} of every 'const float name[..] = {...};' of the sources."""
    tables = {}
    for path in paths:
        text = re.sub(r'//[^\n]*', '', open(os.path.join(ROOT, path)).read())
        for name, body in re.findall(r'const float (\w+)(?:\[\w*\])+ = \{([-+\d.f,{}\s]*)\};', text):
            tables[name] = [f(float(v.rstrip('f'))) for v in re.sub('[{},]', ' ', body).split()]
    return tables


def unit_constants():
    text = open(os.path.join(ROOT, 'common', 'units.h')).read()
    return {n: f(float(v)) for n, v in re.findall(r'constexpr float (\w+) = ([-+\d.eE]+)f;', text)}


T = source_tables('seacalc/exfact/wave_increment.cpp', 'seacalc/exfact/wind_increment.cpp')
UNITS = unit_constants()
DIRECTIONS = len(T['windPsi'])
WIND_A = [T['windA'][i * DIRECTIONS:(i + 1) * DIRECTIONS] for i in range(7)]
SHAPE = [T['shape'][i * 6:(i + 1) * 6] for i in range(len(T['shape']) // 6)]


# Diagram interpolation: straight lines beyond the ends, Lagrange parabolas
# inside (the mean of the two either side of an interior interval).
def line(Y, X, a, b, x):
    return Y[a] + (x - X[a]) * (Y[b] - Y[a]) / (X[b] - X[a])


def parabola(Y, X, a, b, c, x):
    Xa, Xb, Xc = X[a], X[b], X[c]
    return (Y[a] * (x - Xb) * (x - Xc) / ((Xa - Xb) * (Xa - Xc)) +
            Y[b] * (x - Xa) * (x - Xc) / ((Xb - Xa) * (Xb - Xc)) +
            Y[c] * (x - Xa) * (x - Xb) / ((Xc - Xa) * (Xc - Xb)))


def sfinex1(Y, X, x):
    n = len(X)
    if n == 1:
        return Y[0]
    if n == 2 or x < X[0]:
        return f(line(Y, X, 0, 1, x))
    if x > X[-1]:
        return f(Y[-1] + (x - X[-1]) * (Y[-1] - Y[-2]) / (X[-1] - X[-2]))
    if n == 3 or x <= X[1]:
        return f(parabola(Y, X, 0, 1, 2, x))
    if x > X[n - 2]:
        return f(parabola(Y, X, n - 3, n - 2, n - 1, x))
    for j in range(2, n - 1):
        if X[j - 1] < x <= X[j]:
            return f((parabola(Y, X, j - 2, j - 1, j, x) + parabola(Y, X, j - 1, j, j + 1, x)) / 2)
    return math.nan


def sfinex2(Z, P, X, p, x):
    """Along each curve of rising parameter P at x, then across them at p."""
    curves = []
    for k in range(len(Z)):
        if k == 0 or P[k] > P[k - 1]:
            curves.append((P[k], [], []))
        curves[-1][1].append(X[k])
        curves[-1][2].append(Z[k])
    return sfinex1([sfinex1(z, xs, x) for _, xs, z in curves], [c[0] for c in curves], p)


def read_record(path, replaced=None):
    """The record of the file, the lines of replaced ({line number: text}) in place of its own."""
    values = []
    for n, line_ in enumerate(open(path), start=1):
        item = (replaced or {}).get(n, line_).replace(',', ' ').split()
        if item:
            values.append(f(float(item[0].replace('D', 'E').replace('d', 'e'))))
    hull, cond = values[:30], values[30:45]
    r = dict(L=hull[1], B=hull[2], Tf=hull[3], Ta=hull[4], S=hull[6], Cb=hull[8], Cm=hull[11], Ro=hull[16],
             hw=cond[1], mu=cond[2], Uw=cond[3], psi=cond[4], z1=cond[5], rhoa=cond[6], z2=cond[7], h=cond[8],
             type=cond[10])
    r['T'] = f((r['Tf'] + r['Ta']) / 2)
    r['Am'] = f(r['Cm'] * r['B'] * r['T'])
    r['rhowk'] = f(1000.0 * r['Ro'])
    return r


def speed_loss_increment(r, R0):
    return f((r * r * r - 1) * R0)


def waves(r, vk, R0):
    if not r['hw'] >= 1:
        return 0.0
    k1 = sfinex2(T['waveLoss'], T['waveL'], T['waveHw'], r['L'], r['hw'])
    k2 = sfinex1(T['blockFactor'], T['blockCb'], r['Cb'])
    k3 = sfinex1(T['headingFactor'], T['headingMu'], abs(r['mu']))
    dvk = f(k1 * k2 * k3)
    return speed_loss_increment(f(1 + dvk / vk), R0)


def shallow_water(r, vk, R0):
    h = r['h']
    v = f(vk * UNITS['knotEntry'])
    F = f(v * v / h)
    a = f(f(0.9) * (r['Am'] * r['Am']) / (h * h * h * h))
    d = f(F - f(8.69))
    if F >= 10:
        D = f(a + 1 + f(0.00013) * (d * d + (4 * v / h) * d))
        dv = f((a * v + f(0.00013) * v * (d * d)) / D)
    else:
        dv = f(a * v / (a + 1))
    return speed_loss_increment(1 + dv / v, R0)


def isherwood(A, p):
    s = A[0]
    for i in range(1, 7):
        s += A[i] * p[i - 1]
    return f(s)


def wind(r, vk, out):
    k = int(r['type'] + 0.5)
    assert 1 <= r['type'] + 0.5 < len(SHAPE) + 1, 'a ship type without a row'
    p = SHAPE[k - 1]
    Vs = f(vk * UNITS['knot'])
    zc = f(f(0.4) * r['z2'] + f(0.5) * r['z1'])
    U = f(r['Uw'] * sfinex1(T['profileFactor'], T['profileZ'], zc))
    cos_psi = math.cos(r['psi'] * UNITS['pi'] / 180)
    Va = f(math.sqrt(Vs * Vs + U * U + 2 * Vs * U * cos_psi))
    out['Cx0'] = Cx0 = isherwood([A[0] for A in WIND_A], p)
    out['Cxpsi'] = Cxpsi = isherwood([sfinex1(A, T['windPsi'], r['psi']) for A in WIND_A], p)
    AT = f(r['B'] * p[1] * r['B'] / 2)
    return f((Cxpsi * (Va * Va) / (Vs * Vs) - Cx0) * r['rhoa'] * AT / r['rhowk'] / r['S'])


def factor(r, speed, resistance):
    """The stored quantities of one call: {name: value} in the order of the bits file."""
    out = {n: r[n] for n in ('T', 'Am', 'rhowk')}
    v, R0 = f(speed), f(resistance)
    vk = out['vk'] = f(v / UNITS['knotEntry'])
    out['R0'] = R0
    dRwv = out['dRwv'] = waves(r, vk, R0)
    dRwd = out['dRwd'] = wind(r, vk, out)
    dRsh = out['dRsh'] = shallow_water(r, vk, R0)
    out['K'] = f((0.0 + R0 + dRwv + dRwd + dRsh) / R0)
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    cases, outdir = sys.argv[1:]
    for line_ in open(cases):
        if not line_.strip() or line_.startswith('#'):
            continue
        name, tmpke, speed, resistance, *replaced = line_.split()
        replaced = {int(n): v for n, v in (r.split('=') for r in replaced)}
        out = factor(read_record(os.path.join(ROOT, tmpke), replaced), float(speed), float(resistance))
        with open(os.path.join(outdir, name + '.bits'), 'w') as bits:
            bits.write(''.join('%s %s\n' % (n, float_bits(v)) for n, v in out.items()))
        print(name, 'K = %.9g' % out['K'])


if __name__ == '__main__':
    main()
