#!/usr/bin/env python3
"""Independent check of the propeller task result files.

Recomputes tasks 1 to 3 for the B-series (set 1, coefficients from the
published table in bseries-1975.tsv), for set 7 (coefficients below) and for
the fitted sets (coefficients, exponents and headers read from the committed
table source, seacalc/propel/series_table.cpp), in single precision where the
quantities are stored, and writes the expected result files next to the task
files of CASE_DIR:

    hcpropel.py BSERIES_TSV CASE_DIR

For every CASE.tsk in CASE_DIR (TMP1/TMP2/TMP3 layout chosen by its first
letters "t1_", "t2_", "t3_") it writes CASE.RES1, CASE.vint1, CASE.RES2 or
CASE.RES3.
"""
import math
import os
import re
import sys

from fields import fixed, line_fields
from float32 import f32


f = f32  # a stored quantity


def ipow(x, n):
    p = 1.0
    for _ in range(n):
        p *= x
    return f(p)


PI = f(3.1415927)

# Set 7: KT and KQ polynomials in J and P/D.
SET7_KT = [(-0.15479428, 0, 0), (0.06947872, 1, 0), (-0.41659552, 2, 0), (0.81541836, 0, 1),
           (-0.873275, 1, 1), (0.66804194, 2, 1), (-0.17311932, 0, 2), (0.41293338, 1, 2),
           (-0.30059743, 2, 2)]
SET7_KQ = [(-0.009023072, 0, 0), (0.02814747, 1, 0), (-0.028533986, 2, 0), (0.029819269, 0, 1),
           (-0.085226424, 1, 1), (0.026204715, 2, 1), (0.047197882, 0, 2), (0.014364172, 1, 2),
           (-0.009603993, 2, 2)]


class Series:
    def __init__(self, kt, kq, h):
        self.kt = [(f(c),) + tuple(e) for c, *e in kt]
        self.kq = [(f(c),) + tuple(e) for c, *e in kq]
        self.h = [f(x) for x in h]


def load_bseries(path):
    kt, kq = [], []
    for line in open(path):
        if line.startswith('#') or line.startswith('poly'):
            continue
        p, _, c, s, t, u, v = line.split('\t')
        (kt if p == 'KT' else kq).append((float(c), int(s), int(t), int(u), int(v)))
    return Series(kt, kq, [0.6, 1.4, 0, 100, 0, 0])


TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'seacalc', 'propel', 'series_table.cpp')


def load_table(path):
    """The sets of the table source: {set number: Series}."""
    text = re.sub(r'//[^\n]*', '', open(path).read())
    reals, ints = re.findall(r'\{([^{}]*)\}', text)[:2]
    reals = [float(v.rstrip('f')) for v in reals.replace(',', ' ').split()]
    ints = [int(v) for v in ints.replace(',', ' ').split()]

    def sets(values, end):
        out, cur = [], []
        for v in values:
            cur.append(v)
            if v == end:
                out.append(cur)
                cur = []
        return out

    table = {}
    for m, (r, n) in enumerate(zip(sets(reals, -9000), sets(ints, -9000)), start=1):
        # reals: 9000, KT H1..H6 and c, 9000, KQ H1..H6 and c, 9000, -9000
        # integers: 9000, NV, NT, m, 9, KT exponents, 9000, NV, NT, m, 9, KQ exponents, 9000, -9000
        kq_r = r.index(9000, 1)
        kq_n = n.index(9000, 1)
        polys = []
        for c, e in ((r[1:kq_r], n[1:kq_n]), (r[kq_r + 1:-2], n[kq_n + 1:-2])):
            nv, nt = e[0], e[1]
            assert e[2] == m and e[3] == 9 and len(c) == 6 + nt and len(e) == 4 + nv * nt
            polys.append([(c[6 + k],) + tuple(e[4 + nv * k:4 + nv * (k + 1)]) for k in range(nt)])
        table[m] = Series(polys[0], polys[1], r[1:7])
    return table


def poly(terms, PD, J, Z, AE):
    s = f(0.0)
    for c, *e in terms:
        term = f(c * ipow(J, e[0]) * ipow(PD, e[1]))  # one term in J and P/D
        if len(e) >= 3:
            term *= ipow(AE, e[2])
        if len(e) == 4:
            term *= ipow(Z, e[3])
        s = f(s + term)
    return s


class Model:
    def __init__(self, series):
        self.s = series

    def FK1(self, PD, J, Z, AE):
        return poly(self.s.kt, PD, J, Z, AE)

    def FK2(self, PD, J, Z, AE):
        return poly(self.s.kq, PD, J, Z, AE)

    def EXTFK1(self, PD, J, Z, AE):
        P1, P2 = self.s.h[0], self.s.h[1]
        if P1 <= PD <= P2:
            return self.FK1(PD, J, Z, AE)
        if PD > P2:
            a, b = f(P2 - f(0.1)), P2
        else:
            a, b = P1, f(P1 + f(0.1))
        ka, kb = self.FK1(a, J, Z, AE), self.FK1(b, J, Z, AE)
        return f(ka + (PD - a) * (kb - ka) / (b - a))

    def SERCHD(self, J, KT, Z, AE):
        hi, lo = self.s.h[1], self.s.h[0]
        for _ in range(1000):
            khi, klo = self.EXTFK1(hi, J, Z, AE), self.EXTFK1(lo, J, Z, AE)
            if klo <= KT <= khi:
                break
            if khi < KT:
                hi = f(hi + f(0.1))
            if klo > KT:
                lo = f(lo - f(0.1))
        else:
            raise RuntimeError('SERCHD bracket')
        for _ in range(1000):
            mid = f((hi + lo) / 2)
            k = self.EXTFK1(mid, J, Z, AE)
            if abs(k - KT) <= f(0.001):
                return mid
            if k > KT:
                hi = mid
            if k < KT:
                lo = mid
        raise RuntimeError('SERCHD bisection')

    def SSJOPT(self, p, C, Z, AE):
        H1, H2, H3 = self.s.h[0], self.s.h[1], self.s.h[2]
        load = lambda J: ipow(J / C, p)
        J0 = f(H3 + f(0.005))
        y0 = load(J0)
        k1 = self.FK1(H1, J0, Z, AE)
        k2 = self.FK1(H2, J0, Z, AE)
        if not y0 < k2:
            return None

        def meet(PD, lo, hi, limit):
            for _ in range(limit):
                y = f(lo + (hi - lo) * 0.5)
                J = f(C * y ** (1.0 / p))
                d = f(self.FK1(PD, J, Z, AE) - y)
                if abs(d) < f(0.0001):
                    break
                if d < 0:
                    hi = y
                if d > 0:
                    lo = y
            return J, y

        if y0 >= k1:
            J1, K1 = J0, y0
        else:
            J1, K1 = meet(H1, y0, k1, 1000)
        J2, _ = meet(H2, load(J0), k2, 20)
        step = f((J2 - J1) / 19)
        Js, etas = [], []
        J, KT = J1, K1
        for i in range(20):
            if i > 0:
                J = f(J + step)
                KT = load(J)
            PD = self.SERCHD(J, KT, Z, AE)
            KQ = self.FK2(PD, J, Z, AE)
            Js.append(J)
            etas.append(f(KT / KQ * J / (2 * PI)))
        Jopt, eopt = usqin(Js, etas)
        KTopt = load(Jopt)
        PDopt = self.SERCHD(Jopt, KTopt, Z, AE)
        return Jopt, KTopt, PDopt, eopt


def maxim(a):
    best = 0
    for i in range(1, len(a)):
        if a[i] > a[best]:
            best = i
    return best


def lagrange(X, Y, i, j, k, x):
    xi, xj, xk = X[i], X[j], X[k]
    return (Y[i] * (x - xj) * (x - xk) / ((xi - xj) * (xi - xk)) +
            Y[j] * (x - xi) * (x - xk) / ((xj - xi) * (xj - xk)) +
            Y[k] * (x - xi) * (x - xj) / ((xk - xi) * (xk - xj)))


def curve(X, Y, x):
    """SQINT1 and SFINEX1 for n >= 4 points."""
    n = len(X)
    if x < X[0]:
        return f(Y[0] + (x - X[0]) * (Y[1] - Y[0]) / (X[1] - X[0]))
    if x > X[-1]:
        return f(Y[-1] + (x - X[-1]) * (Y[-1] - Y[-2]) / (X[-1] - X[-2]))
    if x <= X[1]:
        return f(lagrange(X, Y, 0, 1, 2, x))
    if x > X[n - 2]:
        return f(lagrange(X, Y, n - 3, n - 2, n - 1, x))
    for j in range(2, n - 1):
        if X[j - 1] < x <= X[j]:
            return f((lagrange(X, Y, j - 2, j - 1, j, x) + lagrange(X, Y, j - 1, j, j + 1, x)) / 2)
    raise RuntimeError('curve')


def usqin(x, y):
    n = len(x)
    m = maxim(y)
    a, b = (0, 2) if m == 0 else ((n - 3, n - 1) if m == n - 1 else (m - 1, m + 1))
    xf, yf = [x[a]], [y[a]]
    h = f((x[b] - x[a]) / (n + 3))
    for _ in range(1, n + 4):
        xf.append(f(xf[-1] + h))
        yf.append(curve(x, y, xf[-1]))
    i = maxim(yf)
    return xf[i], yf[i]


def lines(values, fields):
    out = []
    for k in range(0, len(values), len(fields)):
        out.append(''.join(fixed(v, w, d) for v, (w, d) in zip(values[k:k + len(fields)], fields)))
    return ''.join(l + '\r\n' for l in out)


def series_number(s):
    m = s + 0.5
    return int(m) if 1 <= m < 18 else 0


RES1 = line_fields('RES1.tsk')
VINT1 = line_fields('vint1.dat')


def task1(x, models):
    V, R, Zp, D1, dD, rho, w, t, a, b, c, d, s, Z, AE = x
    v = f(f(0.5144) * V)
    m = series_number(s)
    if s > 10 or m == 0 or v * R >= 2500:
        return lines([0.0] * 45, RES1), None
    Va = f((1 - w) * v)
    T = f(1000 * R / ((1 - t) * Zp))
    X2 = f((1 - t) * a / ((1 - w) * b))
    X3 = f(v * R / (Zp * c))
    model = models[m]
    if model.s.h[4] > f(0.001):
        AE = model.s.h[4]
    if model.s.h[5] > 1:
        Z = model.s.h[5]
    Y = f(math.sqrt(rho / T) * Va)
    res, vint = [], []
    D = f(D1 + dD)
    for i in range(5):
        D = f(D - dD)
        opt = model.SSJOPT(2, f(Y * D), Z, AE) if D > 0 else None
        if opt is None:
            res += [0.0] * 9
            vint += [0.0] * 5
            break
        C = f(Y * D)
        J, _, PD, eta0 = opt
        N = f(Va / (D * J) * 60)
        etaD = f(X2 * eta0)
        P = f(X3 / etaD)
        Pd = f(P / d)
        vint += [D, N, P, Pd, f(f(0.9) * Pd)]
        res += [D, C, J, N, PD, eta0, etaD, P, Pd]
    return lines(res, RES1), lines(vint, VINT1)


RES2 = line_fields('RES2.tsk')
RES3_GRID = line_fields('RES3.tsk', 'grid')
RES3_BY_REVOLUTION = line_fields('RES3.tsk', 'by-revolution')


def task2(x, models):
    Pstar, N, Zp, rho, w, t, a, b, c, d, s, Z, AE, k, V0 = x[:15]
    Vc, Rc = x[15:20], x[20:25]
    rows = [[0.0] * 14 for _ in range(5)]
    m = series_number(s)
    if Pstar >= 5000 or s > 10 or m == 0:
        return lines(sum(rows, []), RES2), []
    X2 = f((1 - t) * a / ((1 - w) * b))
    X4 = f(c * d * Zp)
    V = V0
    model = models[m]
    if model.s.h[4] > f(0.001):
        AE = model.s.h[4]
    if model.s.h[5] > 1:
        Z = model.s.h[5]
    n = f(N / 60)
    trace = []
    for i in range(5):
        R = curve(Vc, Rc, V)
        Va = f((1 - w) * f(0.51444) * V)
        PE = f(V * R * f(0.51444))
        T = f(R / ((1 - t) * Zp))
        C = f(Va / math.sqrt(n) * (rho / (1000 * T)) ** 0.25)
        rows[i][:6] = [V, Va, R, PE, T, C]
        opt = model.SSJOPT(4, C, Z, AE)
        if opt is None:
            trace.append('fail')
            break
        Jopt = opt[0]
        J = f(k * Jopt)
        D = f(Va / (n * J))
        KT = f(1000 * T / (n * n * rho * (D * D * D * D)))
        PD = model.SERCHD(J, KT, Z, AE)
        KQ = model.FK2(PD, J, Z, AE)
        eta0 = f(KT / KQ * J / (2 * PI))
        etaD = f(X2 * eta0)
        P = f(PE / (X4 * etaD))
        rows[i][6:] = [Jopt, J, D, KT, eta0, PD, etaD, P]
        e = f(abs(P - Pstar) / Pstar * 100)
        if e <= 1.0:
            trace.append('converged')
            break
        Vn = f((Pstar / P) ** f(0.333333) * V)
        ratio = Vn / V
        lim = 'kept'  # a NaN ratio passes neither test: the speed stays
        if ratio <= 1:
            low = f(f(0.66667) * V)
            V, lim = (Vn, 'free') if Vn >= low else (low, 'low')
        if ratio > 1:
            high = f(f(1.3333) * V)
            V, lim = (Vn, 'free') if Vn <= high else (high, 'high')
        trace.append(lim)
    return lines(sum(rows, []), RES2), trace


def task3(x, models):
    D, AE, PD, J0, Z, s, mT, N0, w, t0, _, mQ, c, d, rho = x
    table = [[0.0] * 33 for _ in range(5)]
    m = series_number(s)
    if m:
        model = models[m]
        s0 = f(1 - J0 / PD)
        for i in range(1, 6):
            row = table[i - 1]
            J = f((1 + f(0.15) * (i - 3)) * J0)
            KT = model.FK1(PD, J, Z, AE)
            KQ = model.FK2(PD, J, Z, AE)
            si = f(1 - J / PD)
            ti = f(s0 * t0 / si)
            KTe = f((1 - ti) * KT)
            KQe = f(mQ * KQ)
            JV = f(J / (1 - w))
            row[:8] = [J, KT, KQ, si, ti, KTe, KQe, JV]
            for g in range(1, 6):
                Ng = f((1 + f(0.15) * (g - 4)) * N0)
                V = f(JV * f(1.945) * Ng * D / 60)
                T = f(Ng * Ng * rho * (D * D * D * D) * KTe / 3600 / 1000 * mT)
                P = f(Ng * Ng * Ng * 2 * PI * KQe * rho * (D * D * D * D * D) / 216000 / c / d / 1000)
                row[8 + 5 * (g - 1):13 + 5 * (g - 1)] = [JV, Ng, V, T, P]
    out = ''.join(lines(row, RES3_GRID) for row in table)
    for g in range(5):
        v = []
        for i in range(5):
            v += [table[i][10 + 5 * g], table[i][11 + 5 * g], -table[i][12 + 5 * g]]
        out += lines(v, RES3_BY_REVOLUTION)
    return out


def read_values(path, count):
    vals = []
    for line in open(path):
        tok = line.replace(',', ' ').split()
        if tok:
            vals.append(f(float(tok[0].replace('D', 'E').replace('d', 'e'))))
        if len(vals) == count:
            break
    return vals


def main():
    tsv, folder = sys.argv[1], sys.argv[2]
    models = {m: Model(s) for m, s in load_table(TABLE).items() if m not in (1, 7)}
    models[1] = Model(load_bseries(tsv))
    models[7] = Model(Series(SET7_KT, SET7_KQ, [0.6, 1.4, 0, 100, 0.65, 4]))
    for name in sorted(os.listdir(folder)):
        base, ext = os.path.splitext(name)
        if ext != '.tsk':
            continue
        path = os.path.join(folder, name)
        if name.startswith('t1_'):
            res, vint = task1(read_values(path, 15), models)
            open(os.path.join(folder, base + '.RES1'), 'w', newline='').write(res)
            if vint is not None:
                open(os.path.join(folder, base + '.vint1'), 'w', newline='').write(vint)
            print(name, 'vint1' if vint else 'refused')
        elif name.startswith('t2_'):
            res, trace = task2(read_values(path, 25), models)
            open(os.path.join(folder, base + '.RES2'), 'w', newline='').write(res)
            print(name, trace)
        elif name.startswith('t3_'):
            open(os.path.join(folder, base + '.RES3'), 'w', newline='').write(task3(read_values(path, 15), models))
            print(name)


if __name__ == '__main__':
    main()
